import { describe, expect, it } from 'vitest';
import { isWaxing, moonLitPath } from './moon';

describe('moon drawing', () => {
  it.each([
    ['waxing-crescent', true],
    ['first-quarter', true],
    ['waxing-gibbous', true],
    ['full', false],
    ['waning-gibbous', false],
    ['last-quarter', false],
    ['new', false],
  ])('%s waxing: %s', (phase, waxing) => expect(isWaxing(phase)).toBe(waxing));

  it.each([
    // illumination, waxing, path: the limb on the lit side, the terminator bulging by the fraction
    [25, true, 'M10 0 A10 10 0 0 1 10 20 A5 10 0 0 0 10 0 Z'],
    [75, true, 'M10 0 A10 10 0 0 1 10 20 A5 10 0 0 1 10 0 Z'],
    [25, false, 'M10 0 A10 10 0 0 0 10 20 A5 10 0 0 1 10 0 Z'],
    [100, false, 'M10 0 A10 10 0 0 0 10 20 A10 10 0 0 0 10 0 Z'],
    [0, true, ''],
  ])('%s%% lit, waxing %s', (pct, waxing, path) => expect(moonLitPath(pct, waxing, 10, 10)).toBe(path));
});
