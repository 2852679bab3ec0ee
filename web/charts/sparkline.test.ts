import { describe, expect, it } from 'vitest';
import { sparklinePoints } from './sparkline';

describe('tide sparkline', () => {
  it('spreads the samples over the width and the day range over the height', () => {
    expect(sparklinePoints([0, 2, 1], 200, 34)).toEqual([
      { x: 0, y: 32 },
      { x: 100, y: 2 },
      { x: 200, y: 17 },
    ]);
  });

  it('draws a flat day across the middle and nothing from one sample', () => {
    expect(sparklinePoints([1, 1], 200, 34).map((p) => p.y)).toEqual([17, 17]);
    expect(sparklinePoints([1], 200, 34)).toEqual([]);
  });
});
