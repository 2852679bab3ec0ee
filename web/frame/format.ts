// Time and date wording shared by every screen: US English in the town's zone ("6:05 AM").
import { dateFormat } from '../lib/date-format';
const CHICAGO = 'America/Chicago';
const NEW_YORK = 'America/New_York';
/** Where no town is known, times are read at this longitude. */
export const DEFAULT_LON = -82.5;

export function zoneName(lon: number): string {
  return lon < -85 ? CHICAGO : NEW_YORK;
}

/** A town's own zone from the catalogue; the meridian rule only where the town is not known yet. */
export function townZone(town: { lon: number; zone?: string } | undefined): string {
  return town?.zone ?? zoneName(town?.lon ?? DEFAULT_LON);
}

/** The zone's short name for notes under tables: "CT" or "ET". */
export function zoneShort(zone: string): string {
  return zone === CHICAGO ? 'CT' : 'ET';
}

// Intl puts a narrow no-break space before AM/PM in newer ICU; the product writes a plain space.
function plainSpaces(text: string): string {
  return text.replace(/[\u202f\u00a0]/g, ' ');
}

function parts(at: string | number | Date, zone: string, options: Intl.DateTimeFormatOptions) {
  const d = at instanceof Date ? at : new Date(at);
  return dateFormat('en-US', { ...options, timeZone: zone }).formatToParts(d);
}

/** "6:05 AM" in the given zone. */
export function timeText(at: string | number | Date, zone: string): string {
  const d = at instanceof Date ? at : new Date(at);
  return plainSpaces(
    dateFormat('en-US', { hour: 'numeric', minute: '2-digit', hour12: true, timeZone: zone }).format(d),
  );
}

/** The top-bar clock: "06:05 AM". */
export function clockText(at: number | Date, zone: string): string {
  const d = at instanceof Date ? at : new Date(at);
  return plainSpaces(
    dateFormat('en-US', { hour: '2-digit', minute: '2-digit', hour12: true, timeZone: zone }).format(d),
  );
}

/** Inside charts: "6:05a", or "6p" when the minutes are not asked for. */
export function chartTimeText(at: string | number | Date, zone: string, withMinutes = true): string {
  const p = parts(at, zone, { hour: 'numeric', minute: '2-digit', hour12: true });
  const get = (type: string) => p.find((x) => x.type === type)?.value ?? '';
  const suffix = get('dayPeriod').toLowerCase().startsWith('p') ? 'p' : 'a';
  return withMinutes ? `${get('hour')}:${get('minute')}${suffix}` : `${get('hour')}${suffix}`;
}

/** A start time with ":00" left out: "6 AM", "6:30 AM". */
export function shortTimeText(at: string | number | Date, zone: string): string {
  return timeText(at, zone).replace(':00 ', ' ');
}

export function weekdayShort(at: string | number, zone: string): string {
  return dateFormat('en-US', { weekday: 'short', timeZone: zone }).format(new Date(at));
}

/** Noon UTC of a YYYY-MM-DD key: the instant a date key is worded from, so the zone never shifts the day. */
export function dateKeyInstant(dateKey: string): number {
  return Date.parse(`${dateKey}T12:00:00Z`);
}

/** "Sat" for a YYYY-MM-DD key. */
export function dateKeyWeekday(dateKey: string, zone: string): string {
  return weekdayShort(dateKeyInstant(dateKey), zone);
}

/** "Saturday, Jun 27" (long) or "Sat, Jun 27" (short) for a YYYY-MM-DD key. */
export function dateKeyText(dateKey: string, zone: string, weekday: 'long' | 'short' = 'long'): string {
  const p = parts(dateKeyInstant(dateKey), zone, { weekday, month: 'short', day: 'numeric' });
  const get = (type: string) => p.find((x) => x.type === type)?.value ?? '';
  return `${get('weekday')}, ${get('month')} ${get('day')}`;
}

/** The day of the month of a YYYY-MM-DD key, without a leading zero. */
export function dateKeyDay(dateKey: string): number {
  return Number(dateKey.slice(8, 10));
}

/** "waxing-gibbous" as "Waxing Gibbous". */
export function titleCase(words: string): string {
  return words
    .split(/[-\s]+/)
    .filter(Boolean)
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');
}

export function stars(score: number): boolean[] {
  return [1, 2, 3, 4, 5].map((i) => i <= score);
}

/** The local hour 0 to 23 of an instant in the zone. */
export function localHour(ms: number, zone: string): number {
  return Number(dateFormat('en-US', { hour: 'numeric', hourCycle: 'h23', timeZone: zone }).format(new Date(ms))) % 24;
}

/** The local date key (YYYY-MM-DD) of an instant in the zone. */
export function localDateKey(at: string | number, zone: string): string {
  return dateFormat('en-CA', { year: 'numeric', month: '2-digit', day: '2-digit', timeZone: zone }).format(
    new Date(at),
  );
}
