import { describe, expect, it } from 'vitest';
import {
  clockText,
  dayChips,
  licenceBanner,
  nextExtremeText,
  speciesName,
  heroVerdict,
  chartExtremes,
  windowsInOrder,
  windowsReason,
  redTide,
  redTideSampled,
  isSampled,
  riverBadge,
  seasText,
  splashLine,
  spawnName,
  stormBanner,
  tideTile,
  timeText,
  trophyLine,
  tryLine,
  verdict,
  waterTile,
  windText,
  windowsForDay,
  zoneName,
} from './labels';
import type { Snapshot } from './read-types';

const NY = 'America/New_York';

describe('times in the town zone', () => {
  it.each([
    [-82.53, NY],
    [-85, NY],
    [-85.01, 'America/Chicago'],
  ])('longitude %s reads in %s', (lon, zone) => expect(zoneName(lon)).toBe(zone));

  it('writes list times without a leading zero and the clock with one, plain spaces', () => {
    const at = '2026-12-15T11:05:00Z'; // 6:05 AM in New York, 5:05 AM in Chicago
    expect(timeText(at, NY)).toBe('6:05 AM');
    expect(timeText(at, 'America/Chicago')).toBe('5:05 AM');
    expect(clockText(Date.parse(at), NY)).toBe('06:05 AM');
  });

  it('names day chips Today, Tomorrow, then short weekdays in the zone', () => {
    const ahead = ['2026-12-16T05:00:00Z', '2026-12-17T05:00:00Z', '2026-12-18T05:00:00Z'].map((date) => ({ date }));
    expect(dayChips(ahead, NY)).toEqual(['Today', 'Tomorrow', 'Thu', 'Fri']);
  });
});

describe('splash', () => {
  it.each([
    [0, 'Acquiring conditions...'],
    [799, 'Acquiring conditions...'],
    [800, 'Reading the tide...'],
    [3200, 'Locking on...'],
    [60000, 'Locking on...'],
  ])('after %i ms reads %s', (ms, line) => expect(splashLine(ms)).toBe(line));
});

describe('hero and banners', () => {
  it.each([
    [5, 'Prime strike'],
    [4, 'Prime strike'],
    [3, 'Fair window'],
    [2, 'Hold off'],
    [1, 'Hold off'],
  ])('solunar %i reads %s', (rating, text) => expect(verdict(rating).text).toBe(text));

  it.each([
    [{ active: false, nws_warnings: ['Tornado Warning'], recommendation: '' }, null],
    [{ active: true, nws_warnings: [], recommendation: '' }, { label: 'Storm cell approaching', critical: false }],
    [{ active: true, nws_warnings: ['Severe Thunderstorm Warning'], recommendation: '' }, { label: 'Storm warning', critical: false }],
    [
      { active: true, nws_warnings: ['Severe Thunderstorm Warning', 'TORNADO WARNING'], recommendation: '' },
      { label: 'Tornado warning', critical: true },
    ],
  ])('storm %j gives %j', (storm, expected) => expect(stormBanner(storm)).toEqual(expected));

  it('labels the licence banner by its soonest entry and joins every line', () => {
    expect(licenceBanner([])).toBeNull();
    const expired = { status: 'expired', line: 'Saltwater expired 1 day ago. Renew before you fish.' };
    const soon = { status: 'expiring', line: 'Snook permit runs out in 3 days (2026-12-18).' };
    expect(licenceBanner([expired, soon])).toEqual({
      label: 'License expired',
      text: `${expired.line} ${soon.line}`,
      expired: true,
    });
    expect(licenceBanner([soon])?.label).toBe('License expiring');
  });
});

const snapshot = (over: Partial<Snapshot> = {}): Snapshot => ({
  spot_id: 'x',
  fetched_at: '2026-12-15T16:00:00Z',
  water_temp_f: 71.6,
  baro_trend: 'steady',
  solunar: { moon_phase: 'full', illumination_pct: 99, rating: 3, major_periods: [], minor_periods: [] },
  ...over,
});

describe('instrument tiles', () => {
  it.each([
    [{ trend: 'warming', deltaF: 2 }, { text: 'warming +2.0°F', tone: 'accent' }],
    [{ trend: 'cooling', deltaF: -1.26 }, { text: 'cooling -1.3°F', tone: 'plain' }],
  ])('water trend %j', (waterTrend, line) => {
    const tile = waterTile({ conditions: snapshot(), waterTrend, observed: {} });
    expect(tile.value).toBe('72°F');
    expect(tile.lines).toEqual([line]);
  });

  it('adds the gauge and the satellite readings and drops a steady trend', () => {
    const tile = waterTile({
      conditions: snapshot(),
      waterTrend: { trend: 'steady', deltaF: 0.1 },
      observed: {
        temp: { station: 'Synthetic Gauge', distance_mi: 4.6, temp_f: 70.24 },
        satellite: { temp_f: 69.96, cell_km: 5 },
      },
    });
    expect(tile.lines.map((l) => l.text)).toEqual(['measured 70.2°F at Synthetic Gauge, 5 mi', 'satellite 70.0°F, 5 km cell']);
  });

  it.each([
    ['slack current', { state: { direction: 'slack', speed_kt: 0.01, label: 'slack' } }, {}, 'slack'],
    ['running current', { state: { direction: 'ebb', speed_kt: 1.26, label: 'moving' } }, {}, 'ebb 1.3 kt'],
    ['no station: the tide phase', { station: null, state: null }, { tide: { height_ft: 1, phase: 'incoming' } }, 'incoming'],
    ['nothing known', {}, {}, 'n/a'],
  ])('tide tile with %s', (_name, current, snap, value) => {
    expect(tideTile(snapshot(snap), current, {}, null).value).toBe(value);
  });

  it('joins the tide tile line: event text over movement, an off-table level, the range with its class', () => {
    const snap = snapshot({
      tide_range_ft: 2.04,
      tide_movement: { strength: 0.8, label: 'strong', direction: 'incoming' },
    });
    const level = { station: 'Synthetic Gauge', read: { cls: 'notable', line: '0.6 ft over the table' } };
    expect(tideTile(snap, {}, { level }, 'spring').sub).toBe('strong · 0.6 ft over the table at Synthetic Gauge · 2.0 ft spring');
    expect(tideTile(snap, { nextText: 'slack water in 45 min' }, {}, null).sub).toBe('slack water in 45 min · 2.0 ft');
    const still = snapshot({ tide_movement: { strength: 0, label: 'slack', direction: 'slack' } });
    expect(tideTile(still, {}, { level: { ...level, read: { cls: 'on-table', line: 'on' } } }, null).sub).toBe('');
  });

  it.each([
    [undefined, false, 'no reading', 'warning'],
    ['none', false, 'Clear', 'plain'],
    ['none', true, 'no reading', 'warning'],
    ['low', false, 'low', 'warning'],
    ['medium', false, 'medium', 'danger'],
    ['high', false, 'high', 'danger'],
  ])('red tide %s (sampled: %s) reads %s in %s', (status, sampled, text, tone) =>
    expect(redTide(status, sampled)).toEqual({ text, tone }),
  );

  it.each([
    [{ conditions: {} }, false, false],
    [{ conditions: { sample: true } }, true, true],
    // The read-level mark; the snapshot's own mark and fields say whether its red tide is a sample.
    [{ sample: true }, true, true],
    [{ sample: true, sampledParts: ['seas', 'waterTrend'], conditions: { sample: false } }, true, false],
    [{ sample: true, conditions: { sample: true, sampledFields: ['water_temp_f'] } }, true, false],
    [{ sample: true, conditions: { sample: true, sampledFields: ['red_tide_status'] } }, true, true],
    [{ sample: false, sampledParts: [], conditions: {} }, false, false],
  ])('read %j is sampled: %s, its red tide sampled: %s', (read, sampled, red) => {
    expect(isSampled(read)).toBe(sampled);
    expect(redTideSampled(read)).toBe(red);
  });

  it('words wind and seas', () => {
    expect(windText({ wind_dir: 'se', wind_mph: 9.5 })).toBe('SE 10 mph');
    expect(windText({ wind_mph: 9.5 })).toBe('n/a');
    expect(seasText({ wave_height_ft: 1.64, wave_period_s: 4.2 })).toBe('1.6 ft @ 4s');
    expect(seasText({ wave_height_ft: 1.64 })).toBe('1.6 ft');
    expect(seasText(null)).toBeNull();
  });
});

describe('cards', () => {
  it('gives a day with no windows an empty list', () => {
    const read = { windows: [{ kind: 'major', start: '', end: '', score: 3, reason: '' }], windowsAhead: [{ date: '', windows: [] }] };
    expect(windowsForDay(read, 0)).toHaveLength(1);
    expect(windowsForDay(read, 1)).toEqual([]);
    expect(windowsForDay(read, 3)).toEqual([]);
  });

  it.each([
    [0, null],
    [23.4 * 60000, 'Next: Low at 11:23 AM (in 23m)'],
    [125 * 60000, 'Next: Low at 11:23 AM (in 2h 5m)'],
  ])('next extreme %s ms ahead', (ahead, text) => {
    const at = Date.parse('2026-12-15T16:23:00Z');
    expect(nextExtremeText([{ time: '2026-12-15T16:23:00Z', type: 'L' }], at - ahead, NY)).toBe(text);
  });

  it('after the day\'s last tide names the next day\'s first, with its day', () => {
    // 11:30 PM in New York on Tuesday; the day's last low has passed.
    const late = Date.parse('2026-12-16T04:30:00Z');
    const tides = [
      { time: '2026-12-16T10:05:00Z', type: 'H' as const },
      { time: '2026-12-15T22:00:00Z', type: 'L' as const },
    ];
    expect(nextExtremeText(tides, late, NY)).toBe('Next: High at 5:05 AM Wed (in 5h 35m)');
  });

  it('keeps in the legend only the extremes the chart spans', () => {
    const tides = [
      { time: '2026-12-15T16:23:00Z', type: 'L' as const },
      { time: '2026-12-15T22:40:00Z', type: 'H' as const },
      { time: '2026-12-16T10:05:00Z', type: 'H' as const },
    ];
    const curve = { startsAt: '2026-12-15T12:00:00Z', endsAt: '2026-12-16T06:00:00Z' };
    expect(chartExtremes(tides, curve).map((t) => t.time)).toEqual(['2026-12-15T16:23:00Z', '2026-12-15T22:40:00Z']);
    expect(chartExtremes(tides, null)).toHaveLength(3);
  });

  it('lists windows by time, marks ended ones, and gives the reason of the best one still ahead', () => {
    const w = (start: string, end: string, score: number) => ({ kind: 'minor', start, end, score, reason: `r${score}` });
    // The read lists the best first.
    const windows = [
      w('2026-12-15T13:00:00Z', '2026-12-15T14:00:00Z', 5),
      w('2026-12-15T20:00:00Z', '2026-12-15T21:00:00Z', 4),
      w('2026-12-15T17:00:00Z', '2026-12-15T18:00:00Z', 3),
    ];
    const now = Date.parse('2026-12-15T15:00:00Z');
    expect(windowsInOrder(windows, now).map((l) => [l.window.score, l.past])).toEqual([
      [5, true],
      [3, false],
      [4, false],
    ]);
    expect(windowsReason(windows, now)).toBe('r4');
    expect(windowsReason(windows, Date.parse('2026-12-16T00:00:00Z'))).toBe('r5');
    expect(windowsReason([], now)).toBeNull();
  });

  it.each([
    [[], 'Try: live bait'],
    [['Synthetic jig', 'Synthetic shrimp'], 'Try: Synthetic jig, Synthetic shrimp'],
  ])('baits %j', (baits, line) => expect(tryLine(baits)).toBe(line));

  it('names species by the read\'s display names, never their refs', () => {
    const names = { 'speckled-trout': 'Spotted Seatrout' };
    expect(speciesName(names, 'speckled-trout')).toBe('Spotted Seatrout');
    // An engine that sends no names still shows no hyphenated ref.
    expect(speciesName(undefined, 'gag-grouper')).toBe('gag grouper');
    expect(spawnName('speckled-trout')).toBe('Speckled trout');
  });

  it.each([
    [{ level: 'go' as const, label: 'Good day to fish', reason: 'r' }, 2, 'Good day to fish', 'high'],
    [{ level: 'hold' as const, label: 'Stay off the water', reason: 'r' }, 5, 'Stay off the water', 'low'],
    [undefined, 2, 'Hold off', 'low'],
  ])('hero verdict %j with solunar %i reads %s', (judged, rating, text, level) => {
    const conditions = { solunar: { rating } } as Snapshot;
    expect(heroVerdict({ verdict: judged, conditions })).toEqual({ text, level });
  });

  it.each([
    ['flood', 'flood', 'low'],
    ['high', 'high', 'medium'],
    ['below-normal', 'below normal', 'high'],
  ])('river class %s', (cls, text, level) => expect(riverBadge(cls)).toEqual({ text, level }));

  it('picks the highest-ranked trophy window, the first on a tie', () => {
    const w = (name: string, rank: number, start: string) => ({ name, rank, score: 3, start, end: '2026-12-15T23:00:00Z' });
    const read = {
      score: 3,
      regimeLine: 'Synthetic regime.',
      windows: [w('dawn', 3, '2026-12-15T11:00:00Z'), w('dusk', 4.5, '2026-12-15T21:30:00Z'), w('night', 4.5, '2026-12-15T22:00:00Z')],
    };
    expect(trophyLine(read, NY)).toBe('Synthetic regime. Best shot: dusk, 4:30 PM to 6:00 PM.');
    expect(trophyLine({ ...read, windows: [] }, NY)).toBe('Synthetic regime.');
  });
});
