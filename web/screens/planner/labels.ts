// The Planner's own wording and its picks from the reads, per tide-week day.
import { localDateKey, timeText } from '../../frame/format';
import type { BiteWindow, ForecastDay, ForecastRead } from '../forecast/read-types';

export const LOADING = 'Building the plan...';
export const NO_TIDES_TITLE = 'No tide data for this town yet';
export const NO_TIDES = 'Pick a coastal town with a nearby NOAA station to plan the week.';
export const NO_WEATHER = 'Weather forecast does not reach this day yet; tide and solunar still hold.';
export const DISCLAIMER =
  'Weather from Open-Meteo (free, keyless); tide from NOAA (bundled); solunar computed. Forecasts can be wrong; verify on the water.';

export function intro(townName: string): string {
  return `The week ahead for ${townName}: feeding windows, tides, weather, and the run call, day by day.`;
}

/** The forecast windows that start on the local date, at most two. */
export function dayWindows(windows: readonly BiteWindow[], date: string, zone: string): BiteWindow[] {
  return windows.filter((w) => localDateKey(w.start, zone) === date).slice(0, 2);
}

const TURN_LABELS: Record<string, string> = { slack: 'Slack', flood: 'Flood peak', ebb: 'Ebb peak' };

export function currentTurns(read: Pick<ForecastRead, 'currentTurnsByDate'>, date: string, zone: string) {
  return (read.currentTurnsByDate[date] ?? []).map((t) => ({
    label: TURN_LABELS[t.type] ?? t.type,
    time: timeText(t.time, zone),
  }));
}

export function dayWeather(daily: readonly ForecastDay[], date: string): ForecastDay | undefined {
  return daily.find((d) => d.date === date);
}

export function wavesText(d: ForecastDay): string {
  return d.wave_max_ft !== undefined && d.wave_max_ft !== null ? d.wave_max_ft.toFixed(1) : '-';
}
