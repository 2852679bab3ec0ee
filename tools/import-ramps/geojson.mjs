// What both importers share: reading an exported FeatureCollection, the command-line options,
// rounding to the catalogue's five decimals and the reading of loosely typed attribute values.
// Nothing here knows either dataset's field names.

import fs from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

export const REPO = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

// Parses the export and checks that it is a FeatureCollection in longitude/latitude degrees.
export function readCollection(path) {
  const collection = JSON.parse(fs.readFileSync(path, "utf8"));
  if (collection?.type !== "FeatureCollection" || !Array.isArray(collection.features)) {
    throw new Error(`${path}: not a GeoJSON FeatureCollection`);
  }
  return collection;
}

// Throws when a position cannot be longitude/latitude degrees (a projected export).
export function checkDegrees(lon, lat, where) {
  if (!Number.isFinite(lon) || !Number.isFinite(lat) || Math.abs(lon) > 180 || Math.abs(lat) > 90) {
    throw new Error(`${where}: position [${lon}, ${lat}] is not in degrees; export in WGS 84`);
  }
}

export function round5(value) {
  return Number(value.toFixed(5));
}

// Trimmed text, or null for absent, empty or non-text values (numbers become their text).
export function textOf(value) {
  if (typeof value === "number" && Number.isFinite(value)) return String(value);
  if (typeof value !== "string") return null;
  const text = value.trim();
  return text === "" ? null : text;
}

// true / false from booleans, 1 / 0 and the usual yes/no words; null for anything else.
export function yesNoOf(value) {
  if (typeof value === "boolean") return value;
  if (value === 1 || value === 0) return value === 1;
  const text = textOf(value)?.toLowerCase();
  if (["y", "yes", "true", "1"].includes(text)) return true;
  if (["n", "no", "false", "0"].includes(text)) return false;
  return null;
}

// A number from a number or a numeric text ("$7.50", "1,200"); null otherwise.
export function numberOf(value) {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  const text = textOf(value)?.replace(/[$,]/g, "");
  if (text === undefined || text === null || !/^-?\d+(\.\d+)?$/.test(text)) return null;
  return Number(text);
}

// A whole number at least `min`, or null.
export function countOf(value, min) {
  const number = numberOf(value);
  return number !== null && Number.isInteger(number) && number >= min ? number : null;
}

export function writeJson(path, text) {
  fs.mkdirSync(dirname(path), { recursive: true });
  fs.writeFileSync(path, text);
}

// The options every importer takes plus its `extra` ones; --input is required.
export function commandLine(extra = {}) {
  const { values } = parseArgs({
    options: {
      input: { type: "string" },
      output: { type: "string" },
      fields: { type: "string" },
      ...extra,
    },
  });
  if (!values.input) throw new Error("--input <export.geojson> is required");
  return values;
}

// The assumed field table with the overrides of a `--fields` JSON file laid over it.
export function fieldTable(assumed, overridePath) {
  if (!overridePath) return { ...assumed };
  const overrides = JSON.parse(fs.readFileSync(overridePath, "utf8"));
  for (const key of Object.keys(overrides)) {
    if (!(key in assumed)) throw new Error(`--fields: unknown key "${key}"`);
  }
  return { ...assumed, ...overrides };
}

// For each mapped field, how many features carry it; a count of 0 means the export names it
// differently.
export function fieldCoverage(features, fields) {
  const coverage = {};
  for (const [key, field] of Object.entries(fields)) {
    coverage[key] = features.filter((f) => f?.properties && field in f.properties).length;
  }
  return coverage;
}
