// The Today screen's own labels, colours and thresholds: everything it shows that the read does not
// already word. Pure functions of the read, so each rule can be checked against a table of cases.
import type {
  CurrentReading,
  DashboardRead,
  FeedingWindow,
  Observed,
  Snapshot,
  StormStatus,
  TideExtreme,
  TrophyRead,
} from './read-types';
import type { Level } from '../../frame/cards';
import { localDateKey, timeText, weekdayShort } from '../../frame/format';
import type { Tone } from '../../frame/tones';

export type { Level } from '../../frame/cards';
export { SAMPLE_NOTE } from '../../frame/sample';
export { DEFAULT_LON, clockText, stars, timeText, weekdayShort, zoneName } from '../../frame/format';

/** " Wed" for a moment on another local day than now, else nothing: times beyond today carry their day. */
export function dayTag(at: string | number, nowMs: number, zone: string): string {
  return localDateKey(at, zone) === localDateKey(nowMs, zone) ? '' : ` ${weekdayShort(at, zone)}`;
}

/** "6:05 AM", or "6:05 AM Wed" when it falls on another day. */
export function timeWithDay(at: string | number, nowMs: number, zone: string): string {
  return `${timeText(at, zone)}${dayTag(at, nowMs, zone)}`;
}

/** The hero chip: the read's day verdict, or (from an engine without one) the solunar rating's. */
export function heroVerdict(read: Pick<DashboardRead, 'verdict' | 'conditions'>): { text: string; level: Level } {
  const judged = read.verdict;
  if (!judged) return verdict(read.conditions.solunar.rating);
  const level: Level = judged.level === 'go' ? 'high' : judged.level === 'fair' ? 'medium' : 'low';
  return { text: judged.label, level };
}

/** "Best window 4:10 PM – 6:10 PM" for the window the verdict is about (its reason gives the score). */
export function verdictWindowText(window: FeedingWindow | undefined, zone: string): string | null {
  if (!window) return null;
  return `Best window ${timeText(window.start, zone)} – ${timeText(window.end, zone)}`;
}

/** A species by its display name from the read, else its ref with blanks. */
export function speciesName(names: Readonly<Record<string, string>> | undefined, ref: string): string {
  return names?.[ref] ?? ref.replace(/-/g, ' ');
}

/** Why "Where to go now" is empty, and where the nearest curated spots are. */
export function spotsElsewhereText(townName: string, elsewhere: { name: string; distance_mi: number }): string {
  return `No curated spots near ${townName} yet, so there is nothing to rank here. The nearest town with spots is ${elsewhere.name}, ${Math.round(elsewhere.distance_mi)} mi away.`;
}

export type { Tone } from '../../frame/tones';
export { runTone } from '../../frame/tones';
export function verdict(rating: number): { text: string; level: Level } {
  if (rating >= 4) return { text: 'Prime strike', level: 'high' };
  if (rating === 3) return { text: 'Fair window', level: 'medium' };
  return { text: 'Hold off', level: 'low' };
}

export function stormBanner(storm: StormStatus | undefined): { label: string; critical: boolean } | null {
  if (!storm || !storm.active) return null;
  const warnings = storm.nws_warnings ?? [];
  if (warnings.some((w) => w.toLowerCase().includes('tornado'))) return { label: 'Tornado warning', critical: true };
  if (warnings.length > 0) return { label: 'Storm warning', critical: false };
  return { label: 'Storm cell approaching', critical: false };
}

export interface LicenceEntry {
  status: string;
  line: string;
}

/** The licence banner from the expiring list (soonest first); nothing for an empty list. */
export function licenceBanner(entries: readonly LicenceEntry[]): { label: string; text: string; expired: boolean } | null {
  const first = entries[0];
  if (!first) return null;
  const expired = first.status === 'expired';
  return {
    label: expired ? 'License expired' : 'License expiring',
    text: entries.map((e) => e.line).join(' '),
    expired,
  };
}

/** The open solunar period as the hero words it. */
export function feedingNow(open: { kind: string; end: string } | null | undefined, zone: string): string | null {
  if (!open) return null;
  return `Feeding now (${open.kind}) until ${timeText(open.end, zone)}`;
}

export function signedDelta(delta: number): string {
  return `${delta > 0 ? '+' : ''}${delta.toFixed(1)}°F`;
}

export interface TileLine {
  text: string;
  tone: Tone;
}

export function waterTile(read: Pick<DashboardRead, 'conditions' | 'waterTrend' | 'observed'>): {
  value: string;
  lines: TileLine[];
} {
  const lines: TileLine[] = [];
  const trend = read.waterTrend;
  if (trend && trend.trend !== 'steady') {
    lines.push({ text: `${trend.trend} ${signedDelta(trend.deltaF)}`, tone: trend.trend === 'warming' ? 'accent' : 'plain' });
  }
  const gauge = read.observed?.temp;
  if (gauge) {
    lines.push({
      text: `measured ${gauge.temp_f.toFixed(1)}°F at ${gauge.station}, ${gauge.distance_mi.toFixed(0)} mi`,
      tone: 'plain',
    });
  }
  const satellite = read.observed?.satellite;
  if (satellite) lines.push({ text: `satellite ${satellite.temp_f.toFixed(1)}°F, ${satellite.cell_km} km cell`, tone: 'plain' });
  return { value: `${Math.round(read.conditions.water_temp_f)}°F`, lines };
}

export function tideTile(
  snapshot: Snapshot,
  current: CurrentReading,
  observed: Observed,
  rangeClass: string | null | undefined,
): { value: string; sub: string } {
  let value = 'n/a';
  const state = current.state;
  if (state && state.direction) {
    value = state.direction === 'slack' ? 'slack' : `${state.direction} ${state.speed_kt.toFixed(1)} kt`;
  } else if (snapshot.tide?.phase) {
    value = snapshot.tide.phase;
  }
  const parts: string[] = [];
  if (current.nextText) parts.push(current.nextText);
  else if (snapshot.tide_movement && snapshot.tide_movement.label !== 'slack') parts.push(snapshot.tide_movement.label);
  const level = observed?.level;
  if (level && level.read.cls !== 'on-table') parts.push(`${level.read.line} at ${level.station}`);
  if (snapshot.tide_range_ft !== undefined && snapshot.tide_range_ft !== null) {
    parts.push(`${snapshot.tide_range_ft.toFixed(1)} ft${rangeClass ? ` ${rangeClass}` : ''}`);
  }
  return { value, sub: parts.join(' · ') };
}

export function moonName(phase: string): string {
  return phase.replace(/-/g, ' ');
}

export function baroTile(trend: string): { value: string; note: TileLine | null } {
  if (trend === 'falling') return { value: trend, note: { text: 'feeding window', tone: 'accent' } };
  if (trend === 'rising') return { value: trend, note: { text: 'tougher bite', tone: 'plain' } };
  return { value: trend, note: null };
}

export function windText(snapshot: Pick<Snapshot, 'wind_dir' | 'wind_mph'>): string {
  if (!snapshot.wind_dir) return 'n/a';
  const dir = snapshot.wind_dir.toUpperCase();
  return snapshot.wind_mph === undefined || snapshot.wind_mph === null
    ? dir
    : `${dir} ${Math.round(snapshot.wind_mph)} mph`;
}

// Only a real sampling result may read "Clear": no status, or one taken from a built-in sample,
// is no reading at all.
export function redTide(status: string | null | undefined, sampled = false): { text: string; tone: Tone } {
  if (!status || sampled) return { text: 'no reading', tone: 'warning' };
  if (status === 'none') return { text: 'Clear', tone: 'plain' };
  if (status === 'medium' || status === 'high') return { text: status, tone: 'danger' };
  if (status === 'low') return { text: status, tone: 'warning' };
  return { text: status, tone: 'plain' };
}

export function seasText(seas: DashboardRead['seas']): string | null {
  if (!seas || seas.wave_height_ft === undefined || seas.wave_height_ft === null) return null;
  const period = seas.wave_period_s;
  return `${seas.wave_height_ft.toFixed(1)} ft${period !== undefined && period !== null ? ` @ ${Math.round(period)}s` : ''}`;
}

export function scoreLevel(score: number): Level {
  return score >= 4 ? 'high' : score === 3 ? 'medium' : 'low';
}

export function riverBadge(cls: string): { text: string; level: Level } {
  const level: Level = cls === 'flood' ? 'low' : cls === 'high' ? 'medium' : 'high';
  return { text: cls.replace(/-/g, ' '), level };
}

/** Day chips: "Today", "Tomorrow", then the short weekday of each further day ahead. */
export function dayChips(ahead: readonly { date: string }[], zone: string): string[] {
  return ['Today', ...ahead.map((d, i) => (i === 0 ? 'Tomorrow' : weekdayShort(d.date, zone)))];
}

export function windowsForDay(read: Pick<DashboardRead, 'windows' | 'windowsAhead'>, day: number): FeedingWindow[] {
  if (day === 0) return read.windows;
  return read.windowsAhead[day - 1]?.windows ?? [];
}

export interface ListedWindow {
  window: FeedingWindow;
  past: boolean;
}

/** The windows by start time, each marked past once it has ended. */
export function windowsInOrder(windows: readonly FeedingWindow[], nowMs: number): ListedWindow[] {
  return [...windows]
    .sort((a, b) => Date.parse(a.start) - Date.parse(b.start))
    .map((window) => ({ window, past: Date.parse(window.end) <= nowMs }));
}

/** The reason under the list: the best window's (the read's first) that is still to come, else the best's. */
export function windowsReason(windows: readonly FeedingWindow[], nowMs: number): string | null {
  const ahead = windows.find((w) => Date.parse(w.end) > nowMs);
  return (ahead ?? windows[0])?.reason ?? null;
}

export function windowsTitle(day: number): string {
  return day === 0 ? 'Best windows today' : 'Best windows ahead';
}

export function windowLevel(kind: string): Level {
  return kind === 'major' ? 'high' : 'medium';
}

export function sightLine(snapshot: Snapshot, zone: string): string | null {
  const w = snapshot.sight_fishing_window;
  if (!w) return null;
  const score = snapshot.sight_fishing_score;
  return `Sight-fishing light ${timeText(w.start, zone)} – ${timeText(w.end, zone)}${
    score !== undefined && score !== null ? ` · ${score}/5` : ''
  }`;
}

/** "Next: High at 4:23 PM (in 2h 5m)" for the first extreme after now, with its day when not today. */
export function nextExtremeText(tides: readonly TideExtreme[], nowMs: number, zone: string): string | null {
  const next = [...tides].sort((a, b) => Date.parse(a.time) - Date.parse(b.time)).find((t) => Date.parse(t.time) > nowMs);
  if (!next) return null;
  const minutes = Math.round((Date.parse(next.time) - nowMs) / 60000);
  const h = Math.floor(minutes / 60);
  const m = minutes % 60;
  const until = h > 0 ? `${h}h ${m}m` : `${m}m`;
  return `Next: ${next.type === 'H' ? 'High' : 'Low'} at ${timeWithDay(next.time, nowMs, zone)} (in ${until})`;
}

/** The legend's extremes: those inside the chart's span (all of them when there is no chart). */
export function chartExtremes(
  tides: readonly TideExtreme[],
  curve: { startsAt: string; endsAt: string } | null | undefined,
): TideExtreme[] {
  if (!curve) return [...tides];
  const from = Date.parse(curve.startsAt);
  const to = Date.parse(curve.endsAt);
  return tides.filter((t) => {
    const at = Date.parse(t.time);
    return at >= from && at <= to;
  });
}

/** A spawning species' name: hyphens as spaces, first letter capital. */
export function spawnName(species: string): string {
  const words = species.replace(/-/g, ' ');
  return words.charAt(0).toUpperCase() + words.slice(1);
}

export function spawnBadge(phase: string): { text: string; level: Level } {
  if (phase === 'peak') return { text: 'Peak', level: 'high' };
  if (phase === 'active') return { text: 'Active', level: 'medium' };
  return { text: 'Staging', level: 'low' };
}

export function tryLine(baits: readonly string[]): string {
  return baits.length === 0 ? 'Try: live bait' : `Try: ${baits.join(', ')}`;
}

/** A trophy row's text: the regime line, then the best shot (highest rank, earliest on a tie). */
export function trophyLine(read: TrophyRead, zone: string): string {
  let best: TrophyRead['windows'][number] | undefined;
  for (const w of read.windows) if (!best || w.rank > best.rank) best = w;
  if (!best) return read.regimeLine;
  return `${read.regimeLine} Best shot: ${best.name}, ${timeText(best.start, zone)} to ${timeText(best.end, zone)}.`;
}

export function flowKeyText(station: { name: string; distance_mi: number }): string {
  return `${station.name}, ${station.distance_mi.toFixed(1)} mi`;
}

export const LIGHT_LABELS = [
  ['firstLight', 'first light'],
  ['sunrise', 'sunrise'],
  ['sunset', 'sunset'],
  ['lastLight', 'last light'],
] as const;

export function lightTime(at: string | null | undefined, zone: string): string {
  return at ? timeText(at, zone) : '-';
}

export const SPLASH_LINES = [
  'Acquiring conditions...',
  'Reading the tide...',
  'Scoring the windows...',
  'Marking targets...',
  'Locking on...',
] as const;

/** The splash tag line after `elapsedMs`: one step every 800 ms, staying on the last. */
export function splashLine(elapsedMs: number): string {
  const step = Math.max(0, Math.floor(elapsedMs / 800));
  return SPLASH_LINES[Math.min(step, SPLASH_LINES.length - 1)]!;
}

export const DISCLAIMER = (regulatorSite: string) =>
  `Regulations shown are a convenience copy and may be out of date. You are responsible for compliance; verify current rules at ${regulatorSite} before keeping any fish. Conditions and safety aids can be delayed or wrong.`;

type SampleMarks = {
  sample?: boolean | null;
  sampledParts?: readonly string[] | null;
  conditions?: { sample?: boolean | null; sampledFields?: readonly string[] | null };
};

/** Whether any part of a read came from a built-in sample: the read's own mark, or its snapshot's. */
export function isSampled(read: SampleMarks): boolean {
  return read.sample === true || read.conditions?.sample === true;
}

/** Whether a sampled read's red tide is a sample. The snapshot names its sampled fields; a snapshot
 * that says it holds no sampled value has a real reading; when that is unknown, any sample counts, so
 * a sample is never read as an all-clear. */
export function redTideSampled(read: SampleMarks): boolean {
  if (!isSampled(read)) return false;
  const snapshot = read.conditions;
  if (snapshot?.sample === false) return false;
  const fields = snapshot?.sampledFields;
  return fields ? fields.includes('red_tide_status') : true;
}

/** What the screen says when the first read of a town failed. */
export function noReadText(townName: string, offline: boolean): string {
  return offline
    ? `No conditions for ${townName} yet: this device is offline and has not opened ${townName} before. Pick a town you have opened, or reconnect; Tarrowind keeps trying.`
    : `Conditions for ${townName} could not be loaded. Tarrowind keeps trying; you can pick another town meanwhile.`;
}
