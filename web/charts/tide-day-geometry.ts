// Geometry of the Tides screen's day chart, apart from the drawing so the numbers can be checked
// without a DOM. Units are pixels of a drawing as wide as its card (320 to 1000).
import { runOpacity } from './tide-geometry';

export const PLOT_LEFT = 46;
const PLOT_RIGHT_GAP = 18;
export const PLOT_TOP = 26;
const BOTTOM_WITH_LANE = 52;
const BOTTOM_WITHOUT_LANE = 30;
export const LANE_GAP = 24;
export const LANE_HEIGHT = 14;

export interface DayChartSize {
  width: number;
  height: number;
  plotLeft: number;
  plotRight: number;
  plotTop: number;
  plotBottom: number;
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** The drawing's size for a measured card width (1000 until measured) and whether a lane is drawn. */
export function dayChartSize(cardWidth: number | null | undefined, withLane: boolean): DayChartSize {
  const width = clamp(Math.round(cardWidth ?? 1000), 320, 1000);
  const height = clamp(Math.round(0.3 * width), 240, 300);
  const plotHeight = height - PLOT_TOP - (withLane ? BOTTOM_WITH_LANE : BOTTOM_WITHOUT_LANE);
  return {
    width,
    height,
    plotLeft: PLOT_LEFT,
    plotRight: width - PLOT_RIGHT_GAP,
    plotTop: PLOT_TOP,
    plotBottom: PLOT_TOP + plotHeight,
  };
}

export interface HeightAxis {
  bottom: number;
  top: number;
  step: number;
  lines: { value: number; label: string }[];
}

/** The vertical scale: 0.12 of the span under the lowest, 0.3 over the highest; grid every foot or half foot. */
export function heightAxis(min: number, max: number): HeightAxis {
  const span = Math.max(0.5, max - min);
  const bottom = min - 0.12 * span;
  const top = max + 0.3 * span;
  const step = top - bottom > 4 ? 1 : 0.5;
  const lines: HeightAxis['lines'] = [];
  for (let v = Math.ceil(bottom / step) * step; v <= top + 1e-9; v += step) {
    const value = Math.round(v * 10) / 10;
    lines.push({ value, label: step === 1 ? value.toFixed(0) : value.toFixed(1) });
  }
  return { bottom, top, step, lines };
}

export interface DayScale {
  x(ms: number): number;
  y(heightFt: number): number;
}

export function dayScale(size: DayChartSize, dayStart: number, dayEnd: number, axis: HeightAxis): DayScale {
  const span = dayEnd - dayStart || 1;
  const plotWidth = size.plotRight - size.plotLeft;
  const plotHeight = size.plotBottom - size.plotTop;
  return {
    x: (ms) => size.plotLeft + (plotWidth * (ms - dayStart)) / span,
    y: (h) => size.plotBottom - (plotHeight * (h - axis.bottom)) / (axis.top - axis.bottom),
  };
}

export interface Band {
  x: number;
  width: number;
  kind: string;
}

/** A band between two instants, clipped to the plot and at least `minWidth` wide; null when wholly outside. */
export function band(scale: DayScale, size: DayChartSize, from: number, to: number, kind: string, minWidth = 0): Band | null {
  const rawFrom = scale.x(from);
  const rawTo = scale.x(to);
  if (rawTo < size.plotLeft || rawFrom > size.plotRight || rawTo < rawFrom) return null;
  const x = Math.max(size.plotLeft, rawFrom);
  const width = Math.max(minWidth, Math.min(size.plotRight, rawTo) - x);
  return width > 0 ? { x, width, kind } : null;
}

export interface LightTimes {
  firstLight?: string;
  sunrise?: string;
  sunset?: string;
  lastLight?: string;
}

/** Night from midnight to first light and from last light to midnight; twilight around sunrise and sunset. */
export function lightBands(scale: DayScale, size: DayChartSize, dayStart: number, dayEnd: number, sun: LightTimes): Band[] {
  const t = (iso?: string) => (iso ? Date.parse(iso) : undefined);
  const [first, rise, set, last] = [t(sun.firstLight), t(sun.sunrise), t(sun.sunset), t(sun.lastLight)];
  const out: (Band | null)[] = [];
  if (first !== undefined) out.push(band(scale, size, dayStart, first, 'night'));
  if (first !== undefined && rise !== undefined) out.push(band(scale, size, first, rise, 'twilight'));
  if (set !== undefined && last !== undefined) out.push(band(scale, size, set, last, 'twilight'));
  if (last !== undefined) out.push(band(scale, size, last, dayEnd, 'night'));
  return out.filter((b): b is Band => b !== null);
}

const HOUR_LABELS = ['12a', '3a', '6a', '9a', '12p', '3p', '6p', '9p', '12a'];

/** Hour ticks under the plot: every 3 hours, or every 6 below a width of 520. */
export function hourTicks(size: DayChartSize): { x: number; label: string }[] {
  const every = size.width < 520 ? 6 : 3;
  const ticks: { x: number; label: string }[] = [];
  const plotWidth = size.plotRight - size.plotLeft;
  for (let h = 0; h <= 24; h += every) {
    ticks.push({ x: size.plotLeft + (plotWidth * h) / 24, label: HOUR_LABELS[h / 3]! });
  }
  return ticks;
}

export interface ExtremeLabel {
  x: number;
  y: number;
  above: boolean;
  timeY: number;
  heightY: number;
}

/**
 * Where an extreme's time and height go. A high's labels go above when there are 30 units of plot
 * over the dot or no room under it (40 units to the plot bottom less 2); a low's only when there is
 * no room under it and room over it.
 */
export function extremeLabel(x: number, y: number, type: string, size: DayChartSize): ExtremeLabel {
  const roomAbove = y - size.plotTop >= 30;
  const roomBelow = size.plotBottom - 2 - y >= 40;
  const above = type === 'H' ? roomAbove || !roomBelow : !roomBelow && roomAbove;
  return above
    ? { x, y, above, timeY: y - 16, heightY: y - 28 }
    : { x, y, above, timeY: y + 26, heightY: y + 38 };
}

export interface LaneRun {
  from: number;
  to: number;
  direction: string;
  peak_kt: number;
}

export function laneRuns(size: DayChartSize, runs: readonly LaneRun[]) {
  const plotWidth = size.plotRight - size.plotLeft;
  return runs.map((r) => {
    const x = size.plotLeft + plotWidth * clamp(r.from, 0, 1);
    const end = size.plotLeft + plotWidth * clamp(r.to, 0, 1);
    return { x, width: Math.max(1, end - x), direction: r.direction, opacity: runOpacity(r.direction, r.peak_kt) };
  });
}

/** The lane's top edge: 24 under the plot. */
export function laneTop(size: DayChartSize): number {
  return size.plotBottom + LANE_GAP;
}

/** Peak speeds are printed in the lane only on drawings at least 560 wide. */
export function showsPeakSpeeds(size: DayChartSize): boolean {
  return size.width >= 560;
}

export function pathOf(points: readonly { x: number; y: number }[]): string {
  const f = (v: number) => String(Math.round(v * 100) / 100);
  return points.map((p, i) => `${i === 0 ? 'M' : 'L'}${f(p.x)} ${f(p.y)}`).join(' ');
}
