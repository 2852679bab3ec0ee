// Writes data/stations/tide-stations.json and current-stations.json: the NOAA tide and current
// stations around Florida with the harmonic constants and offsets the engine's predictor needs.
// A by-hand tool: it reads @neaps/tide-database through its station reader and nothing else;
// nothing in the program reads the package at run time.

import { createRequire } from "node:module";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { allStations } from "@neaps/tide-database";
import { localTimePhaseShifts } from "./phase-check.mjs";

const PACKAGE = "@neaps/tide-database";
const PINNED_VERSION = "0.10.20260924";
const GENERATED_BY = "tools/extract-stations/extract-stations.mjs";
const OUT_DIR = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "data", "stations");

const NOAA = "US National Oceanic and Atmospheric Administration";
const FEET_PER_METRE = 1 / 0.3048;

// Tide stations: NOAA's state as published ("FL"). A station without a state is taken when it
// lies in this box, which reaches a little into Georgia and Alabama; the state decides whenever
// there is one.
const FLORIDA_BOX = { south: 24.3, north: 31.1, west: -87.7, east: -79.8 };
// Current stations: from the Dry Tortugas and Key West to the Georgia coast, and from Pensacola
// Bay (Florida's western edge is the Perdido River, 87.6 W) to the Atlantic inlets.
const CURRENT_BOX = { south: 24.5, north: 31.2, west: -87.7, east: -79.5 };

// Stations the catalogue is known to lean on; a package update that drops one should stop here.
const EXPECTED_TIDE_IDS = ["8729840", "8726384", "8720218", "8724580", "8726089"];
const EXPECTED_CURRENT_IDS = ["MOB1101", "ACT7351"];

const M2_DEG_PER_HOUR = 28.9841042;

// References whose phases the neighbour check finds shifted by a clock offset, as reviewed and
// described in data/stations/SOURCE.md. A package update that changes the list stops the run.
const KNOWN_PHASE_SHIFTS = ["8728619"];

// The package's quality filter calls these redundant with a neighbour; NOAA runs them as stations
// of their own (see SOURCE.md), so they are not marked as duplicates.
const NOT_DUPLICATES = ["8729108"];

function main() {
  checkPackageVersion();
  const byId = new Map(allStations.map((s) => [s.id, s]));
  const noaa = allStations.filter((s) => s.source?.name === NOAA);

  const tidePicks = noaa.filter((s) => s.kind === "tide" && inFlorida(s));
  const currentPicks = noaa.filter((s) => s.kind === "current" && inBox(s, CURRENT_BOX));
  const tides = withReferences(tidePicks, byId).map(tideRecord).sort(byStationId);
  const shifts = markPhaseShifts(tides);
  const currents = withReferences(currentPicks, byId).map(currentRecord).sort(byStationId);

  const problems = [
    ...selfCheck(tides, "tide", EXPECTED_TIDE_IDS),
    ...selfCheck(currents, "current", EXPECTED_CURRENT_IDS),
    ...checkTideDatums(tides),
    ...checkGreenwichPhases(tidePicks),
    ...checkPhaseShifts(shifts),
  ];
  if (problems.length > 0) {
    for (const p of problems) console.error(`self-check: ${p}`);
    process.exit(1);
  }

  mkdirSync(OUT_DIR, { recursive: true });
  writeStations("tide-stations.json", TIDE_UNITS, tides);
  writeStations("current-stations.json", CURRENT_UNITS, currents);
  report(tides, currents, tidePicks, shifts);
}

function checkPackageVersion() {
  const require = createRequire(import.meta.url);
  const { version } = require(`${PACKAGE}/package.json`);
  if (version !== PINNED_VERSION) {
    console.error(`${PACKAGE} is ${version}, expected ${PINNED_VERSION}; run npm ci`);
    process.exit(1);
  }
}

// ---- selection ----------------------------------------------------------------------------

function inFlorida(station) {
  if (station.region) return station.region === "FL";
  return inBox(station, FLORIDA_BOX);
}

function inBox(station, box) {
  return (
    station.latitude >= box.south &&
    station.latitude <= box.north &&
    station.longitude >= box.west &&
    station.longitude <= box.east
  );
}

// The picked stations plus every reference a picked subordinate predicts from, wherever it lies.
function withReferences(picked, byId) {
  const chosen = new Map(picked.map((s) => [s.id, s]));
  for (const s of picked) {
    const ref = referenceOf(s);
    if (ref && !chosen.has(ref) && byId.has(ref)) chosen.set(ref, byId.get(ref));
  }
  return [...chosen.values()];
}

function referenceOf(station) {
  const offsets = station.kind === "current" ? station.current?.offsets : station.offsets;
  return offsets?.reference;
}

// ---- records ------------------------------------------------------------------------------

function tideRecord(s) {
  const isReference = s.type === "reference";
  return {
    ...identity(s),
    // The package's reader hands a subordinate its reference's datums and constants; they are
    // the reference's, so a subordinate keeps only its offsets.
    datums: isReference ? tideDatums(s.datums) : null,
    constituents: isReference ? s.harmonic_constituents.map(tideConstituent) : null,
    offsets: isReference ? null : tideOffsets(s.offsets),
  };
}

function currentRecord(s) {
  const isReference = s.type === "reference";
  const c = s.current ?? {};
  const { id, ...rest } = identity(s);
  return {
    id,
    // The package lists a few current stations twice, the second under "<id>@<n>" with slightly
    // different constants; NOAA's own id is what precedes "@".
    noaa_id: id.split("@")[0],
    ...rest,
    flood_direction_deg: optional(c.flood_direction, clean),
    ebb_direction_deg: optional(c.ebb_direction, clean),
    mean_flow_kt: optional(c.mean_flow, clean),
    constituents: isReference ? s.harmonic_constituents.map(currentConstituent) : null,
    offsets: isReference ? null : currentOffsets(c.offsets),
  };
}

function identity(s) {
  const isReference = s.type === "reference";
  return {
    id: stripPrefix(s.id),
    name: s.name,
    // The package keeps NOAA's name up to its first comma as the name; what came after survives,
    // re-cased, as a context it marks as not derived ("Golden Gate Point" + "Off"). Derived
    // contexts are the package's own geocoding and are left out.
    name_context: s.context_derived === false ? s.context : null,
    lat: round(clean(s.latitude), 6),
    lon: round(clean(s.longitude), 6),
    state: s.region ?? null,
    type: s.type,
    // Whether NOAA published the constants; a subordinate has none, so the flag is left empty.
    published_harmonics: isReference ? s.source.published_harmonics : null,
    duplicate_of: duplicateOf(s),
  };
}

function duplicateOf(s) {
  if (s.quality?.reason !== "duplicate" || NOT_DUPLICATES.includes(stripPrefix(s.id))) return null;
  return stripPrefix(s.quality.redundant);
}

function tideDatums(datums) {
  return {
    msl_ft: optional(datums.MSL, metresToFeet),
    mllw_ft: optional(datums.MLLW, metresToFeet),
    navd88_ft: optional(datums.NAVD88, metresToFeet),
  };
}

function tideConstituent(c) {
  return { name: c.name, amplitude_ft: metresToFeet(c.amplitude), phase_deg: clean(c.phase) };
}

function currentConstituent(c) {
  return { name: c.name, amplitude_kt: clean(c.amplitude), phase_deg: clean(c.phase) };
}

function tideOffsets(o) {
  const fixed = o.height.type === "fixed";
  const height = fixed ? metresToFeet : clean;
  return {
    reference_id: stripPrefix(o.reference),
    high_time_min: o.time.high,
    low_time_min: o.time.low,
    height_kind: o.height.type,
    high_height: height(o.height.high),
    low_height: height(o.height.low),
  };
}

function currentOffsets(o) {
  return {
    reference_id: stripPrefix(o.reference),
    slack_before_flood_min: o.slack_before_flood ?? null,
    slack_before_ebb_min: o.slack_before_ebb ?? null,
    flood_time_min: o.flood_time ?? null,
    ebb_time_min: o.ebb_time ?? null,
    flood_speed_ratio: optional(o.flood_speed_ratio, clean),
    ebb_speed_ratio: optional(o.ebb_speed_ratio, clean),
  };
}

// ---- numbers ------------------------------------------------------------------------------

// The package stores most numbers as float32; print them as the decimals they were written as
// (0.179, not 0.17900000512599945). Values held as float64 pass through untouched.
function clean(x) {
  return Math.fround(x) === x ? Number(x.toPrecision(7)) : x;
}

function metresToFeet(m) {
  return round(clean(m) * FEET_PER_METRE, 4);
}

function round(x, places) {
  const r = Number(x.toFixed(places));
  return Object.is(r, -0) ? 0 : r;
}

function optional(x, convert) {
  return x === undefined || x === null ? null : convert(x);
}

function stripPrefix(id) {
  return id.replace(/^noaa\//, "");
}

function byStationId(a, b) {
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

// ---- self-check ---------------------------------------------------------------------------

function selfCheck(records, kind, expectedIds) {
  const problems = [];
  const byId = new Map();
  for (const r of records) {
    if (byId.has(r.id)) problems.push(`${kind} station ${r.id} appears twice`);
    byId.set(r.id, r);
  }
  for (const r of records) {
    if (!allFinite(r)) problems.push(`${kind} station ${r.id} has a number that is not finite`);
    if (r.type === "reference") {
      if (!r.constituents?.length) problems.push(`${kind} reference ${r.id} has no constituents`);
      continue;
    }
    const refId = r.offsets?.reference_id;
    const ref = byId.get(refId);
    if (!ref) {
      problems.push(`${kind} subordinate ${r.id} refers to ${refId}, not in the output`);
    } else if (ref.type !== "reference") {
      problems.push(`${kind} subordinate ${r.id} refers to ${refId}, itself a subordinate`);
    }
  }
  for (const id of expectedIds) {
    if (!byId.has(id)) problems.push(`${kind} station ${id} is missing`);
  }
  return problems;
}

function allFinite(value) {
  if (typeof value === "number") return Number.isFinite(value);
  if (value === null || typeof value !== "object") return true;
  return Object.values(value).every(allFinite);
}

function checkTideDatums(tides) {
  return tides
    .filter((r) => r.type === "reference")
    .filter((r) => r.datums.msl_ft === null || r.datums.mllw_ft === null)
    .map((r) => `tide reference ${r.id} lacks MSL or MLLW`);
}

// The package keeps NOAA's Greenwich phases (kappa prime). NOAA's Greenwich high water interval
// (datum HWI, hours) sits close to the M2 phase divided by the M2 speed under that convention and
// about five hours away if the phases were referred to Eastern time; guard against a change.
function checkGreenwichPhases(tidePicks) {
  const period = 360 / M2_DEG_PER_HOUR;
  const gaps = [];
  for (const s of tidePicks) {
    const m2 = s.type === "reference" && s.harmonic_constituents.find((c) => c.name === "M2");
    if (!m2 || s.datums.HWI === undefined) continue;
    let gap = (m2.phase / M2_DEG_PER_HOUR - s.datums.HWI) % period;
    if (gap < -period / 2) gap += period;
    if (gap > period / 2) gap -= period;
    gaps.push(Math.abs(gap));
  }
  if (gaps.length === 0) return ["no tide reference carries HWI to check the phase convention"];
  gaps.sort((a, b) => a - b);
  const median = gaps[Math.floor(gaps.length / 2)];
  if (median > 1) {
    return [`M2 phases sit ${median.toFixed(2)} h from NOAA's HWI: not Greenwich phases?`];
  }
  return [];
}

// Each tide record gets `phase_shift_h`: the hours by which a reference's phases sit off its
// neighbours' like a clock offset, or null. Such a station's predictions are not to be used.
function markPhaseShifts(tides) {
  const references = tides.filter((r) => r.type === "reference");
  const shifts = localTimePhaseShifts(references);
  for (const r of tides) r.phase_shift_h = shifts.find((f) => f.id === r.id)?.shift_h ?? null;
  return shifts;
}

function checkPhaseShifts(shifts) {
  const found = shifts.map((f) => f.id).sort();
  if (found.join() === [...KNOWN_PHASE_SHIFTS].sort().join()) return [];
  return [`phases shifted like a clock offset at ${found.join(", ") || "no station"}, ` +
    `reviewed list ${KNOWN_PHASE_SHIFTS.join(", ")}: review and update SOURCE.md`];
}

// ---- output -------------------------------------------------------------------------------

const GREENWICH_PHASE =
  "degrees, NOAA's Greenwich phase lag (kappa prime, phase_GMT): " +
  "referred to UTC and the Greenwich equilibrium argument";

const TIDE_UNITS = {
  lat_lon: "decimal degrees, north and east positive",
  constituents: "[name, amplitude_ft, phase_deg] triples; zero amplitudes left out",
  amplitude_ft: "feet (the package holds metres; converted at 0.3048 m to the foot, 4 decimals)",
  phase_deg: GREENWICH_PHASE,
  datums:
    "feet above the station datum (NOAA STND, the gauge zero); predictions are heights above MLLW",
  time_offsets: "minutes added to the reference station's high and low times",
  height_offsets:
    "height_kind ratio: multiplier on the reference's height above MLLW; " +
    "height_kind fixed: feet added",
};

const CURRENT_UNITS = {
  lat_lon: "decimal degrees, north and east positive",
  constituents: "[name, amplitude_kt, phase_deg] triples; zero amplitudes left out",
  amplitude_kt: "knots along the flood/ebb axis, flood positive (as the package holds them)",
  phase_deg: GREENWICH_PHASE,
  directions: "degrees true",
  mean_flow_kt: "knots, the constant term added to the harmonic sum",
  time_offsets:
    "minutes added to the reference station's slack, maximum flood and maximum ebb times",
  speed_ratios: "multipliers on the reference's maximum flood and ebb speeds",
};

// Constituents travel as [name, amplitude, phase_deg] triples, and those of zero amplitude (which
// add nothing to a prediction) are left out: the file stays small enough to load quickly.
function compactConstituents(station) {
  if (!station.constituents) return station;
  const triples = station.constituents
    .map((c) => [c.name, c.amplitude_ft ?? c.amplitude_kt, c.phase_deg])
    .filter(([, amplitude]) => amplitude !== 0);
  return { ...station, constituents: triples };
}

// One station per line so that a data update shows up as a readable diff.
function writeStations(file, units, stations) {
  const head = {
    generated_by: GENERATED_BY,
    source: `${PACKAGE}@${PINNED_VERSION}`,
    units,
  };
  const headText = JSON.stringify(head, null, 2).slice(0, -2);
  const body = stations.map((s) => JSON.stringify(compactConstituents(s))).join(",\n");
  writeFileSync(join(OUT_DIR, file), `${headText},\n  "stations": [\n${body}\n]\n}\n`);
}

function report(tides, currents, tidePicks, shifts) {
  const split = (records) => {
    const refs = records.filter((r) => r.type === "reference").length;
    return `${records.length} (${refs} reference, ${records.length - refs} subordinate)`;
  };
  const names = new Set();
  for (const r of [...tides, ...currents]) for (const c of r.constituents ?? []) names.add(c.name);
  const byPosition = tidePicks.filter((s) => !s.region).length;
  console.log(`tide stations: ${split(tides)}; ${byPosition} chosen by position`);
  console.log(`current stations: ${split(currents)}`);
  console.log(`constituents (${names.size}): ${[...names].sort().join(" ")}`);
  for (const f of shifts) {
    console.log(`phases shifted: ${f.id} by ${f.shift_h} h against ${f.neighbours.join(", ")}`);
  }
}

main();
