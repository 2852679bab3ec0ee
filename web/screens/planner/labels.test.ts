import { describe, expect, it } from 'vitest';
import { currentTurns, dayWeather, dayWindows, wavesText } from './labels';
import type { ForecastDay } from '../forecast/read-types';

const zone = 'America/New_York';

describe('planner picks', () => {
  it('keeps at most two windows that start on the local date', () => {
    const windows = [
      { start: '2026-12-16T03:30:00Z', end: '2026-12-16T05:00:00Z', peakScore: 4 }, // 10:30 PM on the 15th
      { start: '2026-12-16T12:00:00Z', end: '2026-12-16T14:00:00Z', peakScore: 5 },
      { start: '2026-12-16T18:00:00Z', end: '2026-12-16T19:00:00Z', peakScore: 4 },
      { start: '2026-12-16T22:00:00Z', end: '2026-12-16T23:00:00Z', peakScore: 4 },
    ];
    expect(dayWindows(windows, '2026-12-15', zone).map((w) => w.start)).toEqual(['2026-12-16T03:30:00Z']);
    expect(dayWindows(windows, '2026-12-16', zone).map((w) => w.start)).toEqual(['2026-12-16T12:00:00Z', '2026-12-16T18:00:00Z']);
  });

  it('names the current turns of the date', () => {
    const read = {
      currentTurnsByDate: {
        '2026-12-16': [
          { type: 'slack', time: '2026-12-16T11:05:00Z' },
          { type: 'ebb', time: '2026-12-16T14:00:00Z' },
        ],
      },
    };
    expect(currentTurns(read, '2026-12-16', zone)).toEqual([
      { label: 'Slack', time: '6:05 AM' },
      { label: 'Ebb peak', time: '9:00 AM' },
    ]);
    expect(currentTurns(read, '2026-12-20', zone)).toEqual([]);
  });

  it('finds a day beyond the forecast to have no weather, and writes unknown seas as "-"', () => {
    const day = { date: '2026-12-16', wind_max_mph: 9 } as ForecastDay;
    expect(dayWeather([day], '2026-12-21')).toBeUndefined();
    expect(wavesText(day)).toBe('-');
    expect(wavesText({ ...day, wave_max_ft: 1.25 })).toBe('1.3');
  });
});
