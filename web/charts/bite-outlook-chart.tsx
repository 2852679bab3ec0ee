// The bite outlook: three days of hourly bite scores in amber over the tide (dashed), with the
// feeding windows banded, the nights shaded and a read-out that follows a finger or the mouse.
import { useId, useState } from 'preact/hooks';
import { localHour, shortTimeText, timeText, weekdayShort } from '../frame/format';
import {
  dayMarks,
  hourTicks,
  nightSteps,
  outlookScale,
  outlookSize,
  readoutIndex,
  shownPoints,
  strongWindowLabels,
  tidePoints,
  windowBands,
  type BitePoint,
  type BiteWindow,
} from './bite-outlook-geometry';
import './bite-outlook-chart.css';
import './charts.css';
import { pathOf } from './tide-day-geometry';
import { useCardWidth } from './useCardWidth';

export const BITE_OUTLOOK_LABEL = 'Hourly bite outlook with tide and feeding windows';

export function readoutText(p: BitePoint, zone: string): string {
  const tide = typeof p.tide_height_ft === 'number' ? p.tide_height_ft.toFixed(1) : 'n/a';
  return `${weekdayShort(p.time, zone)} ${timeText(p.time, zone)} · bite ${p.score}/5 · tide ${tide} ft`;
}

/** The key values in words: the best hour and each strong window. */
export function outlookSummary(points: readonly BitePoint[], windows: readonly BiteWindow[], zone: string): string {
  if (points.length === 0) return '';
  const best = points.reduce((a, b) => (b.score > a.score ? b : a));
  const strong = windows
    .filter((w) => w.peakScore >= 4)
    .map((w) => `${weekdayShort(w.start, zone)} ${timeText(w.start, zone)} to ${timeText(w.end, zone)}, peak ${w.peakScore}/5`);
  return [`Best hour ${weekdayShort(best.time, zone)} ${timeText(best.time, zone)}, bite ${best.score}/5`, ...strong].join('. ') + '.';
}

export function BiteOutlookChart({ timeline, windows, zone }: { timeline: readonly BitePoint[]; windows: readonly BiteWindow[]; zone: string }) {
  const { ref, width } = useCardWidth<HTMLDivElement>();
  const id = useId();
  const [pick, setPick] = useState<number | null>(null);
  const size = outlookSize(width);
  const points = shownPoints(timeline);
  const scale = outlookScale(size, points);
  if (!scale) return <div class="bite-outlook" ref={ref} />;
  const hourOf = (ms: number) => localHour(ms, zone);
  const bands = windowBands(windows, scale, size);
  const { lines, centres } = dayMarks(points, scale, hourOf);
  const bite = points.map((p) => ({ x: scale.x(Date.parse(p.time)), y: scale.y(p.score) }));
  const line = pathOf(bite);
  const area = `${line} L${bite[bite.length - 1]!.x} ${size.bottom} L${bite[0]!.x} ${size.bottom} Z`;
  const picked = pick !== null ? points[pick] : undefined;

  const follow = (e: PointerEvent) => {
    const box = (e.currentTarget as SVGSVGElement).getBoundingClientRect();
    setPick(readoutIndex(((e.clientX - box.left) * size.width) / (box.width || size.width), size, points.length));
  };

  return (
    <div class="bite-outlook" ref={ref}>
      <svg
        width={size.width}
        height={size.height}
        viewBox={`0 0 ${size.width} ${size.height}`}
        role="img"
        aria-label={BITE_OUTLOOK_LABEL}
        aria-describedby={`${id}-summary`}
        onPointerDown={follow}
        onPointerMove={follow}
        onPointerLeave={() => setPick(null)}
      >
        <defs>
          <linearGradient id={`${id}-fill`} x1="0" y1="0" x2="0" y2="1">
            <stop offset="0%" class="bite-fill-top" />
            <stop offset="100%" class="bite-fill-bottom" />
          </linearGradient>
        </defs>
        <rect class="bite-ground" x={size.left} y={size.top} width={size.right - size.left} height={size.bottom - size.top} />
        {nightSteps(points, scale, hourOf).map((n, i) => (
          <rect key={`n${i}`} class="bite-night" x={n.x} y={size.top} width={n.width} height={size.bottom - size.top} />
        ))}
        {bands.map((b, i) => (
          <rect key={`w${i}`} class="bite-window" x={b.x} y={size.top} width={b.width} height={size.bottom - size.top} />
        ))}
        {[1, 3, 5].map((s) => (
          <g key={s} class="bite-grid">
            <line x1={size.left} x2={size.right} y1={scale.y(s)} y2={scale.y(s)} />
            <text x={size.left - 8} y={scale.y(s) + 4} text-anchor="end">
              {s}
            </text>
          </g>
        ))}
        {lines.map((x, i) => (
          <line key={`d${i}`} class="bite-day-line" x1={x} x2={x} y1={size.top} y2={size.bottom} />
        ))}
        {centres.map((c) => (
          <text key={c.at} class="bite-day" x={c.x} y={size.bottom + 30} text-anchor="middle">
            {weekdayShort(c.at, zone)}
          </text>
        ))}
        {hourTicks(points, scale, size, hourOf).map((t, i) => (
          <g key={`t${i}`} class="bite-tick">
            <line x1={t.x} x2={t.x} y1={size.bottom} y2={size.bottom + 4} />
            <text x={t.x} y={size.bottom + 15} text-anchor="middle">
              {t.label}
            </text>
          </g>
        ))}
        <path d={pathOf(tidePoints(points, scale, size))} class="bite-tide" />
        <path d={area} fill={`url(#${id}-fill)`} />
        <path d={line} class="bite-line" />
        {strongWindowLabels(bands).map((b, i) => (
          <text key={`s${i}`} class="bite-window-start" x={b.x} y={size.top - 6}>
            {shortTimeText(b.window.start, zone)}
          </text>
        ))}
        <g class="bite-now">
          <line x1={size.left} x2={size.left} y1={size.top} y2={size.bottom} />
          <text x={size.left + 3} y={size.top + 10}>
            now
          </text>
        </g>
        {picked && (
          <g class="bite-readout">
            <line x1={bite[pick!]!.x} x2={bite[pick!]!.x} y1={size.top} y2={size.bottom} />
            <circle cx={bite[pick!]!.x} cy={bite[pick!]!.y} r={4} />
          </g>
        )}
      </svg>
      {picked && (
        <div class="bite-banner mono" role="status">
          {readoutText(picked, zone)}
        </div>
      )}
      <p id={`${id}-summary`} class="visually-hidden">
        {outlookSummary(points, windows, zone)}
      </p>
    </div>
  );
}
