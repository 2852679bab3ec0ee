// The Today read as the engine sends it (GET /engine/read/dashboard). Optional members are the ones
// the engine leaves out or sends as null when it has nothing to say.

export interface Period {
  start: string;
  end: string;
}

export interface Solunar {
  moon_phase: string;
  illumination_pct: number;
  rating: number;
  major_periods: Period[];
  minor_periods: Period[];
}

export interface StormStatus {
  active: boolean;
  nws_warnings: string[];
  recommendation: string;
  nearest_cell?: { distance_mi: number; bearing_deg: number; speed_mph: number; eta_min: number };
}

export interface Snapshot {
  spot_id: string;
  fetched_at: string;
  water_temp_f: number;
  wind_mph?: number;
  wind_dir?: string;
  baro_trend: string;
  solunar: Solunar;
  tide?: { height_ft: number; phase: string };
  tide_range_ft?: number;
  tide_movement?: { strength: number; label: string; direction: string };
  red_tide_status?: string;
  sight_fishing_score?: number;
  sight_fishing_window?: { start: string; peak: string; end: string };
  storm_status?: StormStatus;
  sample?: boolean;
}

export interface Target {
  species: string;
  confidence: 'high' | 'medium' | 'low';
  score?: number;
  rationale: string;
  suggested_baits: string[];
  where_to_look: string;
}

export interface Briefing {
  headline: string;
  conditions_summary: string;
  top_targets: Target[];
  alerts: string[];
  regulations_note?: string | null;
}

export interface CurvePoint {
  time: string;
  height_ft: number;
}

export interface TideCurve {
  curve: CurvePoint[];
  min: number;
  max: number;
  nowFrac?: number | null;
  now?: { height_ft: number; phase: string } | null;
  startsAt: string;
  endsAt: string;
}

export interface TideExtreme {
  time: string;
  height_ft?: number;
  type: 'H' | 'L';
}

export interface FeedingWindow {
  kind: string;
  start: string;
  end: string;
  score: number;
  reason: string;
}

export interface CurrentReading {
  station?: { id: string; name: string; distance_mi: number } | null;
  state?: { speed_kt: number; direction: string; label: string } | null;
  next?: { type: string; at: string; minutes: number } | null;
  // The wording of the next event ("slack water in 45 min"), when the engine sends it.
  nextText?: string | null;
}

export interface FlowLane {
  runs: { from: number; to: number; direction: string; peak_kt: number }[];
  slacks: { at: number; time: string }[];
}

export interface TrophyWindow {
  start: string;
  end: string;
  name: string;
  score: number;
  rank: number;
}

export interface TrophyRead {
  score: number;
  regimeLine: string;
  windows: TrophyWindow[];
}

export interface RiverRead {
  river: string;
  name: string;
  read: { cls: string; line: string; note: string };
}

export interface TopSpot {
  id: string;
  name: string;
  score: number;
  species: string;
  reason: string;
}

export interface Observed {
  level?: { station: string; read: { cls: string; line: string } } | null;
  temp?: { station: string; distance_mi: number; temp_f: number } | null;
  satellite?: { temp_f: number; cell_km: number } | null;
}

export interface RunCall {
  level: 'good' | 'marginal' | 'rough';
  label: string;
  note: string;
}

export interface Spawning {
  species: string;
  phase: 'peak' | 'active' | 'staging';
  reason: string;
}

export interface DashboardRead {
  // Set when any part of the read came from a built-in sample, with the names of those parts.
  sample?: boolean;
  sampledParts?: string[];
  conditions: Snapshot;
  briefing: Briefing;
  tideCurve?: TideCurve | null;
  tides: TideExtreme[];
  bite: { species: string; score: number }[];
  windows: FeedingWindow[];
  windowsAhead: { date: string; windows: FeedingWindow[] }[];
  observed: Observed;
  rivers: RiverRead[];
  gatorToday?: TrophyRead | null;
  gatorTomorrow?: TrophyRead | null;
  topSpots: TopSpot[];
  sun: { firstLight?: string | null; sunrise?: string | null; sunset?: string | null; lastLight?: string | null };
  seas?: { wave_height_ft?: number | null; wave_period_s?: number | null } | null;
  waterTrend?: { trend: string; deltaF: number } | null;
  current: CurrentReading;
  flowLane?: FlowLane | null;
  speciesWindows: Record<string, { direction: string; start: string; end: string }>;
  forage: { ref: string; name: string; where: string; note: string; peaking: boolean }[];
  aiFacts: Record<string, unknown>;
  aiSignature: string;
  // Members the screen shows when the engine sends them: the open solunar period at the read's
  // moment, the tide range class, the boat run call, the town's spawning species and its tide station.
  solunarNow?: { kind: string; end: string } | null;
  rangeClass?: string | null;
  run?: RunCall | null;
  spawning?: Spawning[] | null;
  // `note` when the station reads other water than the town's (an ocean pier for a lagoon town).
  tideStation?: { id: string; name: string; note?: string } | null;
  // The hero's verdict on the day, judged from the windows, run call and storms shown below it.
  verdict?: { level: 'go' | 'fair' | 'hold'; label: string; reason: string; window?: FeedingWindow } | null;
  // For a town with no curated spots: the nearest town that has some.
  spotsElsewhere?: { slug: string; name: string; distance_mi: number } | null;
  // Display names of the species refs the read mentions.
  speciesNames?: Record<string, string>;
}
