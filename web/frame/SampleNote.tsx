import { isSampleRead, SAMPLE_NOTE } from './sample';
import './ui.css';

// The offline note, shown whenever any of the screen's reads came from the built-in samples.
export function SampleNote({ reads }: { reads: readonly unknown[] }) {
  if (!reads.some(isSampleRead)) return null;
  return (
    <div class="sample-note" role="status">
      {SAMPLE_NOTE}
    </div>
  );
}
