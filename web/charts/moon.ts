// The lit part of the moon as an SVG path: the bright limb on the right while waxing, on the left
// while waning, closed by the terminator, an ellipse whose width follows the lit fraction.

export function isWaxing(phase: string): boolean {
  return phase.startsWith('waxing') || phase === 'first-quarter';
}

/** Path of the lit part of a disc of radius r at (c, c); empty when nothing is lit. */
export function moonLitPath(illuminationPct: number, waxing: boolean, r: number, c: number): string {
  const f = Math.min(1, Math.max(0, illuminationPct / 100));
  if (f <= 0.005) return '';
  const rx = Math.round(r * Math.abs(1 - 2 * f) * 100) / 100;
  const top = `${c} ${c - r}`;
  const bottom = `${c} ${c + r}`;
  // The limb: clockwise (through the right) when waxing, anticlockwise (through the left) when waning.
  const limb = waxing ? 1 : 0;
  // The terminator runs back up on the lit side for a crescent and on the dark side past half.
  const terminator = f < 0.5 ? limb ^ 1 : limb;
  return `M${top} A${r} ${r} 0 0 ${limb} ${bottom} A${rx} ${r} 0 0 ${terminator} ${top} Z`;
}
