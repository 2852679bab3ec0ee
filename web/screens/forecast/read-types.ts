// The `forecast` and `planner` reads as the Forecast and Planner screens use them.
export interface RunCall {
  level: string;
  label: string;
  note: string;
}

export interface ForecastDay {
  date: string;
  weather_code: number;
  temp_max_f: number;
  temp_min_f: number;
  wind_max_mph: number;
  wave_max_ft?: number;
  precip_pct: number;
  run: RunCall;
}

export interface BiteHour {
  time: string;
  score: number;
  tide_height_ft: number;
  tide_phase: string;
  wind_dir: string;
  wind_mph: number;
  solunar: string;
}

export interface BiteWindow {
  start: string;
  end: string;
  peakScore: number;
}

export interface PatternSig {
  tide?: string;
  solunar?: string;
  wind_band?: string;
  baro?: string;
}

export interface ForecastRead {
  daily: ForecastDay[];
  timeline: BiteHour[];
  windows: BiteWindow[];
  patternSig?: PatternSig;
  patternWindows: BiteWindow[];
  currentTurnsByDate: Record<string, { type: string; time: string }[]>;
  currentStationName?: string;
  sample?: boolean;
}

export interface PlanWindow {
  start: string;
  end: string;
  score: number;
  label: string;
  notes: string[];
}

export interface Dissection {
  water: string | null;
  setup: string | null;
  approach: string | null;
  depth: string | null;
  habitat: string | null;
  fish: string | null;
}

export interface DayPlan {
  date: string;
  spotId: string;
  spotName: string;
  window: PlanWindow;
  also: { spotId: string; spotName: string; window: PlanWindow }[];
  dissection?: Dissection;
}

export interface WeekPlan {
  days: number;
  byDay: DayPlan[];
  sample?: boolean;
}
