// Writes tests/fixtures/reference_current_events.json: the slack, maximum-flood and maximum-ebb
// events an independent predictor gives for four reference current stations over October 2026,
// for the engine's tests to compare against. A by-hand tool (npm ci && node
// make-current-fixture.mjs); nothing reads it at run time.

import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { FIXED_OPTIONS, PREDICTOR } from "./reference-predictor.mjs";
import { currentEventRecords, loadCurrentReferences } from "./current-events.mjs";
import { writeFixture } from "./fixture-file.mjs";

const GENERATED_BY = "tools/tide-fixture/make-current-fixture.mjs";
const OUT_FILE = join(
  dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "fixtures", "reference_current_events.json");
const WINDOW = { start: "2026-10-01T00:00:00Z", end: "2026-11-01T00:00:00Z" };

// A run of flood or ebb lies between two slacks; a second maximum of the same run is allowed.
function checkSlacksSeparateRuns(id, records) {
  let previousRun = null;
  for (const r of records) {
    if (r.type === "slack") {
      previousRun = null;
      continue;
    }
    if (previousRun && previousRun !== r.type) throw new Error(`${id}: ${r.type} without a slack at ${r.time}`);
    previousRun = r.type;
  }
}

const stations = loadCurrentReferences();
const start = new Date(WINDOW.start);
const end = new Date(WINDOW.end);

const doc = {
  generated_by: GENERATED_BY,
  predictor: PREDICTOR,
  options: {
    ...FIXED_OPTIONS,
    offset: Object.fromEntries(stations.map((s) => [s.id, s.mean_flow_kt])),
  },
  inputs: {
    stations_file: "data/stations/current-stations.json",
    constituents:
      "every entry of the station, as {name, amplitude: amplitude_kt, phase: phase_deg}; " +
      "no speed given, the predictor takes its own by name",
    offset: "per station, mean_flow_kt: velocities are knots along the flood axis, flood positive",
    events:
      "flood: each maximum of getExtremesPrediction above 0; ebb: each minimum below 0; " +
      "slack: each sign change of the velocity, narrowed by bisection on 1-second timelines",
    rounding: "time to the nearest whole second (UTC), velocity_kt to 3 decimals",
  },
  window: WINDOW,
  stations: {},
};
for (const station of stations) {
  const records = currentEventRecords(station, start, end);
  checkSlacksSeparateRuns(station.id, records);
  doc.stations[station.id] = records;
  console.log(`${station.id} ${station.name}: ${records.length} events, mean flow ${station.mean_flow_kt} kt`);
}

writeFixture(OUT_FILE, doc);
