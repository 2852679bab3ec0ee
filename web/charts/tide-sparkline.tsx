import { useId } from 'preact/hooks';
import './charts.css';
import { sparklinePoints } from './sparkline';
import { pathOf } from './tide-day-geometry';

const W = 200;
const H = 34;

// The day's tide curve, 200 by 34: an amber line over a light fill. `label` carries the key values.
export function TideSparkline({ heights, label }: { heights: readonly number[]; label: string }) {
  const id = useId();
  const points = sparklinePoints(heights, W, H);
  if (points.length === 0) return null;
  const line = pathOf(points);
  return (
    <svg class="sparkline" width={W} height={H} viewBox={`0 0 ${W} ${H}`} role="img" aria-label={label}>
      <defs>
        <linearGradient id={`${id}-fill`} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" class="spark-fill-top" />
          <stop offset="100%" class="spark-fill-bottom" />
        </linearGradient>
      </defs>
      <path d={`${line} L${W} ${H} L0 ${H} Z`} fill={`url(#${id}-fill)`} />
      <path d={line} class="spark-line" />
    </svg>
  );
}
