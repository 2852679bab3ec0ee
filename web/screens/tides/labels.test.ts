import { describe, expect, it } from 'vitest';
import { dayStatus, extremeTimes, selectedDate, stationNote, strengthTone } from './labels';

const zone = 'America/New_York';
const ext = (time: string, type: string) => ({ time, type, height_ft: 1 });

describe('tides labels', () => {
  it('says the height now while the day holds the moment, else counts the highs and lows', () => {
    expect(dayStatus({ now: { height_ft: 1.26, rising: true }, extrema: [] })).toBe('Now 1.3 ft, rising');
    expect(dayStatus({ now: { height_ft: 0.04, rising: false }, extrema: [] })).toBe('Now 0.0 ft, falling');
    const extrema = [ext('2029-03-14T09:00:00Z', 'H'), ext('2029-03-14T15:00:00Z', 'L'), ext('2029-03-14T21:00:00Z', 'H')];
    expect(dayStatus({ now: null, extrema })).toBe('2 highs, 1 lows');
  });

  it('joins the times of one kind, or says n/a', () => {
    const extrema = [ext('2029-03-14T09:05:00Z', 'H'), ext('2029-03-14T21:40:00Z', 'H')];
    expect(extremeTimes(extrema, 'H', zone)).toBe('5:05 AM, 5:40 PM');
    expect(extremeTimes(extrema, 'L', zone)).toBe('n/a');
  });

  it('keeps the chosen day while the week holds it, else takes the first', () => {
    const week = [{ date: '2026-12-15' }, { date: '2026-12-16' }];
    expect(selectedDate(week, '2026-12-16')).toBe('2026-12-16');
    expect(selectedDate(week, '2029-03-14')).toBe('2026-12-15');
    expect(selectedDate(week, null)).toBe('2026-12-15');
    expect(selectedDate([], null)).toBeUndefined();
  });

  it.each([
    ['spring', 'accent'],
    ['neap', 'muted'],
    ['average', 'plain'],
  ])('colours a %s range %s', (strength, tone) => expect(strengthTone(strength)).toBe(tone));

  it('names the station only when there is one', () => {
    expect(stationNote('Sarasota Bay', 'ET')).toBe(
      'Station: Sarasota Bay. Times in local (ET). Bundled NOAA tide predictions; verify before relying on them.',
    );
    expect(stationNote(undefined, 'CT')).toBe('Times in local (CT). Bundled NOAA tide predictions; verify before relying on them.');
  });
});
