import { useEffect, useState } from 'preact/hooks';
import { splashLine } from './labels';
import { Reticle } from '../../frame/Reticle';

// Shown until the first read arrives; the tag line steps every 800 ms and stays on the last.
export function Splash() {
  const [step, setStep] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setStep((s) => Math.min(s + 1, 4)), 800);
    return () => clearInterval(timer);
  }, []);
  return (
    <div class="splash" role="status" aria-live="polite">
      <Reticle size={56} />
      <div class="splash-name">Tarrowind</div>
      <div class="splash-line mono">{splashLine(step * 800)}</div>
    </div>
  );
}
