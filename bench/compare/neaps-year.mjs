// Times @neaps/tide-predictor computing one year (2026) of highs and lows at each of our four
// reference tide stations, for side-by-side comparison with the engine's predictor. Not a test.
//
// Needs the reference predictor installed once: cd tools/tide-fixture && npm ci
// It imports that folder's reference-predictor.mjs, which resolves the package from
// tools/tide-fixture/node_modules and passes exactly the options the fixture was made with.
//
//   node bench/compare/neaps-year.mjs [--repeat N]   one JSON line: median ms per station-year
//   node bench/compare/neaps-year.mjs --check        one JSON line: extremes per station-year
//
// A timed run is: make the predictor, then getExtremesPrediction over the year. Each station is
// run once to warm up, then N times (default 15); ms_per_station_year is the median of those N,
// total_ms the sum of the four medians.

import { performance } from "node:perf_hooks";
import {
  PREDICTOR,
  loadReferenceStations,
  rawExtremes,
} from "../../tools/tide-fixture/reference-predictor.mjs";

const START = new Date("2026-01-01T00:00:00Z");
const END = new Date("2027-01-01T00:00:00Z");

function parseArgs(argv) {
  const args = { check: false, repeat: 15 };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--check") args.check = true;
    else if (argv[i] === "--repeat") args.repeat = Number(argv[++i]);
    else throw new Error(`unknown argument ${argv[i]}; use --check or --repeat N`);
  }
  if (!Number.isInteger(args.repeat) || args.repeat < 1) throw new Error("--repeat wants N >= 1");
  return args;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const round3 = (x) => Number(x.toFixed(3));

function timeStationYear(station, repeat) {
  rawExtremes(station, START, END);  // warm-up
  const runs = [];
  for (let i = 0; i < repeat; i++) {
    const t0 = performance.now();
    rawExtremes(station, START, END);
    runs.push(performance.now() - t0);
  }
  return median(runs);
}

// Counts of highs and lows, plus what the package's default filter of small extremes would leave
// (our options keep every turning point), so either way of counting can be compared.
function countYear(station) {
  const all = rawExtremes(station, START, END);
  const filtered = rawExtremes(station, START, END, { nodeCorrections: "schureman" });
  return {
    total: all.length,
    H: all.filter((e) => e.high).length,
    L: all.filter((e) => e.low).length,
    with_default_prominence_filter: filtered.length,
  };
}

const args = parseArgs(process.argv.slice(2));
const stations = loadReferenceStations();
const year = { start: "2026-01-01T00:00:00Z", end: "2027-01-01T00:00:00Z" };

if (args.check) {
  const counts = Object.fromEntries(stations.map((s) => [s.id, countYear(s)]));
  console.log(JSON.stringify({ predictor: PREDICTOR, window: year, extremes_per_station_year: counts }));
} else {
  const perStation = {};
  for (const station of stations) perStation[station.id] = round3(timeStationYear(station, args.repeat));
  const total = Object.values(perStation).reduce((a, b) => a + b, 0);
  console.log(JSON.stringify({
    predictor: PREDICTOR,
    ms_per_station_year: perStation,
    total_ms: round3(total),
  }));
}
