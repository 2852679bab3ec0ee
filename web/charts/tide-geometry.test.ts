import { describe, expect, it } from 'vitest';
import { areaPath, curvePoints, heightY, hourTicks, laneBars, nowMarker, runOpacity } from './tide-geometry';

const heights = (...hs: number[]) => hs.map((height_ft) => ({ height_ft }));

describe('tide curve geometry', () => {
  it('spreads samples from 8 to 312 and maps lowest to 76, highest to 8', () => {
    const pts = curvePoints(heights(0, 2, 1), 0, 2);
    expect(pts).toEqual([
      { x: 8, y: 76 },
      { x: 160, y: 8 },
      { x: 312, y: 42 },
    ]);
  });

  it('draws a flat curve on a span of 1 instead of dividing by zero', () => {
    expect(heightY(1.2, 1.2, 1.2)).toBe(76);
    expect(curvePoints(heights(1.2, 1.2), 1.2, 1.2).every((p) => Number.isFinite(p.y))).toBe(true);
  });

  it('closes the fill down to the chart floor', () => {
    expect(areaPath(curvePoints(heights(0, 1), 0, 1))).toBe('M8 76 L312 8 L312 84 L8 84 Z');
    expect(areaPath([])).toBe('');
  });
});

describe('now marker', () => {
  const samples = heights(0, 1, 2, 1, 0);

  it.each([
    ['incoming', '▲'],
    ['outgoing', '▼'],
    ['high-slack', 'slack'],
    ['low-slack', 'slack'],
  ])('labels phase %s with %s and uses the model height over the samples', (phase, arrow) => {
    const m = nowMarker(samples, 0, 2, 0.5, { height_ft: 1.96, phase });
    expect(m?.label).toBe(`2.0 ft ${arrow}`);
  });

  it.each([
    // nowFrac, expected label: without a phase the nearest sample against the one before it
    [0.25, '1.0 ft ▲'],
    [0.75, '1.0 ft ▼'],
    [0.5, '2.0 ft ▲'],
    [0, '0.0 ft ▲'], // no previous sample
  ])('without a phase at %s reads %s', (frac, label) => {
    expect(nowMarker(samples, 0, 2, frac)?.label).toBe(label);
  });

  it('puts the label above the dot only in the lowest 38% of the chart', () => {
    // y = 76 - h/2*68; the threshold is y > 52.08, i.e. a height below about 0.7 ft here
    expect(nowMarker(samples, 0, 2, 0.5, { height_ft: 0.6, phase: 'incoming' })?.labelAbove).toBe(true);
    expect(nowMarker(samples, 0, 2, 0.5, { height_ft: 0.8, phase: 'incoming' })?.labelAbove).toBe(false);
  });

  it.each([
    [0.05, 'left'],
    [0.5, 'center'],
    [0.95, 'right'],
  ])('aligns the marker at %s to the %s', (frac, align) => {
    expect(nowMarker(samples, 0, 2, frac)?.align).toBe(align);
  });

  it('is absent without a now fraction or samples', () => {
    expect(nowMarker(samples, 0, 2, null)).toBeNull();
    expect(nowMarker(samples, 0, 2, undefined)).toBeNull();
    expect(nowMarker([], 0, 2, 0.5)).toBeNull();
  });
});

describe('flow lane', () => {
  it.each([
    ['flood', 0, 0.22],
    ['ebb', 1, 0.51],
    ['flood', 2, 0.8],
    ['ebb', 3.5, 0.8], // capped at 2 knots
    ['slack', 0, 1],
  ])('a %s run peaking at %s kt has opacity %s', (direction, peak, opacity) => {
    expect(runOpacity(direction, peak)).toBe(opacity);
  });

  it('lines bars up with the curve and keeps a sliver of a run visible', () => {
    const bars = laneBars([
      { from: 0, to: 0.5, direction: 'ebb', peak_kt: 1 },
      { from: 0.5, to: 0.5, direction: 'slack', peak_kt: 0 },
    ]);
    expect(bars[0]).toMatchObject({ x: 8, width: 152 });
    expect(bars[1]).toMatchObject({ x: 160, width: 1.6 });
  });
});

describe('hour ticks', () => {
  it('ticks every whole hour of the span and labels every third local hour', () => {
    // 12:20 to 18:00 UTC is 7:20 AM to 1:00 PM in New York in December.
    const ticks = hourTicks('2026-12-15T12:20:00Z', '2026-12-15T18:00:00Z', 'America/New_York');
    expect(ticks).toHaveLength(6);
    expect(ticks.map((t) => t.label)).toEqual([null, '9 AM', null, null, '12 PM', null]);
    expect(ticks[0]!.x).toBeGreaterThan(8);
    expect(ticks[5]!.x).toBe(312);
    // The same instants on the Central clock label other hours.
    expect(hourTicks('2026-12-15T12:20:00Z', '2026-12-15T18:00:00Z', 'America/Chicago').map((t) => t.label)).toEqual([
      null,
      null,
      '9 AM',
      null,
      null,
      '12 PM',
    ]);
  });

  it('gives no ticks for a span that is empty or unreadable', () => {
    expect(hourTicks('2026-12-15T12:00:00Z', '2026-12-15T12:00:00Z', 'America/New_York')).toEqual([]);
    expect(hourTicks('soon', '2026-12-15T12:00:00Z', 'America/New_York')).toEqual([]);
  });
});
