// The independent reference predictor the engine's tide extremes are checked and timed against:
// @neaps/tide-predictor run as a black box on our own station file. Shared by make-fixture.mjs
// and bench/compare/neaps-year.mjs so both pass the same options; no engine code lives here.

import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { constituents as knownConstituents, createTidePredictor } from "@neaps/tide-predictor";

const HERE = dirname(fileURLToPath(import.meta.url));
const PACKAGE = "@neaps/tide-predictor";
const PINNED_VERSION = "0.11.0";
export const PREDICTOR = `${PACKAGE}@${PINNED_VERSION}`;
export const STATIONS_FILE = join(HERE, "..", "..", "data", "stations", "tide-stations.json");

// Pensacola, Port Manatee, Mayport (Bar Pilot Dock), Key West: one station per coast and tide type.
export const REFERENCE_STATION_IDS = ["8729840", "8726384", "8720218", "8724580"];

// Options given to createTidePredictor besides the per-station offset:
// - nodeCorrections "schureman": the package defaults to "iho"; the engine uses Schureman's f and u.
// - prominenceThreshold 0: keep every turning point of the curve. The package's default filter
//   drops some small highs and lows on mixed-tide days (none in October 2026 at these stations,
//   a few over the year at Pensacola and Port Manatee) and can leave two lows in a row.
export const FIXED_OPTIONS = Object.freeze({ nodeCorrections: "schureman", prominenceThreshold: 0 });

function checkInstalledVersion() {
  const manifest = join(HERE, "node_modules", "@neaps", "tide-predictor", "package.json");
  const { version } = JSON.parse(readFileSync(manifest, "utf8"));
  if (version !== PINNED_VERSION) {
    throw new Error(`${PACKAGE} ${version} is installed, ${PINNED_VERSION} expected; run npm ci`);
  }
}

// The four reference stations from our station file, in REFERENCE_STATION_IDS order, each with
// the offset that lifts the harmonic sum (about MSL) to feet above MLLW.
export function loadReferenceStations(stationsFile = STATIONS_FILE) {
  checkInstalledVersion();
  const { stations } = JSON.parse(readFileSync(stationsFile, "utf8"));
  return REFERENCE_STATION_IDS.map((id) => {
    const station = stations.find((s) => s.id === id);
    if (!station || station.type !== "reference") throw new Error(`no reference station ${id}`);
    // The predictor skips names it does not know without a word; stop instead.
    // The station file holds [name, amplitude_ft, phase_deg] triples.
    const unknown = station.constituents.filter(([name]) => !(name in knownConstituents));
    if (unknown.length > 0) {
      throw new Error(`${id}: constituents unknown to ${PREDICTOR}: ${unknown.map(([name]) => name)}`);
    }
    const { msl_ft, mllw_ft } = station.datums;
    return {
      id,
      name: station.name,
      offset_ft: Number((msl_ft - mllw_ft).toFixed(4)),  // datums carry 4 decimals
      constituents: station.constituents.map(([name, amplitude, phase]) => ({
        name,
        amplitude,
        phase,
      })),
    };
  });
}

export function predictorOptions(station, fixedOptions = FIXED_OPTIONS) {
  return { ...fixedOptions, offset: station.offset_ft };
}

// The predictor's highs and lows from start to end, as it returns them (Date times, levels in
// feet above MLLW).
export function rawExtremes(station, start, end, fixedOptions = FIXED_OPTIONS) {
  const predictor = createTidePredictor(station.constituents, predictorOptions(station, fixedOptions));
  return predictor.getExtremesPrediction({ start, end });
}

// The same extremes in the engine's record form: time to the nearest whole second,
// height_ft to 3 decimals, type "H" or "L".
export function extremeRecords(station, start, end) {
  return rawExtremes(station, start, end).map((e) => ({
    time: new Date(Math.round(e.time.getTime() / 1000) * 1000).toISOString().replace(".000Z", "Z"),
    height_ft: Number(e.level.toFixed(3)),
    type: e.high ? "H" : "L",
  }));
}
