import './charts.css';
import { isWaxing, moonLitPath } from './moon';

export function MoonDrawing({ phase, illuminationPct, size = 34 }: { phase: string; illuminationPct: number; size?: number }) {
  const r = 10;
  const lit = moonLitPath(illuminationPct, isWaxing(phase), r, 12);
  return (
    <svg class="moon-drawing" width={size} height={size} viewBox="0 0 24 24" aria-hidden="true">
      <circle cx="12" cy="12" r={r} class="moon-dark" />
      {lit && <path d={lit} class="moon-lit" />}
    </svg>
  );
}
