// Slack, maximum-flood and maximum-ebb events of a reference current station computed by the
// independent predictor from our own station file: the predictor's turning points of the
// along-axis velocity give the strength events, and each sign change between them is narrowed
// by bisection to the slack. No engine code lives here.

import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { constituents as knownConstituents, createTidePredictor } from "@neaps/tide-predictor";
import { FIXED_OPTIONS, PREDICTOR } from "./reference-predictor.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
export const CURRENT_STATIONS_FILE = join(HERE, "..", "..", "data", "stations", "current-stations.json");

// Tampa Bay Entrance (the reference of the Sarasota passes), Miami Harbor Entrance, Moser Channel
// in the Keys and Redfish Point in St. Andrew Bay: one reference per stretch of coast.
export const REFERENCE_CURRENT_IDS = ["ACT8411", "MIH0901", "FLK1324", "SAB0806"];

const SLACK_RESOLUTION_MS = 1000;

export function loadCurrentReferences(stationsFile = CURRENT_STATIONS_FILE) {
  const { stations } = JSON.parse(readFileSync(stationsFile, "utf8"));
  return REFERENCE_CURRENT_IDS.map((id) => {
    const station = stations.find((s) => s.id === id);
    if (!station || station.type !== "reference") throw new Error(`no reference current station ${id}`);
    const unknown = station.constituents.filter(([name]) => !(name in knownConstituents));
    if (unknown.length > 0) {
      throw new Error(`${id}: constituents unknown to ${PREDICTOR}: ${unknown.map(([name]) => name)}`);
    }
    return {
      id,
      name: station.name,
      mean_flow_kt: station.mean_flow_kt ?? 0,
      constituents: station.constituents.map(([name, amplitude, phase]) => ({ name, amplitude, phase })),
    };
  });
}

// One timeline point at the instant itself: the single-time call rounds to its default grid.
function velocityAt(predictor, ms) {
  const span = { start: new Date(ms), end: new Date(ms + 1000), timeFidelity: 1 };
  return predictor.getTimelinePrediction(span)[0].level;
}

// The instant in (a, b) where the velocity changes sign, to SLACK_RESOLUTION_MS.
function slackBetween(predictor, a, b) {
  let lo = a;
  let hi = b;
  const loSign = Math.sign(velocityAt(predictor, lo));
  while (hi - lo > SLACK_RESOLUTION_MS) {
    const mid = (lo + hi) / 2;
    if (Math.sign(velocityAt(predictor, mid)) === loSign) lo = mid;
    else hi = mid;
  }
  return (lo + hi) / 2;
}

// Events in [start, end): every sign change is a slack; a maximum above zero is a flood and a
// minimum below zero an ebb (a dip that stays on one side of zero is not an event).
export function currentEventRecords(station, start, end) {
  const predictor = createTidePredictor(station.constituents, {
    ...FIXED_OPTIONS,
    offset: station.mean_flow_kt,
  });
  const turning = predictor.getExtremesPrediction({ start, end });
  const events = [];
  const points = [
    { ms: start.getTime(), level: velocityAt(predictor, start.getTime()) },
    ...turning.map((e) => ({ ms: e.time.getTime(), level: e.level, high: e.high })),
    { ms: end.getTime(), level: velocityAt(predictor, end.getTime()) },
  ];
  for (let i = 0; i < points.length; i++) {
    const p = points[i];
    if (p.high === true && p.level > 0) events.push({ ms: p.ms, type: "flood", v: p.level });
    if (p.high === false && p.level < 0) events.push({ ms: p.ms, type: "ebb", v: p.level });
    const next = points[i + 1];
    if (next && Math.sign(p.level) !== Math.sign(next.level) && p.level !== 0) {
      events.push({ ms: slackBetween(predictor, p.ms, next.ms), type: "slack", v: 0 });
    }
  }
  events.sort((a, b) => a.ms - b.ms);
  return events
    .filter((e) => e.ms >= start.getTime() && e.ms < end.getTime())
    .map((e) => ({
      time: new Date(Math.round(e.ms / 1000) * 1000).toISOString().replace(".000Z", "Z"),
      type: e.type,
      velocity_kt: Number(e.v.toFixed(3)),
    }));
}
