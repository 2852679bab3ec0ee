// The Tides screen's own wording and colours, from the read.
import { dateKeyText, timeText, titleCase } from '../../frame/format';
import type { TideDay, TideExtreme } from './read-types';

export const INTRO = 'Read the day: the curve, the highs and lows, sun and moon, and the solunar feeding windows.';
export const LOADING = 'Reading the tides...';
export const NO_TABLE = 'No bundled tide predictions for this town.';

/** Spring ranges in accent, neap muted, the rest plain. */
export function strengthTone(strength: string): 'accent' | 'muted' | 'plain' {
  return strength === 'spring' ? 'accent' : strength === 'neap' ? 'muted' : 'plain';
}

export function rangeText(rangeFt: number): string {
  return `${rangeFt.toFixed(1)} ft`;
}

/** "Now 1.2 ft, rising" when the day holds the present moment, else "2 highs, 2 lows". */
export function dayStatus(day: Pick<TideDay, 'now' | 'extrema'>): string {
  if (day.now) return `Now ${day.now.height_ft.toFixed(1)} ft, ${day.now.rising ? 'rising' : 'falling'}`;
  const highs = day.extrema.filter((e) => e.type === 'H').length;
  const lows = day.extrema.length - highs;
  return `${highs} highs, ${lows} lows`;
}

/** The times of one kind of extreme joined by ", ", or "n/a". */
export function extremeTimes(extrema: readonly TideExtreme[], type: 'H' | 'L', zone: string): string {
  const times = extrema.filter((e) => (type === 'H' ? e.type === 'H' : e.type !== 'H')).map((e) => timeText(e.time, zone));
  return times.length ? times.join(', ') : 'n/a';
}

/** The selected day: the chosen date while the week holds it, else the first. */
export function selectedDate(week: readonly { date: string }[], chosen: string | null): string | undefined {
  if (chosen && week.some((d) => d.date === chosen)) return chosen;
  return week[0]?.date;
}

export const dayTitle = (date: string, zone: string) => dateKeyText(date, zone, 'long');
export const rowDay = (date: string, zone: string) => dateKeyText(date, zone, 'short');
export const phaseTitle = (phase: string) => titleCase(phase);

export function periodText(p: { start: string; end: string }, zone: string): string {
  return `${timeText(p.start, zone)} – ${timeText(p.end, zone)}`;
}

export function currentNote(station: { name: string; distance_mi: number }): string {
  return `Current from ${station.name}, ${station.distance_mi.toFixed(1)} mi. Slack runs behind the tide, so the water keeps moving after it turns.`;
}

export function stationNote(stationName: string | undefined, zoneShortName: string): string {
  return `${stationName ? `Station: ${stationName}. ` : ''}Times in local (${zoneShortName}). Bundled NOAA tide predictions; verify before relying on them.`;
}
