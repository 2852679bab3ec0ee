// The colour roles of texts across screens.
export type Tone = 'accent' | 'warning' | 'danger' | 'plain';

/** A run call's colour: danger when rough, warning when marginal, accent when good. */
export function runTone(level: string): Tone {
  return level === 'rough' ? 'danger' : level === 'marginal' ? 'warning' : 'accent';
}
