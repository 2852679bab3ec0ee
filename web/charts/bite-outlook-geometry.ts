// Geometry of the bite outlook: hourly bite scores over three days with the tide under them, the
// feeding windows and the nights shaded. Units are pixels of a drawing as wide as its card.

export interface BitePoint {
  time: string;
  score: number;
  tide_height_ft?: number | null;
}

export interface BiteWindow {
  start: string;
  end: string;
  peakScore: number;
}

export interface OutlookSize {
  width: number;
  height: number;
  left: number;
  right: number;
  top: number;
  bottom: number;
}

const HORIZON_MS = 72 * 3_600_000;
const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

export function outlookSize(cardWidth: number | null | undefined): OutlookSize {
  const width = clamp(Math.round(cardWidth ?? 1000), 320, 1000);
  const height = clamp(Math.round(0.22 * width), 150, 220);
  return { width, height, left: 30, right: width - 14, top: 22, bottom: height - 38 };
}

/** The timeline points within 72 hours of the first. */
export function shownPoints<T extends BitePoint>(timeline: readonly T[]): T[] {
  if (timeline.length === 0) return [];
  const first = Date.parse(timeline[0]!.time);
  return timeline.filter((p) => Date.parse(p.time) - first <= HORIZON_MS);
}

export interface OutlookScale {
  first: number;
  last: number;
  x(ms: number): number;
  y(score: number): number;
}

/** Nothing with fewer than two points. */
export function outlookScale(size: OutlookSize, points: readonly BitePoint[]): OutlookScale | null {
  if (points.length < 2) return null;
  const first = Date.parse(points[0]!.time);
  const last = Date.parse(points[points.length - 1]!.time);
  const P = size.right - size.left;
  const Q = size.bottom - size.top;
  return {
    first,
    last,
    x: (ms) => size.left + (P * (ms - first)) / (last - first || 1),
    y: (score) => size.top + (1 - score / 5) * Q,
  };
}

/** Hour steps that start at local hour 20 or later, or before 6. */
export function nightSteps(points: readonly BitePoint[], scale: OutlookScale, localHour: (ms: number) => number) {
  const steps: { x: number; width: number }[] = [];
  for (let i = 0; i + 1 < points.length; i++) {
    const t = Date.parse(points[i]!.time);
    const h = localHour(t);
    if (h >= 20 || h < 6) {
      const x = scale.x(t);
      steps.push({ x, width: scale.x(Date.parse(points[i + 1]!.time)) - x });
    }
  }
  return steps;
}

/** Feeding window bands clipped to the plot, at least 2 wide; those wholly outside are dropped. */
export function windowBands(windows: readonly BiteWindow[], scale: OutlookScale, size: OutlookSize) {
  const out: { x: number; width: number; window: BiteWindow }[] = [];
  for (const w of windows) {
    const a = scale.x(Date.parse(w.start));
    const b = scale.x(Date.parse(w.end));
    if (b < size.left || a > size.right) continue;
    const x = Math.max(size.left, a);
    out.push({ x, width: Math.max(2, Math.min(size.right, b) - x), window: w });
  }
  return out;
}

/** Start-time labels for windows peaking at 4 or 5 whose band is at least 26 wide. */
export function strongWindowLabels(bands: ReturnType<typeof windowBands>) {
  return bands.filter((b) => b.window.peakScore >= 4 && b.width >= 26);
}

/** Midnights (local hour turning to 0) and the middle of each day's stretch for its weekday. */
export function dayMarks(points: readonly BitePoint[], scale: OutlookScale, localHour: (ms: number) => number) {
  const lines: number[] = [];
  const starts: number[] = [scale.first];
  for (let i = 1; i < points.length; i++) {
    const t = Date.parse(points[i]!.time);
    if (localHour(t) === 0 && localHour(Date.parse(points[i - 1]!.time)) !== 0) {
      lines.push(scale.x(t));
      starts.push(t);
    }
  }
  const centres = starts.map((s, i) => {
    const e = i + 1 < starts.length ? starts[i + 1]! : scale.last;
    return { at: s, x: (scale.x(s) + scale.x(e)) / 2 };
  });
  return { lines, centres };
}

const TICK_LABEL: Record<number, string> = { 0: '12a', 6: '6a', 12: '12p', 18: '6p' };

/** Ticks at local 6:00, 12:00 and 18:00; only the noon ticks when each would get under 34 wide. */
export function hourTicks(points: readonly BitePoint[], scale: OutlookScale, size: OutlookSize, localHour: (ms: number) => number) {
  const ticks: { x: number; label: string }[] = [];
  for (const p of points) {
    const t = Date.parse(p.time);
    const h = localHour(t);
    if (h === 6 || h === 12 || h === 18) ticks.push({ x: scale.x(t), label: TICK_LABEL[h]! });
  }
  if (ticks.length > 0 && (size.right - size.left) / ticks.length < 34) return ticks.filter((t) => t.label === '12p');
  return ticks;
}

/** The tide heights scaled from the lowest shown (plot bottom) to the highest (plot top). */
export function tidePoints(points: readonly BitePoint[], scale: OutlookScale, size: OutlookSize) {
  const known = points.filter((p) => typeof p.tide_height_ft === 'number') as (BitePoint & { tide_height_ft: number })[];
  if (known.length < 2) return [];
  const lo = Math.min(...known.map((p) => p.tide_height_ft));
  const hi = Math.max(...known.map((p) => p.tide_height_ft));
  const span = hi - lo || 1;
  return known.map((p) => ({
    x: scale.x(Date.parse(p.time)),
    y: size.bottom - ((p.tide_height_ft - lo) / span) * (size.bottom - size.top),
  }));
}

/** The point nearest a pointer at `offsetX` within the drawing. */
export function readoutIndex(offsetX: number, size: OutlookSize, count: number): number {
  const frac = clamp((offsetX - size.left) / (size.right - size.left), 0, 1);
  return Math.round(frac * (count - 1));
}
