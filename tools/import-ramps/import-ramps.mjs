// Builds data/ramps/ramps.json from the GeoJSON export of FWC's Florida Boat Ramp Inventory.
// Run by hand (`node import-ramps.mjs --input <export.geojson>`) and commit the output; the build
// and the running program never run this. The mapping is `importRamps`, tested on fixtures.

import fs from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  REPO, checkDegrees, commandLine, countOf, fieldCoverage, fieldTable, numberOf, readCollection,
  round5, textOf, writeJson, yesNoOf,
} from "./geojson.mjs";

export const GENERATED_BY = "tools/import-ramps/import-ramps.mjs";
export const SOURCE = "FWC FWRI Open Data: Florida Boat Ramp Inventory";

// The inventory's attribute names as this importer assumes them. They could not be checked
// against a real export from this workplace: compare them with the export's properties first
// and pass corrections with `--fields <file.json>` ({ "lanes": "RAMP_LANES", ... }).
export const ASSUMED_FIELDS = {
  name: "NAME",
  facility_type: "TYPE",
  lanes: "NUM_LANES",
  dock: "COURTESY_DOCK",
  trailer_spaces: "TRAILER_PARKING",
  fee: "FEE",
  fee_amount: "FEE_AMOUNT",
  restroom: "RESTROOMS",
  surface: "RAMP_SURFACE",
  hours: "HOURS",
  water_body: "WATER_BODY",
  city: "CITY",
  county: "COUNTY",
};

// A launch belongs to a town when the town-area measure is at most this (degrees of latitude).
export const TOWN_AREA_RADIUS = 0.36;

export function townAreaMeasure(lat, lon, town) {
  return Math.hypot(lat - town.lat, (lon - town.lon) * Math.cos((town.lat * Math.PI) / 180));
}

// The slug of the town with the smallest measure among those whose area holds the point; the
// earlier town in list order wins a tie. null when no town's area holds it.
export function fileUnderTown(lat, lon, towns) {
  let best = null;
  let bestMeasure = Infinity;
  for (const town of towns) {
    const measure = townAreaMeasure(lat, lon, town);
    if (measure <= TOWN_AREA_RADIUS && measure < bestMeasure) {
      best = town.slug;
      bestMeasure = measure;
    }
  }
  return best;
}

export function slugify(text) {
  return text
    .normalize("NFKD")
    .replace(/\p{M}/gu, "")
    .toLowerCase()
    .replace(/['’]/g, "")
    .replace(/&/g, " and ")
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
}

// "paddle" for paddle-craft launches, "ramp" for trailer ramps, null for any other facility.
export function kindOf(facilityType) {
  const text = textOf(facilityType)?.toLowerCase() ?? "";
  if (/paddle|canoe|kayak|non-?motor/.test(text)) return "paddle";
  if (/ramp|trailer/.test(text)) return "ramp";
  return null;
}

function feeOf(value) {
  const yes = yesNoOf(value);
  return yes === null ? null : yes ? "yes" : "no";
}

function dollarsOf(value) {
  const amount = numberOf(value);
  return amount !== null && amount > 0 ? Math.round(amount * 100) / 100 : null;
}

// One feature to a record without its id, or { dropped: reason }.
function recordOf(feature, fields, towns, where) {
  const geometry = feature?.geometry;
  if (geometry?.type !== "Point" || !Array.isArray(geometry.coordinates)) {
    return { dropped: "no point geometry" };
  }
  const [lon, lat] = geometry.coordinates;
  checkDegrees(lon, lat, where);
  const p = feature.properties ?? {};
  const name = textOf(p[fields.name]);
  if (!name || !slugify(name)) return { dropped: "no name" };
  const kind = kindOf(p[fields.facility_type]);
  if (!kind) return { dropped: "neither a trailer ramp nor a paddle launch" };
  const county = textOf(p[fields.county]);
  if (!county) return { dropped: "no county" };
  const position = { lat: round5(lat), lon: round5(lon) };
  // Filed on the rounded position, the one the catalogue measures from.
  const town = fileUnderTown(position.lat, position.lon, towns);
  if (!town) return { dropped: "in no town's area" };
  return {
    record: {
      name,
      ...position,
      kind,
      lanes: countOf(p[fields.lanes], 1),
      dock: yesNoOf(p[fields.dock]),
      trailer_spaces: countOf(p[fields.trailer_spaces], 0),
      fee: feeOf(p[fields.fee]),
      fee_amount: dollarsOf(p[fields.fee_amount]),
      restroom: yesNoOf(p[fields.restroom]),
      surface: textOf(p[fields.surface]),
      hours: textOf(p[fields.hours]),
      water_body: textOf(p[fields.water_body]),
      city: textOf(p[fields.city]),
      county,
      town,
    },
  };
}

function byNameThenPosition(a, b) {
  if (a.name !== b.name) return a.name < b.name ? -1 : 1;
  return a.lat - b.lat || a.lon - b.lon;
}

// Ids in record order: "ramp-" + slug of the name, a repeat gets "-2", "-3", ...
function assignIds(records) {
  const used = new Set();
  return records.map((record) => {
    const base = `ramp-${slugify(record.name)}`;
    let id = base;
    for (let n = 2; used.has(id); ++n) id = `${base}-${n}`;
    used.add(id);
    return { id, ...record };
  });
}

// The ramps document for `collection`, with the dropped features and their reasons.
export function importRamps(collection, towns, fields = ASSUMED_FIELDS) {
  const kept = [];
  const dropped = [];
  collection.features.forEach((feature, i) => {
    const result = recordOf(feature, fields, towns, `feature ${i}`);
    if (result.record) kept.push(result.record);
    else dropped.push({ index: i, name: textOf(feature?.properties?.[fields.name]), reason: result.dropped });
  });
  kept.sort(byNameThenPosition);
  const document = { generated_by: GENERATED_BY, source: SOURCE, ramps: assignIds(kept) };
  return { document, dropped, coverage: fieldCoverage(collection.features, fields) };
}

function main() {
  const options = commandLine({ towns: { type: "string" } });
  const fields = fieldTable(ASSUMED_FIELDS, options.fields);
  const towns = JSON.parse(
    fs.readFileSync(options.towns ?? join(REPO, "data", "towns.json"), "utf8"),
  ).towns;
  const collection = readCollection(options.input);
  const { document, dropped, coverage } = importRamps(collection, towns, fields);

  const total = collection.features.length;
  for (const [key, count] of Object.entries(coverage)) {
    if (count === 0) console.warn(`field ${key} ("${fields[key]}") is in none of ${total} features`);
  }
  if (total > 0 && coverage.name === 0) {
    throw new Error("the export does not use the assumed field names; pass --fields");
  }
  const reasons = {};
  for (const { reason } of dropped) reasons[reason] = (reasons[reason] ?? 0) + 1;
  const paddle = document.ramps.filter((r) => r.kind === "paddle").length;
  const townCount = new Set(document.ramps.map((r) => r.town)).size;
  console.log(`${total} features: kept ${document.ramps.length} (${document.ramps.length - paddle} ramps,` +
    ` ${paddle} paddle launches) in ${townCount} towns; dropped ${JSON.stringify(reasons)}`);

  const output = options.output ?? join(REPO, "data", "ramps", "ramps.json");
  writeJson(output, JSON.stringify(document, null, 2) + "\n");
  console.log(`wrote ${output}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
