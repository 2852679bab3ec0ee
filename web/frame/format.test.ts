import { describe, expect, it } from 'vitest';
import { chartTimeText, dateKeyText, dateKeyWeekday, shortTimeText, titleCase, townZone, zoneShort } from './format';

const ET = 'America/New_York';
const CT = 'America/Chicago';

describe('time and date wording', () => {
  it.each([
    ['2026-12-15T11:05:00Z', true, '6:05a'],
    ['2026-12-15T23:00:00Z', false, '6p'],
    ['2026-12-15T05:00:00Z', false, '12a'],
    ['2026-12-15T17:30:00Z', true, '12:30p'],
  ])('writes %s in a chart as %s', (at, minutes, text) => expect(chartTimeText(at, ET, minutes)).toBe(text));

  it('drops ":00" from a start time only', () => {
    expect(shortTimeText('2026-12-15T11:00:00Z', ET)).toBe('6 AM');
    expect(shortTimeText('2026-12-15T11:30:00Z', ET)).toBe('6:30 AM');
  });

  it('words a date key from its noon UTC, so a western zone keeps the day', () => {
    expect(dateKeyText('2026-06-27', CT)).toBe('Saturday, Jun 27');
    expect(dateKeyText('2026-06-27', ET, 'short')).toBe('Sat, Jun 27');
    expect(dateKeyWeekday('2029-03-14', CT)).toBe('Wed');
  });

  it('names the zones and titles hyphenated phases', () => {
    expect([zoneShort(CT), zoneShort(ET)]).toEqual(['CT', 'ET']);
    expect(titleCase('waxing-gibbous')).toBe('Waxing Gibbous');
  });
});

describe('townZone', () => {
  it('takes the town its catalogue zone over the meridian rule', () => {
    // West of 85° W yet on Eastern clocks, as the Gulf County towns are.
    expect(townZone({ lon: -85.3, zone: 'America/New_York' })).toBe('America/New_York');
    expect(townZone({ lon: -85.3 })).toBe('America/Chicago');
    expect(townZone(undefined)).toBe('America/New_York');
  });
});
