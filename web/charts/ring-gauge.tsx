// A ring gauge of a value out of a maximum: the filled arc from the top, a tick at each quarter, the
// value in the middle with "/ max" under it.
import './charts.css';
const SIZE = 96;
const STROKE = 9;

export function RingGauge({ value, max, label }: { value: number; max: number; label: string }) {
  const r = (SIZE - STROKE) / 2;
  const c = SIZE / 2;
  const circumference = 2 * Math.PI * r;
  const filled = Math.min(1, Math.max(0, value / max)) * circumference;
  const ticks = [0, 90, 180, 270].map((deg) => {
    const a = (deg * Math.PI) / 180;
    const inner = r - STROKE / 2 - 2;
    const outer = r + STROKE / 2 + 2;
    return { x1: c + inner * Math.sin(a), y1: c - inner * Math.cos(a), x2: c + outer * Math.sin(a), y2: c - outer * Math.cos(a) };
  });
  return (
    <figure class="ring-gauge" aria-label={`${label} ${value} of ${max}`}>
      <svg width={SIZE} height={SIZE} viewBox={`0 0 ${SIZE} ${SIZE}`} aria-hidden="true">
        <circle cx={c} cy={c} r={r} class="ring-track" stroke-width={STROKE} />
        <circle
          cx={c}
          cy={c}
          r={r}
          class="ring-value"
          stroke-width={STROKE}
          stroke-dasharray={`${filled} ${circumference}`}
          transform={`rotate(-90 ${c} ${c})`}
        />
        {ticks.map((t, i) => (
          <line key={i} {...t} class="ring-tick" />
        ))}
      </svg>
      <div class="ring-centre">
        <span class="ring-number mono">{value}</span>
        <span class="ring-max mono">/ {max}</span>
      </div>
      <figcaption class="ring-label">{label}</figcaption>
    </figure>
  );
}
