import './charts.css';
import { isWaxing, moonLitPath } from './moon';

// With a title the drawing names its phase (as a tooltip and to assistive technology); without one
// it is decoration beside a text that already says it.
export function MoonDrawing({
  phase,
  illuminationPct,
  size = 34,
  title,
}: {
  phase: string;
  illuminationPct: number;
  size?: number;
  title?: string;
}) {
  const r = 10;
  const lit = moonLitPath(illuminationPct, isWaxing(phase), r, 12);
  return (
    <svg
      class="moon-drawing"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      {...(title ? { role: 'img', 'aria-label': title } : { 'aria-hidden': 'true' })}
    >
      {title && <title>{title}</title>}
      <circle cx="12" cy="12" r={r} class="moon-dark" />
      {lit && <path d={lit} class="moon-lit" />}
    </svg>
  );
}
