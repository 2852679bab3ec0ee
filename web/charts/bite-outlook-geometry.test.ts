import { describe, expect, it } from 'vitest';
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
} from './bite-outlook-geometry';

// A synthetic hourly timeline from local midnight (UTC here, so the local hour is the UTC hour).
const t0 = Date.parse('2026-12-15T00:00:00Z');
const hour = (h: number) => new Date(t0 + h * 3_600_000).toISOString();
const timeline = (hours: number) =>
  Array.from({ length: hours + 1 }, (_, h) => ({ time: hour(h), score: (h % 5) + 1, tide_height_ft: Math.sin(h / 2) }));
const utcHour = (ms: number) => new Date(ms).getUTCHours();

describe('bite outlook size and scale', () => {
  it.each([
    [null, 1000, 220],
    [1200, 1000, 220],
    [700, 700, 154],
    [390, 390, 150],
    [200, 320, 150],
  ] as const)('a %s card draws %s by %s', (card, w, h) => {
    const size = outlookSize(card);
    expect([size.width, size.height]).toEqual([w, h]);
    expect([size.left, size.right, size.top, size.bottom]).toEqual([30, w - 14, 22, h - 38]);
  });

  it('keeps 72 hours from the first point and needs two points', () => {
    expect(shownPoints(timeline(100))).toHaveLength(73);
    const size = outlookSize(1000);
    expect(outlookScale(size, timeline(0))).toBeNull();
    const scale = outlookScale(size, timeline(72))!;
    expect([scale.x(t0), scale.x(t0 + 72 * 3_600_000)]).toEqual([30, 986]);
    expect([scale.y(5), scale.y(0)]).toEqual([22, 182]);
  });
});

describe('bite outlook marks', () => {
  const size = outlookSize(1000);
  const points = timeline(72);
  const scale = outlookScale(size, points)!;

  it('shades the hour steps starting from 20:00 to before 6:00', () => {
    const nights = nightSteps(points, scale, utcHour);
    // 0-5 on the first day, 20-5 on the next two, 20-23 on the third evening
    expect(nights).toHaveLength(6 + 10 + 10 + 4);
  });

  it('draws midnight lines and centres a weekday in each day', () => {
    const { lines, centres } = dayMarks(points, scale, utcHour);
    expect(lines).toHaveLength(3);
    expect(centres).toHaveLength(4);
    expect(centres[0]!.x).toBeCloseTo((30 + scale.x(t0 + 24 * 3_600_000)) / 2);
  });

  it('keeps only the noon ticks when they would crowd a narrow drawing', () => {
    expect(hourTicks(points, scale, size, utcHour).map((t) => t.label).slice(0, 3)).toEqual(['6a', '12p', '6p']);
    const narrow = outlookSize(320);
    const narrowScale = outlookScale(narrow, points)!;
    expect(new Set(hourTicks(points, narrowScale, narrow, utcHour).map((t) => t.label))).toEqual(new Set(['12p']));
  });

  it('bands windows at least 2 wide, drops one outside, and labels only wide strong ones', () => {
    const bands = windowBands(
      [
        { start: hour(6), end: hour(9), peakScore: 3 },
        { start: hour(30), end: hour(33), peakScore: 4 },
        { start: hour(40), end: hour(40), peakScore: 5 },
        { start: hour(80), end: hour(82), peakScore: 5 },
      ],
      scale,
      size,
    );
    expect(bands).toHaveLength(3);
    expect(bands[2]!.width).toBe(2);
    expect(strongWindowLabels(bands).map((b) => b.window.start)).toEqual([hour(30)]);
  });

  it('scales the tide from the lowest shown height at the bottom to the highest at the top', () => {
    const tide = tidePoints(points, scale, size);
    expect(Math.max(...tide.map((p) => p.y))).toBeCloseTo(182);
    expect(Math.min(...tide.map((p) => p.y))).toBeCloseTo(22);
  });

  it.each([
    [0, 0],
    [30, 0],
    [508, 36],
    [2000, 72],
  ])('reads the point nearest x %s: %s', (x, index) => expect(readoutIndex(x, size, 73)).toBe(index));
});
