// Writes tests/fixtures/reference_extremes.json: the highs and lows an independent predictor
// gives for our four reference tide stations over October 2026, for the engine's tests to compare
// against. A by-hand tool (npm ci && node make-fixture.mjs); nothing reads it at run time.

import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  FIXED_OPTIONS,
  PREDICTOR,
  extremeRecords,
  loadReferenceStations,
} from "./reference-predictor.mjs";
import { writeFixture } from "./fixture-file.mjs";

const GENERATED_BY = "tools/tide-fixture/make-fixture.mjs";
const OUT_FILE = join(
  dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "fixtures", "reference_extremes.json");
const WINDOW = { start: "2026-10-01T00:00:00Z", end: "2026-11-01T00:00:00Z" };

function checkAlternates(id, records) {
  for (let i = 1; i < records.length; i++) {
    if (records[i].type === records[i - 1].type) {
      throw new Error(`${id}: two ${records[i].type} in a row at ${records[i].time}`);
    }
  }
}

const stations = loadReferenceStations();
const start = new Date(WINDOW.start);
const end = new Date(WINDOW.end);

const doc = {
  generated_by: GENERATED_BY,
  predictor: PREDICTOR,
  options: {
    ...FIXED_OPTIONS,
    offset: Object.fromEntries(stations.map((s) => [s.id, s.offset_ft])),
  },
  inputs: {
    stations_file: "data/stations/tide-stations.json",
    constituents:
      "every entry of the station, as {name, amplitude: amplitude_ft, phase: phase_deg}; " +
      "no speed given, the predictor takes its own by name",
    offset: "per station, msl_ft - mllw_ft (4 decimals): heights are feet above MLLW",
    extremes: "getExtremesPrediction({start, end}) with the window below",
    rounding: "time to the nearest whole second (UTC), height_ft to 3 decimals",
  },
  window: WINDOW,
  stations: {},
};
for (const station of stations) {
  const records = extremeRecords(station, start, end);
  checkAlternates(station.id, records);
  doc.stations[station.id] = records;
  console.log(`${station.id} ${station.name}: ${records.length} extremes, offset ${station.offset_ft} ft`);
}

writeFixture(OUT_FILE, doc);
