// The tide chart shared by Today and Spot: the day's curve as an amber line over a gradient, a
// dashed now line with the height label, and under it the current's runs and slack turns.
import { useId } from 'preact/hooks';
import './tide-chart.css';
import {
  CHART_HEIGHT,
  CHART_WIDTH,
  areaPath,
  curvePoints,
  fractionX,
  hourTicks,
  laneBars,
  linePath,
  nowMarker,
  type LaneRunInput,
  type TideSamplePoint,
} from './tide-geometry';

export interface TideChartProps {
  samples: readonly TideSamplePoint[];
  min: number;
  max: number;
  nowFrac?: number | null;
  now?: { height_ft: number; phase?: string } | null;
  lane?: { runs: readonly LaneRunInput[]; slacks: readonly { at: number }[] } | null;
  // The span the samples cover and the zone its hours are read in, for the hour ticks.
  startsAt?: string;
  endsAt?: string;
  zone?: string;
}

const pct = (units: number, whole: number) => `${(units / whole) * 100}%`;

export function TideChart({ samples, min, max, nowFrac, now, lane, startsAt, endsAt, zone }: TideChartProps) {
  const gradient = `tide-fill-${useId()}`;
  const points = curvePoints(samples, min, max);
  const marker = nowMarker(samples, min, max, nowFrac, now);
  const bars = lane ? laneBars(lane.runs) : [];
  const ticks = startsAt && endsAt && zone ? hourTicks(startsAt, endsAt, zone) : [];
  return (
    <div class="tide-chart">
      <div class="tide-chart-plot">
        <svg
          viewBox={`0 0 ${CHART_WIDTH} ${CHART_HEIGHT}`}
          preserveAspectRatio="none"
          role="img"
          aria-label="Tide height through the day"
        >
          <defs>
            <linearGradient id={gradient} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" class="tide-fill-top" />
              <stop offset="100%" class="tide-fill-bottom" />
            </linearGradient>
          </defs>
          <path d={areaPath(points)} fill={`url(#${gradient})`} />
          <path d={linePath(points)} class="tide-line" vector-effect="non-scaling-stroke" />
          {ticks.map((t) => (
            <line
              key={t.x}
              x1={t.x}
              x2={t.x}
              y1={CHART_HEIGHT - (t.label ? 5 : 3)}
              y2={CHART_HEIGHT}
              class="tide-tick"
              vector-effect="non-scaling-stroke"
            />
          ))}
          {marker && (
            <line
              x1={marker.x}
              x2={marker.x}
              y1={0}
              y2={CHART_HEIGHT}
              class="tide-now-line"
              vector-effect="non-scaling-stroke"
            />
          )}
        </svg>
        {marker && (
          <div
            class={`tide-now tide-now-${marker.align}${marker.labelAbove ? ' tide-now-above' : ''}`}
            style={{ left: pct(marker.x, CHART_WIDTH), top: pct(marker.y, CHART_HEIGHT) }}
          >
            <span class="tide-now-dot" />
            <span class="tide-now-label mono">{marker.label}</span>
          </div>
        )}
      </div>
      {lane && bars.length > 0 && (
        <div class="tide-lane" role="img" aria-label="Current runs (flood and ebb) and slack turns under the tide curve">
          {bars.map((b, i) => (
            <span
              key={i}
              class={`tide-lane-run flow-${b.direction}`}
              style={{ left: pct(b.x, CHART_WIDTH), width: pct(b.width, CHART_WIDTH), opacity: b.opacity }}
            />
          ))}
          {lane.slacks.map((s, i) => (
            <span key={`s${i}`} class="tide-lane-slack" style={{ left: pct(fractionX(s.at), CHART_WIDTH) }} />
          ))}
        </div>
      )}
      {ticks.length > 0 && (
        <div class="tide-hours mono" aria-hidden="true">
          {ticks
            .filter((t) => t.label)
            .map((t) => (
              <span key={t.x} class="tide-hour" style={{ left: pct(t.x, CHART_WIDTH) }}>
                {t.label}
              </span>
            ))}
        </div>
      )}
    </div>
  );
}
