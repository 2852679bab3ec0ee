import { describe, expect, it } from 'vitest';
import {
  band,
  dayChartSize,
  dayScale,
  extremeLabel,
  heightAxis,
  hourTicks,
  laneRuns,
  laneTop,
  lightBands,
  showsPeakSpeeds,
} from './tide-day-geometry';

const start = Date.parse('2029-03-14T04:00:00Z');
const end = start + 86_400_000;
const at = (hours: number) => new Date(start + hours * 3_600_000).toISOString();

describe('day chart size', () => {
  it.each([
    // card width, lane, width, height, plot bottom
    [null, true, 1000, 300, 248],
    [null, false, 1000, 300, 270],
    [1400, true, 1000, 300, 248],
    [700, true, 700, 240, 188],
    [900, false, 900, 270, 240],
    [200, true, 320, 240, 188],
  ] as const)('a %s card (lane %s) draws %s by %s with the plot down to %s', (card, lane, w, h, bottom) => {
    const size = dayChartSize(card, lane);
    expect([size.width, size.height, size.plotBottom]).toEqual([w, h, bottom]);
    expect([size.plotLeft, size.plotTop, size.plotRight]).toEqual([46, 26, w - 18]);
  });

  it('gives the plot 22 more units of height without a lane', () => {
    const withLane = dayChartSize(800, true);
    const without = dayChartSize(800, false);
    expect(without.plotBottom - without.plotTop - (withLane.plotBottom - withLane.plotTop)).toBe(22);
  });

  it('puts the lane 24 under the plot', () => {
    expect(laneTop(dayChartSize(null, true))).toBe(272);
  });
});

describe('height axis', () => {
  it('steps by half feet with one decimal on a small range', () => {
    const axis = heightAxis(0, 2);
    expect(axis.bottom).toBeCloseTo(-0.24);
    expect(axis.top).toBeCloseTo(2.6);
    expect(axis.step).toBe(0.5);
    expect(axis.lines.map((l) => l.label)).toEqual(['0.0', '0.5', '1.0', '1.5', '2.0', '2.5']);
  });

  it('steps by whole feet when the axis spans more than 4 ft', () => {
    const axis = heightAxis(-1, 4);
    expect(axis.step).toBe(1);
    expect(axis.lines.map((l) => l.label)).toEqual(['-1', '0', '1', '2', '3', '4', '5']);
  });

  it('keeps a flat day on a span of half a foot', () => {
    const axis = heightAxis(1, 1);
    expect(axis.top - axis.bottom).toBeCloseTo(0.21);
  });
});

describe('hour ticks', () => {
  it('labels every 6 hours on a 400-wide screen and prints no peak speeds', () => {
    const size = dayChartSize(400, true);
    expect(hourTicks(size).map((t) => t.label)).toEqual(['12a', '6a', '12p', '6p', '12a']);
    expect(showsPeakSpeeds(size)).toBe(false);
  });

  it('labels every 3 hours from 520 wide and prints peak speeds from 560', () => {
    expect(hourTicks(dayChartSize(520, true)).map((t) => t.label)).toEqual([
      '12a', '3a', '6a', '9a', '12p', '3p', '6p', '9p', '12a',
    ]);
    expect(showsPeakSpeeds(dayChartSize(559, true))).toBe(false);
    expect(showsPeakSpeeds(dayChartSize(560, true))).toBe(true);
  });

  it('spans the plot from the first tick to the last', () => {
    const size = dayChartSize(1000, true);
    const ticks = hourTicks(size);
    expect(ticks[0]!.x).toBe(46);
    expect(ticks[ticks.length - 1]!.x).toBe(982);
  });
});

describe('bands', () => {
  const size = dayChartSize(1000, false);
  const scale = dayScale(size, start, end, heightAxis(0, 2));

  it('shades night and twilight only where the light times exist', () => {
    const all = lightBands(scale, size, start, end, { firstLight: at(6), sunrise: at(6.5), sunset: at(18.5), lastLight: at(19) });
    expect(all.map((b) => b.kind)).toEqual(['night', 'twilight', 'twilight', 'night']);
    expect(all[0]).toMatchObject({ x: 46, width: 234 });
    const noDawn = lightBands(scale, size, start, end, { sunset: at(18.5), lastLight: at(19) });
    expect(noDawn.map((b) => b.kind)).toEqual(['twilight', 'night']);
  });

  it('keeps a short solunar band 2 wide and drops one outside the day', () => {
    expect(band(scale, size, start + 1000, start + 2000, 'major', 2)?.width).toBe(2);
    expect(band(scale, size, end + 3_600_000, end + 7_200_000, 'major', 2)).toBeNull();
  });

  it('clips a band that starts before midnight to the plot', () => {
    expect(band(scale, size, start - 3_600_000, start + 3_600_000, 'minor', 2)).toMatchObject({ x: 46, width: 39 });
  });

  it('keeps a lane run at least 1 wide and weights it by its peak', () => {
    const runs = laneRuns(size, [
      { from: 0, to: 0.5, direction: 'flood', peak_kt: 1 },
      { from: 0.5, to: 0.5, direction: 'slack', peak_kt: 0 },
    ]);
    expect(runs).toEqual([
      { x: 46, width: 468, direction: 'flood', opacity: 0.51 },
      { x: 514, width: 1, direction: 'slack', opacity: 1 },
    ]);
  });
});

describe('extreme labels', () => {
  const size = dayChartSize(1000, false); // plot from 26 to 270

  it.each([
    // type, dot y, labels above
    ['H', 150, true], // room over it
    ['H', 40, false], // close to the top with room under it
    ['H', 250, true], // no room under it
    ['L', 150, false],
    ['L', 250, true], // no room under, room over
  ] as const)('a %s at y %s puts its labels above: %s', (type, y, above) => {
    expect(extremeLabel(500, y, type, size).above).toBe(above);
  });

  it('sets the time 16 and the height 28 over the dot, or 26 and 38 under it', () => {
    expect(extremeLabel(500, 150, 'H', size)).toMatchObject({ timeY: 134, heightY: 122 });
    expect(extremeLabel(500, 40, 'H', size)).toMatchObject({ timeY: 66, heightY: 78 });
  });
});
