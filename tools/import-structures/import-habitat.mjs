// Builds data/structures/spot-habitat.json from per-spot habitat measurements: the seagrass and
// oyster figures read from FWC's seagrass and oyster layers and the depth figures read from NOAA
// NCEI's topo-bathy mosaic around each curated spot, in the record format of SOURCE.md. It checks
// every figure, orders oyster beds and features, and files the records under the spot ids.

import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { REPO, commandLine, readJson, writeJson } from "./common.mjs";

export const GENERATED_BY = "tools/import-structures/import-habitat.mjs";
export const SPOTS_PATH = join(REPO, "data", "structures", "spots.json");
export const MAX_BEDS = 3;
export const MAX_FEATURES = 3;

class Checker {
  constructor() {
    this.faults = [];
  }
  fault(path, message) {
    this.faults.push(`${path}: ${message}`);
  }
  number(value, path, { min = -Infinity, max = Infinity, integer = false, nullable = false } = {}) {
    if (value === null && nullable) return null;
    if (typeof value !== "number" || !Number.isFinite(value)) return this.fault(path, "expected a number");
    if (integer && !Number.isInteger(value)) return this.fault(path, "expected a whole number");
    if (value < min || value > max) return this.fault(path, `must lie within ${min}..${max}`);
    return value;
  }
  oneOf(value, words, path, { nullable = false } = {}) {
    if (value === null && nullable) return null;
    if (!words.includes(value)) return this.fault(path, `expected one of ${words.join(", ")}`);
    return value;
  }
  object(value, path) {
    if (value === null || typeof value !== "object" || Array.isArray(value)) {
      this.fault(path, "expected an object");
      return false;
    }
    return true;
  }
}

const share = { min: 0, max: 1 };
const count = { min: 0, integer: true };
const metres = { min: 0 };
const year = { min: 1900, max: 2100, integer: true, nullable: true };

function point(c, value, path) {
  return {
    lat: c.number(value?.lat, `${path}.lat`, { min: -90, max: 90 }),
    lon: c.number(value?.lon, `${path}.lon`, { min: -180, max: 180 }),
  };
}

function seagrass(c, v, path) {
  if (!c.object(v, path)) return null;
  return {
    grass_share: c.number(v.grass_share, `${path}.grass_share`, share),
    patchy_share: c.number(v.patchy_share, `${path}.patchy_share`, share),
    patches: c.number(v.patches, `${path}.patches`, count),
    edge_m: c.number(v.edge_m, `${path}.edge_m`, metres),
    mapped_year: c.number(v.mapped_year ?? null, `${path}.mapped_year`, year),
  };
}

function seagrassEdge(c, v, path) {
  if (!c.object(v, path)) return null;
  let edge = null;
  if (v.edge !== null && v.edge !== undefined && c.object(v.edge, `${path}.edge`)) {
    edge = {
      ...point(c, v.edge, `${path}.edge`),
      distance_m: c.number(v.edge.distance_m, `${path}.edge.distance_m`, metres),
      runs_deg: c.number(v.edge.runs_deg, `${path}.edge.runs_deg`, { min: 0, max: 360 }),
      segment_m: c.number(v.edge.segment_m, `${path}.edge.segment_m`, metres),
      cover: c.oneOf(v.edge.cover, ["Continuous", "Discontinuous"], `${path}.edge.cover`),
    };
  }
  return {
    rings_in_box: c.number(v.rings_in_box, `${path}.rings_in_box`, count),
    mapped_year: c.number(v.mapped_year ?? null, `${path}.mapped_year`, year),
    edge,
  };
}

function oyster(c, v, path) {
  if (!c.object(v, path)) return null;
  const beds = Array.isArray(v.beds) ? v.beds : (c.fault(`${path}.beds`, "expected a list"), []);
  const checked = beds.map((bed, i) => ({
    ...point(c, bed, `${path}.beds[${i}]`),
    area_m2: c.number(bed?.area_m2, `${path}.beds[${i}].area_m2`, metres),
    distance_m: c.number(bed?.distance_m, `${path}.beds[${i}].distance_m`, metres),
  }));
  checked.sort((a, b) => b.area_m2 - a.area_m2);
  return {
    beds_in_box: c.number(v.beds_in_box, `${path}.beds_in_box`, count),
    beds: checked.slice(0, MAX_BEDS),
  };
}

function bathy(c, v, path) {
  if (!c.object(v, path)) return null;
  return {
    centre_m: c.number(v.centre_m, `${path}.centre_m`),
    deepest_150_m: c.number(v.deepest_150_m, `${path}.deepest_150_m`),
    deepest_400_m: c.number(v.deepest_400_m, `${path}.deepest_400_m`),
    water_share_400: c.number(v.water_share_400, `${path}.water_share_400`, share),
    deep_6ft_within_m: c.oneOf(v.deep_6ft_within_m ?? null, [150, 400], `${path}.deep_6ft_within_m`, {
      nullable: true,
    }),
  };
}

function survey(c, v, path) {
  if (!c.object(v, path)) return null;
  const features = Array.isArray(v.features) ? v.features : (c.fault(`${path}.features`, "expected a list"), []);
  const checked = features.map((f, i) => {
    const at = `${path}.features[${i}]`;
    const kind = c.oneOf(f?.kind, ["pothole", "drop", "bar"], `${at}.kind`);
    return {
      kind,
      ...point(c, f, at),
      depth_ft: c.number(f?.depth_ft, `${at}.depth_ft`, metres),
      relief_ft: c.number(f?.relief_ft, `${at}.relief_ft`, metres),
      shallow_ft:
        kind === "drop" ? c.number(f?.shallow_ft, `${at}.shallow_ft`, metres) : null,
    };
  });
  // The strongest features first when there are more than the record keeps.
  checked.sort((a, b) => b.relief_ft - a.relief_ft);
  return {
    samples: c.number(v.samples, `${path}.samples`, count),
    water_share: c.number(v.water_share, `${path}.water_share`, share),
    shallow_ft: c.number(v.shallow_ft, `${path}.shallow_ft`, metres),
    median_ft: c.number(v.median_ft, `${path}.median_ft`, metres),
    deep_ft: c.number(v.deep_ft, `${path}.deep_ft`, metres),
    resolution_deg: c.number(v.resolution_deg, `${path}.resolution_deg`, { min: 0 }),
    resolution_m: c.number(v.resolution_m, `${path}.resolution_m`, { min: 0 }),
    features: checked.slice(0, MAX_FEATURES),
  };
}

// The habitat document the catalogue loads; throws listing every fault of the measurements.
export function importHabitat(measurements, spotIds) {
  const c = new Checker();
  if (!Array.isArray(measurements?.spots)) throw new Error("measurements: expected { spots: [...] }");
  const bySpot = new Map();
  measurements.spots.forEach((record, i) => {
    const path = `spots[${i}]`;
    const id = record?.spot_id;
    if (!spotIds.includes(id)) return c.fault(`${path}.spot_id`, `not a curated spot: ${JSON.stringify(id)}`);
    if (bySpot.has(id)) return c.fault(`${path}.spot_id`, `second record for ${id}`);
    bySpot.set(id, {
      seagrass: seagrass(c, record.seagrass, `${path}.seagrass`),
      seagrass_edge: seagrassEdge(c, record.seagrass_edge, `${path}.seagrass_edge`),
      oyster: oyster(c, record.oyster, `${path}.oyster`),
      bathy: bathy(c, record.bathy, `${path}.bathy`),
      survey: survey(c, record.survey, `${path}.survey`),
    });
  });
  if (c.faults.length) throw new Error(`measurements do not fit:\n  ${c.faults.join("\n  ")}`);
  const spots = {};
  for (const id of spotIds) if (bySpot.has(id)) spots[id] = bySpot.get(id);
  return { generated_by: GENERATED_BY, source: measurements.source ?? null, spots };
}

const USAGE = `usage: node import-habitat.mjs --input <measurements.json> [--output <spot-habitat.json>]
       [--spots <spots.json>]`;

function main() {
  const options = commandLine(process.argv.slice(2), USAGE, { spots: { type: "string" } });
  const spotIds = readJson(options.spots ?? SPOTS_PATH).spots.map((s) => s.id);
  const document = importHabitat(readJson(options.input), spotIds);
  const output = options.output ?? join(REPO, "data", "structures", "spot-habitat.json");
  writeJson(output, document);
  const missing = spotIds.filter((id) => !(id in document.spots));
  console.log(`${Object.keys(document.spots).length} spots; without a record: ${missing.join(", ") || "none"}`);
  console.log(`wrote ${output}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
