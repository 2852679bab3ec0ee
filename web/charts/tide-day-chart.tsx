// The Tides screen's day chart: the local day's curve over night, twilight and solunar bands, the
// highs and lows with their times, sunrise and sunset, the now marker and, where a current station
// covers the town, the day's flood and ebb runs in a lane under the axis.
import { useId } from 'preact/hooks';
import { chartTimeText, timeText } from '../frame/format';
import './charts.css';
import './tide-chart.css';
import './tide-day-chart.css';
import {
  band,
  dayChartSize,
  dayScale,
  extremeLabel,
  heightAxis,
  hourTicks,
  laneRuns,
  laneTop,
  LANE_HEIGHT,
  lightBands,
  pathOf,
  showsPeakSpeeds,
  type LaneRun,
  type LightTimes,
} from './tide-day-geometry';
import { useCardWidth } from './useCardWidth';

export interface TideDayChartProps {
  dayStart: string;
  dayEnd: string;
  curve: readonly { time: string; height_ft: number }[];
  min: number;
  max: number;
  extrema: readonly { time: string; height_ft: number; type: string }[];
  sun: LightTimes;
  majorPeriods: readonly { start: string; end: string }[];
  minorPeriods: readonly { start: string; end: string }[];
  nowFrac?: number | null;
  now?: { height_ft: number; rising: boolean } | null;
  lane?: {
    runs: readonly LaneRun[];
    slacks: readonly { at: number }[];
    peaks: readonly { at: number; speed_kt: number }[];
  } | null;
  zone: string;
}

const BASE_LABEL = 'Full-day tide curve with sun, moon and solunar overlays';
const LANE_LABEL = ', and the tidal current shown as flood and ebb runs below the axis';

/** The chart's spoken name: the fixed label, plus the lane's clause when a lane is drawn. */
export function tideDayLabel(withLane: boolean): string {
  return withLane ? BASE_LABEL + LANE_LABEL : BASE_LABEL;
}

/** The key values in words, for readers who cannot see the drawing. */
export function tideDaySummary(props: Pick<TideDayChartProps, 'extrema' | 'now' | 'sun' | 'zone'>): string {
  const parts = props.extrema.map(
    (e) => `${e.type === 'H' ? 'High' : 'Low'} ${timeText(e.time, props.zone)}, ${e.height_ft.toFixed(1)} ft`,
  );
  if (props.now) parts.push(`Now ${props.now.height_ft.toFixed(1)} ft, ${props.now.rising ? 'rising' : 'falling'}`);
  if (props.sun.sunrise) parts.push(`Sunrise ${timeText(props.sun.sunrise, props.zone)}`);
  if (props.sun.sunset) parts.push(`Sunset ${timeText(props.sun.sunset, props.zone)}`);
  return `${parts.join('. ')}.`;
}

export function TideDayChart(props: TideDayChartProps) {
  const { ref, width } = useCardWidth<HTMLDivElement>();
  const id = useId();
  const withLane = !!props.lane && props.lane.runs.length > 0;
  const size = dayChartSize(width, withLane);
  const start = Date.parse(props.dayStart);
  const end = Date.parse(props.dayEnd);
  const axis = heightAxis(props.min, props.max);
  const scale = dayScale(size, start, end, axis);
  const plotHeight = size.plotBottom - size.plotTop;
  const points = props.curve.map((s) => ({ x: scale.x(Date.parse(s.time)), y: scale.y(s.height_ft) }));
  const line = pathOf(points);
  const last = points[points.length - 1];
  const area = last ? `${line} L${last.x} ${size.plotBottom} L${points[0]!.x} ${size.plotBottom} Z` : '';
  const solunar = [
    ...props.majorPeriods.map((p) => band(scale, size, Date.parse(p.start), Date.parse(p.end), 'major', 2)),
    ...props.minorPeriods.map((p) => band(scale, size, Date.parse(p.start), Date.parse(p.end), 'minor', 2)),
  ];
  const nowX = props.nowFrac !== null && props.nowFrac !== undefined ? scale.x(start + props.nowFrac * (end - start)) : null;
  const laneY = laneTop(size);
  const plotWidth = size.plotRight - size.plotLeft;
  const fracX = (f: number) => size.plotLeft + plotWidth * Math.min(1, Math.max(0, f));
  const sunMarks = [
    { at: props.sun.sunrise, text: '☀︎' },
    { at: props.sun.sunset, text: '☾︎' },
  ].filter((m): m is { at: string; text: string } => !!m.at);

  return (
    <div class="tide-day-chart" ref={ref}>
      <svg
        width={size.width}
        height={size.height}
        viewBox={`0 0 ${size.width} ${size.height}`}
        role="img"
        aria-label={tideDayLabel(withLane)}
        aria-describedby={`${id}-summary`}
      >
        <defs>
          <linearGradient id={`${id}-fill`} x1="0" y1="0" x2="0" y2="1">
            <stop offset="0%" class="tide-fill-top" />
            <stop offset="100%" class="tide-fill-bottom" />
          </linearGradient>
          <clipPath id={`${id}-plot`}>
            <rect x={size.plotLeft} y={size.plotTop} width={plotWidth} height={plotHeight} />
          </clipPath>
        </defs>
        <rect class="day-ground" x={size.plotLeft} y={size.plotTop} width={plotWidth} height={plotHeight} />
        {lightBands(scale, size, start, end, props.sun).map((b, i) => (
          <rect key={`l${i}`} class={`day-${b.kind}`} x={b.x} y={size.plotTop} width={b.width} height={plotHeight} />
        ))}
        {solunar.map(
          (b, i) =>
            b && <rect key={`s${i}`} class={`day-solunar-${b.kind}`} x={b.x} y={size.plotTop} width={b.width} height={plotHeight} />,
        )}
        {axis.lines.map((g) => (
          <g key={g.label} class="day-grid">
            <line x1={size.plotLeft} x2={size.plotRight} y1={scale.y(g.value)} y2={scale.y(g.value)} />
            <text x={size.plotLeft - 6} y={scale.y(g.value) + 4} text-anchor="end">
              {g.label}
            </text>
          </g>
        ))}
        {hourTicks(size).map((t, i) => (
          <g key={`h${i}`} class="day-hour">
            <line x1={t.x} x2={t.x} y1={size.plotBottom} y2={size.plotBottom + 4} />
            <text x={t.x} y={size.plotBottom + 16} text-anchor="middle">
              {t.label}
            </text>
          </g>
        ))}
        {sunMarks.map((m) => {
          const x = scale.x(Date.parse(m.at));
          return (
            <g key={m.text} class="day-sun">
              <line x1={x} x2={x} y1={size.plotTop} y2={size.plotBottom} />
              <text x={x} y={size.plotTop - 8} text-anchor="middle">{`${m.text} ${chartTimeText(m.at, props.zone)}`}</text>
            </g>
          );
        })}
        <g clip-path={`url(#${id}-plot)`}>
          <path d={area} fill={`url(#${id}-fill)`} />
          <path d={line} class="day-curve" />
        </g>
        {props.extrema.map((e) => {
          const x = scale.x(Date.parse(e.time));
          const label = extremeLabel(x, scale.y(e.height_ft), e.type, size);
          const kind = e.type === 'H' ? 'high' : 'low';
          return (
            <g key={e.time} class={`day-extreme day-${kind}`}>
              <circle cx={x} cy={label.y} r={4} />
              <text x={x} y={label.timeY} text-anchor="middle" class="day-extreme-time">
                {chartTimeText(e.time, props.zone)}
              </text>
              <text x={x} y={label.heightY} text-anchor="middle" class="day-extreme-height">
                {`${e.height_ft.toFixed(1)} ft`}
              </text>
            </g>
          );
        })}
        {nowX !== null && props.now && (
          <g class="day-now">
            <line x1={nowX} x2={nowX} y1={size.plotTop} y2={size.plotBottom} />
            <circle cx={nowX} cy={scale.y(props.now.height_ft)} r={5} />
            {/* The label hangs at the top of the line, clear of the highs' and lows' labels. */}
            <text
              x={nowX + (nowX > size.plotRight - 70 ? -6 : 6)}
              y={size.plotTop + 12}
              text-anchor={nowX > size.plotRight - 70 ? 'end' : 'start'}
            >
              {`${props.now.height_ft.toFixed(1)} ft ${props.now.rising ? '▲' : '▼'}`}
            </text>
          </g>
        )}
        {withLane && props.lane && (
          <g class="day-lane">
            <text x={size.plotLeft - 6} y={laneY + LANE_HEIGHT - 3} text-anchor="end" class="day-lane-caption">
              flow
            </text>
            <rect class="day-lane-ground" x={size.plotLeft} y={laneY} width={plotWidth} height={LANE_HEIGHT} />
            {laneRuns(size, props.lane.runs).map((r, i) => (
              <rect
                key={`r${i}`}
                class={`day-lane-run flow-${r.direction}`}
                x={r.x}
                y={laneY}
                width={r.width}
                height={LANE_HEIGHT}
                opacity={r.opacity}
              />
            ))}
            {props.lane.slacks.map((s, i) => (
              <rect key={`k${i}`} class="day-lane-slack" x={fracX(s.at) - 1} y={laneY - 2} width={2} height={LANE_HEIGHT + 4} />
            ))}
            {showsPeakSpeeds(size) &&
              props.lane.peaks.map((p, i) => (
                <text key={`p${i}`} x={fracX(p.at)} y={laneY + LANE_HEIGHT - 3} text-anchor="middle" class="day-lane-peak">
                  {p.speed_kt.toFixed(1)}
                </text>
              ))}
          </g>
        )}
      </svg>
      <p id={`${id}-summary`} class="visually-hidden">
        {tideDaySummary(props)}
      </p>
    </div>
  );
}
