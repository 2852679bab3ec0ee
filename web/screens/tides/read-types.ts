// The `tides` read as this screen uses it.
export interface TideExtreme {
  time: string;
  height_ft: number;
  type: string;
}

export interface TideWeekDay {
  date: string;
  extrema: TideExtreme[];
  rangeFt: number;
  strength: string;
  moonPhase: string;
  illuminationPct: number;
  solunarRating: number;
}

export interface Period {
  start: string;
  end: string;
}

export interface TideDay {
  date: string;
  dayStart: string;
  dayEnd: string;
  extrema: TideExtreme[];
  curve: { time: string; height_ft: number }[];
  min: number;
  max: number;
  rangeFt: number;
  strength: string;
  nowFrac: number | null;
  now: { height_ft: number; rising: boolean } | null;
  sun: { firstLight?: string; sunrise?: string; sunset?: string; lastLight?: string };
  moon: {
    phase: string;
    illuminationPct: number;
    rating: number;
    moonrise?: string | null;
    moonset?: string | null;
    majorPeriods: Period[];
    minorPeriods: Period[];
  };
}

export interface FlowLane {
  runs: { from: number; to: number; direction: string; peak_kt: number }[];
  slacks: { at: number; time: string }[];
  peaks: { at: number; time: string; direction: string; speed_kt: number }[];
}

export interface TidesRead {
  week: TideWeekDay[];
  weekCurves: number[][];
  currents: { station?: { id: string; name: string; distance_mi: number }; extrema: unknown[] };
  day?: TideDay;
  dayFlow: FlowLane;
  tideStationName?: string;
  sample?: boolean;
}
