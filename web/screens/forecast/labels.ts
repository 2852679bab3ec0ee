// The Forecast screen's own wording, colours and orderings, from the reads.
import { dateKeyWeekday, timeText, weekdayShort } from '../../frame/format';
import type { Tone } from '../../frame/tones';
import type { BiteHour, BiteWindow, Dissection, ForecastDay, PatternSig } from './read-types';

export const INTRO = 'Conditions ahead, the feeding windows, and when the pattern repeats';
export const LOADING = 'Pulling the forecast...';
export const UNAVAILABLE_TITLE = 'Forecast unavailable';
export const UNAVAILABLE = 'The forecast needs a connection. Tide, solunar, and the current read still work offline.';
export const OUTLOOK_NOTE =
  'Hour by hour for three days. Drag a finger across it to read the time, the bite and the tide at any point; the strong windows carry their start time.';
export const NO_WINDOWS = 'No standout windows in range; fish the moving tides.';
export const DISCLAIMER =
  'Weather from Open-Meteo (free, keyless); tide from NOAA; solunar computed. Forecasts can be wrong; verify on the water.';

export function weekNote(days: number): string {
  return `The best window each of the next ${days} days has to offer, and the spot it belongs to, with the day's other water under it: a different place, and where the day allows a different kind of water. A spot the week has already shown yields to a fresh one when the scores are close. Built from each spot's own tide and current tables, so it still answers with no signal.`;
}

/** The sky's label for a WMO weather code, and whether it reads as danger. */
export function skyLabel(code: number): { text: string; tone: Tone } {
  if (code >= 95) return { text: 'Storms', tone: 'danger' };
  if (code === 0) return { text: 'Clear', tone: 'plain' };
  if (code <= 3) return { text: 'Partly cloudy', tone: 'plain' };
  if (code <= 48) return { text: 'Fog', tone: 'plain' };
  if (code <= 67) return { text: 'Rain', tone: 'plain' };
  if (code <= 82) return { text: 'Showers', tone: 'plain' };
  return { text: 'Cloudy', tone: 'plain' };
}

const RUN_ORDER: Record<string, number> = { good: 0, marginal: 1, rough: 2 };

/** The calmest day by run level, then wind plus five times the waves; nothing when it is rough. */
export function calmestRun(daily: readonly ForecastDay[], zone: string): string | null {
  const ranked = [...daily].sort(
    (a, b) =>
      (RUN_ORDER[a.run.level] ?? 3) - (RUN_ORDER[b.run.level] ?? 3) ||
      a.wind_max_mph + 5 * (a.wave_max_ft ?? 0) - (b.wind_max_mph + 5 * (b.wave_max_ft ?? 0)),
  );
  const day = ranked[0];
  if (!day || day.run.level === 'rough') return null;
  const waves = day.wave_max_ft !== undefined && day.wave_max_ft !== null ? `, ${day.wave_max_ft.toFixed(1)} ft` : '';
  return `Calmest run: ${dateKeyWeekday(day.date, zone)} (${Math.round(day.wind_max_mph)} mph${waves})`;
}

export function peakClass(score: number): 'hot' | 'warm' | 'cold' {
  return score >= 4 ? 'hot' : score === 3 ? 'warm' : 'cold';
}

export function windowText(w: { start: string; end: string }, zone: string): string {
  return `${weekdayShort(w.start, zone)} ${timeText(w.start, zone)} to ${timeText(w.end, zone)}`;
}

/** The setup behind a pattern: "incoming tide, major solunar, light wind, falling barometer". */
export function setupText(sig: PatternSig): string {
  const parts: string[] = [];
  if (sig.tide) parts.push(`${sig.tide} tide`);
  if (sig.solunar) parts.push(`${sig.solunar} solunar`);
  if (sig.wind_band) parts.push(`${sig.wind_band} wind`);
  if (sig.baro) parts.push(`${sig.baro} barometer`);
  return parts.join(', ');
}

export interface TimelineRow {
  when: string;
  tide: string;
  wind: string;
  sky: string;
  score: number;
}

/** Every third point, at most 20 rows. */
export function timelineRows(timeline: readonly BiteHour[], zone: string): TimelineRow[] {
  return timeline
    .filter((_, i) => i % 3 === 0)
    .slice(0, 20)
    .map((p) => ({
      when: `${weekdayShort(p.time, zone)} ${timeText(p.time, zone)}`,
      tide: p.tide_phase.replace('-', ' '),
      wind: `${p.wind_dir.toUpperCase()} ${Math.round(p.wind_mph)}`,
      sky: p.solunar === 'none' ? 'n/a' : p.solunar,
      score: p.score,
    }));
}

export const DISSECTION_ROWS: readonly [keyof Dissection, string][] = [
  ['water', 'The water'],
  ['setup', 'Set up'],
  ['approach', 'Fish it'],
  ['depth', 'Depth'],
  ['habitat', 'Habitat'],
  ['fish', 'Fish'],
];

export function dissectionRows(d: Dissection): [string, string][] {
  return DISSECTION_ROWS.flatMap(([key, label]) => (d[key] ? [[label, d[key]!] as [string, string]] : []));
}

export function planLine(w: { label: string; notes: readonly string[] }): string {
  return [w.label, ...w.notes].filter(Boolean).join(' · ');
}

export const firstWindows = (windows: readonly BiteWindow[]) => windows.slice(0, 8);
