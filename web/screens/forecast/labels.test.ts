import { describe, expect, it } from 'vitest';
import { calmestRun, dissectionRows, peakClass, setupText, skyLabel, timelineRows } from './labels';
import type { BiteHour, ForecastDay } from './read-types';

const zone = 'America/New_York';

describe('forecast labels', () => {
  it.each([
    [0, 'Clear'],
    [2, 'Partly cloudy'],
    [45, 'Fog'],
    [61, 'Rain'],
    [80, 'Showers'],
    [90, 'Cloudy'],
    [95, 'Storms'],
  ])('labels weather code %s %s', (code, text) => expect(skyLabel(code).text).toBe(text));

  it('colours only storms as danger', () => {
    expect(skyLabel(99).tone).toBe('danger');
    expect(skyLabel(90).tone).toBe('plain');
  });

  const day = (date: string, level: string, wind: number, waves?: number): ForecastDay => ({
    date,
    weather_code: 1,
    temp_max_f: 80,
    temp_min_f: 70,
    wind_max_mph: wind,
    wave_max_ft: waves,
    precip_pct: 10,
    run: { level, label: level, note: '' },
  });

  it('picks the calmest run by level, then wind plus five times the waves', () => {
    const daily = [day('2026-12-15', 'marginal', 5, 0.5), day('2026-12-16', 'good', 12, 1.2), day('2026-12-17', 'good', 9, 2)];
    // Wed: 12 + 6 = 18 beats Thu: 9 + 10 = 19; the marginal Tue is last whatever its wind.
    expect(calmestRun(daily, zone)).toBe('Calmest run: Wed (12 mph, 1.2 ft)');
    expect(calmestRun([day('2026-12-17', 'good', 8.6)], zone)).toBe('Calmest run: Thu (9 mph)');
  });

  it('shows no calmest run when every day is rough', () => {
    expect(calmestRun([day('2026-12-15', 'rough', 25, 4), day('2026-12-16', 'rough', 20)], zone)).toBeNull();
  });

  it.each([
    [5, 'hot'],
    [4, 'hot'],
    [3, 'warm'],
    [2, 'cold'],
  ])('a peak of %s is %s', (score, cls) => expect(peakClass(score)).toBe(cls));

  it('words the setup from the parts present', () => {
    expect(setupText({ tide: 'incoming', solunar: 'major', wind_band: 'light', baro: 'falling' })).toBe(
      'incoming tide, major solunar, light wind, falling barometer',
    );
    expect(setupText({ tide: 'outgoing', baro: 'steady' })).toBe('outgoing tide, steady barometer');
  });

  it('tabulates every third hour, at most 20 rows, with the first hyphen of the phase as a space', () => {
    const hours: BiteHour[] = Array.from({ length: 72 }, (_, h) => ({
      time: new Date(Date.parse('2026-12-15T11:00:00Z') + h * 3_600_000).toISOString(),
      score: 3,
      tide_height_ft: 1,
      tide_phase: 'high-slack',
      wind_dir: 'ne',
      wind_mph: 7.5,
      solunar: h === 0 ? 'none' : 'major',
    }));
    const rows = timelineRows(hours, zone);
    expect(rows).toHaveLength(20);
    expect(rows[0]).toEqual({ when: 'Tue 6:00 AM', tide: 'high slack', wind: 'NE 8', sky: 'n/a', score: 3 });
    expect(rows[1]!.when).toBe('Tue 9:00 AM');
  });

  it('keeps only the dissection rows that have text', () => {
    expect(
      dissectionRows({ water: 'w', setup: null, approach: 'a', depth: null, habitat: null, fish: 'f' }),
    ).toEqual([
      ['The water', 'w'],
      ['Fish it', 'a'],
      ['Fish', 'f'],
    ]);
  });
});
