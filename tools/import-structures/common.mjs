// What the three importers share: the command line, the town list and its measures, slugs,
// rounding, loosely typed values and writing the output. Nothing here knows a dataset's fields.

import fs from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

export const REPO = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const TOWNS_PATH = join(REPO, "data", "towns.json");

// A point belongs to a town when the town-area measure is at most this (degrees of latitude).
export const TOWN_AREA_RADIUS = 0.36;

// Coast class of every coastal county, spelled as the catalogue's county table spells it.
export const COUNTY_COASTS = {
  gulf: [
    "Escambia", "Santa Rosa", "Okaloosa", "Walton", "Bay", "Gulf", "Franklin", "Wakulla",
    "Jefferson", "Taylor", "Dixie", "Levy", "Citrus", "Hernando", "Pasco", "Pinellas",
    "Hillsborough", "Manatee", "Sarasota", "Charlotte", "Lee", "Collier",
  ],
  keys: ["Monroe"],
  atlantic: [
    "Nassau", "Duval", "St. Johns", "Flagler", "Volusia", "Brevard", "Indian River", "St. Lucie",
    "Martin", "Palm Beach", "Broward", "Miami-Dade",
  ],
};

// Options shared by every importer plus the importer's own; exits with usage on a bad line.
export function commandLine(argv, usage, extra = {}) {
  try {
    const { values } = parseArgs({
      args: argv,
      options: {
        input: { type: "string" },
        output: { type: "string" },
        help: { type: "boolean" },
        ...extra,
      },
    });
    if (values.help || !values.input) {
      console.error(usage);
      process.exit(values.help ? 0 : 2);
    }
    return values;
  } catch (error) {
    console.error(`${error.message}\n${usage}`);
    process.exit(2);
  }
}

export function readJson(path) {
  return JSON.parse(fs.readFileSync(path, "utf8"));
}

// The catalogue's towns in list order: { slug, lat, lon, coast }.
export function readTowns(path = TOWNS_PATH) {
  return readJson(path).towns.filter((t) => Number.isFinite(t.lat) && Number.isFinite(t.lon));
}

// hypot(Δlat, Δlon × cos(centre latitude)), as the engine measures a town's area.
export function townAreaMeasure(lat, lon, centre) {
  return Math.hypot(lat - centre.lat, (lon - centre.lon) * Math.cos((centre.lat * Math.PI) / 180));
}

// The catalogue's nearest town: cosine at the point's latitude, the earlier town wins a tie.
export function nearestTown(lat, lon, towns) {
  const cosLat = Math.cos((lat * Math.PI) / 180);
  let best = null;
  let bestDistance = Infinity;
  for (const town of towns) {
    const d = Math.hypot(lat - town.lat, (lon - town.lon) * cosLat);
    if (d < bestDistance) {
      best = town;
      bestDistance = d;
    }
  }
  return best;
}

// True when some town's area holds the point.
export function inSomeTownArea(lat, lon, towns) {
  return towns.some((town) => townAreaMeasure(lat, lon, town) <= TOWN_AREA_RADIUS);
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

// A number from a number or a numeric text ("1,200", "45 ft"); null otherwise.
export function numberOf(value) {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  const text = textOf(value)?.replace(/,/g, "").replace(/\s*(ft|feet|')$/i, "");
  if (text === undefined || text === null || !/^-?\d+(\.\d+)?$/.test(text)) return null;
  return Number(text);
}

// Writes the document with two-space indentation, one row per line, and a final newline.
export function writeJson(path, document) {
  const lines = ["{"];
  const entries = Object.entries(document);
  entries.forEach(([key, value], i) => {
    const comma = i + 1 < entries.length ? "," : "";
    if (Array.isArray(value) && value.length > 0) {
      lines.push(`  ${JSON.stringify(key)}: [`);
      value.forEach((row, j) => {
        lines.push(`    ${JSON.stringify(row)}${j + 1 < value.length ? "," : ""}`);
      });
      lines.push(`  ]${comma}`);
    } else if (value && typeof value === "object" && !Array.isArray(value)) {
      const members = Object.entries(value);
      if (members.length === 0) {
        lines.push(`  ${JSON.stringify(key)}: {}${comma}`);
      } else {
        lines.push(`  ${JSON.stringify(key)}: {`);
        members.forEach(([member, row], j) => {
          const end = j + 1 < members.length ? "," : "";
          lines.push(`    ${JSON.stringify(member)}: ${JSON.stringify(row)}${end}`);
        });
        lines.push(`  }${comma}`);
      }
    } else {
      lines.push(`  ${JSON.stringify(key)}: ${JSON.stringify(value)}${comma}`);
    }
  });
  lines.push("}");
  fs.writeFileSync(path, `${lines.join("\n")}\n`);
}
