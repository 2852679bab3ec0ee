// A day's tide as a small line: the samples spread across the width, the day's lowest height at
// the bottom and its highest at the top (a flat day sits in the middle).
export function sparklinePoints(heights: readonly number[], width: number, height: number, pad = 2) {
  if (heights.length < 2) return [];
  const lo = Math.min(...heights);
  const hi = Math.max(...heights);
  const inner = height - 2 * pad;
  return heights.map((h, i) => ({
    x: (i * width) / (heights.length - 1),
    y: hi > lo ? pad + (1 - (h - lo) / (hi - lo)) * inner : height / 2,
  }));
}
