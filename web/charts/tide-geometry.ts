// Geometry of the tide chart, kept apart from the drawing so the numbers can be checked without a DOM.
// The chart is 320 by 84 units, stretched to its card; the curve runs from x 8 to 312 and from y 76
// (lowest height) up to y 8 (highest).

import { dateFormat } from '../lib/date-format';

export const CHART_WIDTH = 320;
export const CHART_HEIGHT = 84;
const X_LEFT = 8;
const X_RIGHT = 312;
const Y_LOW = 76;
const Y_HIGH = 8;

export interface TideSamplePoint {
  height_ft: number;
}

export interface ChartPoint {
  x: number;
  y: number;
}

export type TidePhase = 'incoming' | 'outgoing' | 'high-slack' | 'low-slack';

export interface NowMarker {
  x: number;
  y: number;
  label: string;
  // Where the label sits against the dot, and how the marker aligns horizontally.
  labelAbove: boolean;
  align: 'left' | 'center' | 'right';
}

export interface LaneRunInput {
  from: number;
  to: number;
  direction: string;
  peak_kt: number;
}

export interface LaneBar {
  x: number;
  width: number;
  direction: string;
  opacity: number;
}

/** The x of a 0..1 fraction of the chart's span. */
export function fractionX(frac: number): number {
  return X_LEFT + Math.min(1, Math.max(0, frac)) * (X_RIGHT - X_LEFT);
}

/** The y of a height against the chart's lowest and highest; a flat curve uses a span of 1. */
export function heightY(height: number, min: number, max: number): number {
  const span = max - min > 0 ? max - min : 1;
  return Y_LOW - ((height - min) / span) * (Y_LOW - Y_HIGH);
}

export function curvePoints(samples: readonly TideSamplePoint[], min: number, max: number): ChartPoint[] {
  const n = samples.length;
  return samples.map((s, i) => ({
    x: n > 1 ? X_LEFT + (i * (X_RIGHT - X_LEFT)) / (n - 1) : CHART_WIDTH / 2,
    y: heightY(s.height_ft, min, max),
  }));
}

function fmt(v: number): string {
  return String(Math.round(v * 100) / 100);
}

export function linePath(points: readonly ChartPoint[]): string {
  return points.map((p, i) => `${i === 0 ? 'M' : 'L'}${fmt(p.x)} ${fmt(p.y)}`).join(' ');
}

/** The line closed down to the chart's floor, for the gradient fill. */
export function areaPath(points: readonly ChartPoint[]): string {
  if (points.length === 0) return '';
  const first = points[0]!;
  const last = points[points.length - 1]!;
  return `${linePath(points)} L${fmt(last.x)} ${CHART_HEIGHT} L${fmt(first.x)} ${CHART_HEIGHT} Z`;
}

function arrowFor(phase: string | undefined, height: number, previous: number | undefined): string {
  if (phase === 'incoming') return '▲';
  if (phase === 'outgoing') return '▼';
  if (phase === 'high-slack' || phase === 'low-slack') return 'slack';
  if (previous === undefined) return '▲';
  return height < previous ? '▼' : '▲';
}

/**
 * The now marker: the dashed line's x, the dot and its label. The height is the model's height at
 * this minute when given, else the nearest sample's. Nothing without a now fraction or samples.
 */
export function nowMarker(
  samples: readonly TideSamplePoint[],
  min: number,
  max: number,
  nowFrac: number | null | undefined,
  now?: { height_ft: number; phase?: string } | null,
): NowMarker | null {
  if (nowFrac === null || nowFrac === undefined || !Number.isFinite(nowFrac) || samples.length === 0) return null;
  const n = samples.length;
  const nearest = Math.min(n - 1, Math.max(0, Math.round(nowFrac * (n - 1))));
  const height = now ? now.height_ft : samples[nearest]!.height_ft;
  const previous = nearest > 0 ? samples[nearest - 1]!.height_ft : undefined;
  const x = fractionX(nowFrac);
  const y = heightY(height, min, max);
  const edge = CHART_WIDTH * 0.12;
  return {
    x,
    y,
    label: `${height.toFixed(1)} ft ${arrowFor(now?.phase, height, previous)}`,
    labelAbove: y > CHART_HEIGHT * (1 - 0.38),
    align: x < edge ? 'left' : x > CHART_WIDTH - edge ? 'right' : 'center',
  };
}

/** Opacity of a run by its peak: faster runs read stronger; slack runs are fully opaque. */
export function runOpacity(direction: string, peakKt: number): number {
  if (direction === 'slack') return 1;
  const v = 0.22 + 0.58 * Math.min(1, Math.max(0, peakKt) / 2);
  return Math.round(v * 100) / 100;
}

/** Lane bars in chart units, lined up with the curve's x range; each at least 0.5% of the width. */
export function laneBars(runs: readonly LaneRunInput[]): LaneBar[] {
  const minWidth = CHART_WIDTH * 0.005;
  return runs.map((r) => {
    const x = fractionX(r.from);
    return {
      x,
      width: Math.max(minWidth, fractionX(r.to) - x),
      direction: r.direction,
      opacity: runOpacity(r.direction, r.peak_kt),
    };
  });
}

export interface HourTick {
  x: number;
  // Every third local hour carries its label ("6 AM"); the others are bare ticks.
  label: string | null;
}

const HOUR_MS = 3_600_000;

/** A tick at each whole hour of the chart's span, lined up with the curve's x range. */
export function hourTicks(startsAt: string, endsAt: string, zone: string): HourTick[] {
  const from = Date.parse(startsAt);
  const to = Date.parse(endsAt);
  if (!Number.isFinite(from) || !Number.isFinite(to) || to <= from) return [];
  const hourOf = dateFormat('en-US', { hour: 'numeric', hourCycle: 'h23', timeZone: zone });
  const labelOf = dateFormat('en-US', { hour: 'numeric', hour12: true, timeZone: zone });
  const ticks: HourTick[] = [];
  for (let at = Math.ceil(from / HOUR_MS) * HOUR_MS; at <= to; at += HOUR_MS) {
    const hour = Number(hourOf.format(at)) % 24;
    ticks.push({
      x: fractionX((at - from) / (to - from)),
      label: hour % 3 === 0 ? labelOf.format(at).replace(/[\u202f\u00a0]/g, ' ') : null,
    });
  }
  return ticks;
}
