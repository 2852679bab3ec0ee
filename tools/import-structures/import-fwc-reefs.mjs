// Builds data/structures/fwc-reefs.json from FWC's published artificial-reef deployment table
// (the CSV download or a GeoJSON export of it): nearshore deployments clustered into reef sites.
// Run by hand (`node import-fwc-reefs.mjs --input <table.csv|export.geojson>`) and commit the
// output; the engine builds its structure records from these rows at load.

import fs from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  COUNTY_COASTS, REPO, commandLine, nearestTown, numberOf, readJson, readTowns, round5, slugify,
  textOf, townAreaMeasure, writeJson,
} from "./common.mjs";

export const GENERATED_BY = "tools/import-structures/import-fwc-reefs.mjs";
export const SOURCE = "FWC Artificial Reef Program: Florida artificial reef locations (MyFWC.com/ArtificialReefs)";

// The table's column names as FWC heads its published reef-location tables (DeployID, County,
// Deploy Date, Deployment Name, Material, Tons, Relief, Depth, Lat (DM), Long (DM)). They could
// not be checked against a download from this workplace: compare them with the file's header
// first and pass corrections with `--fields <file.json>` ({ "depth": "DEPTH_FT", ... }).
export const ASSUMED_FIELDS = {
  deploy_id: "DeployID",
  county: "County",
  name: "Deployment Name",
  material: "Material",
  relief: "Relief",
  depth: "Depth",
  lat: "Lat (DM)",
  lon: "Long (DM)",
};

// Nearshore: deployments in this depth or less (feet) are kept.
export const MAX_DEPTH_FT = 45;
// Deployments of one county closer than this (town-area measure, degrees) form one site.
export const CLUSTER_RADIUS = 0.006;
// The catalogue's material words, in the order a tie between them is settled.
export const MATERIALS = ["Concrete", "Module", "Rock", "Vessel", "Metal", "Other"];

// One material word for FWC's free-text material; the first rule that matches decides.
const MATERIAL_RULES = [
  ["Vessel", /\b(vessel|ship|boat|barge|tug|tugboat|sailboat|yacht|trawler|shrimper|wreck|hull)s?\b/i],
  ["Module", /\b(module|reef ?balls?|pyramid|dome|tetrahedron|layer cake|reef cube|habitat)s?\b/i],
  ["Metal", /\b(steel|metal|iron|aluminum|tank|tanks|rebar)\b/i],
  ["Rock", /\b(rock|rocks|limestone|boulder|boulders|rip ?rap)\b/i],
  ["Concrete", /\b(concrete|culvert|culverts|rubble|piling|pilings|catch basins?|bridge|slabs?)\b/i],
];

export function materialOf(text) {
  const value = textOf(text);
  if (value === null) return null;
  for (const [word, pattern] of MATERIAL_RULES) if (pattern.test(value)) return word;
  return "Other";
}

// Decimal degrees from a number or a degree text such as "26° 54.80'", "29° 54.731′ N" or
// "82°05.317' W". Florida lies west of Greenwich: a longitude written without a hemisphere is
// read as west. null for anything else.
export function degreesOf(value, isLongitude) {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  const text = textOf(value);
  if (text === null) return null;
  const decimal = numberOf(text);
  if (decimal !== null) return isLongitude && decimal > 0 ? -decimal : decimal;
  const match = text.match(/^(-?\d+(?:\.\d+)?)\s*°\s*(?:(\d+(?:\.\d+)?)\s*['′])?\s*(?:(\d+(?:\.\d+)?)\s*["″])?\s*([NSEW])?$/i);
  if (!match) return null;
  const [, d, m, s, hemisphere] = match;
  let degrees = Math.abs(Number(d)) + Number(m ?? 0) / 60 + Number(s ?? 0) / 3600;
  const h = hemisphere?.toUpperCase();
  if (h === "S" || h === "W" || d.startsWith("-") || (isLongitude && !h)) degrees = -degrees;
  return degrees;
}

// RFC 4180 CSV: quoted fields, doubled quotes, commas and line breaks inside quotes.
export function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += '"', i++;
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") row.push(field), (field = "");
    else if (c === "\n" || c === "\r") {
      if (c === "\r" && text[i + 1] === "\n") i++;
      row.push(field), rows.push(row), (row = []), (field = "");
    } else field += c;
  }
  if (field !== "" || row.length > 0) row.push(field), rows.push(row);
  const [header, ...body] = rows.filter((r) => r.some((cell) => cell.trim() !== ""));
  const names = header.map((name) => name.replace(/^\uFEFF/, "").trim());
  return body.map((cells) => Object.fromEntries(names.map((name, i) => [name, cells[i] ?? ""])));
}

// The table's records as plain objects; a GeoJSON export's point gives the position.
export function readDeployments(path) {
  const text = fs.readFileSync(path, "utf8");
  if (!text.trimStart().startsWith("{")) return parseCsv(text);
  const collection = JSON.parse(text);
  if (collection?.type !== "FeatureCollection" || !Array.isArray(collection.features)) {
    throw new Error(`${path}: neither a CSV table nor a GeoJSON FeatureCollection`);
  }
  return collection.features.map((feature) => {
    const point = feature.geometry?.type === "Point" ? feature.geometry.coordinates : null;
    return { ...feature.properties, ...(point ? { __lon: point[0], __lat: point[1] } : {}) };
  });
}

const countyKey = (name) =>
  name.toLowerCase().replace(/\./g, "").replace(/\bsaint\b/g, "st").replace(/\s+/g, " ").trim();

const COUNTIES = new Map(
  Object.entries(COUNTY_COASTS).flatMap(([coast, names]) =>
    names.map((name) => [countyKey(name), { name, coast }]),
  ),
);
// FWC has written Miami-Dade as Dade in older rows.
COUNTIES.set("dade", COUNTIES.get("miami-dade"));

// Monroe reefs lie on both sides of the Keys: south-east of the line from the Key West town point
// to the Key Largo town point is the Atlantic side, the rest the Gulf side.
export function monroeCoast(lat, lon, towns) {
  const west = towns.find((t) => t.slug === "key-west");
  const east = towns.find((t) => t.slug === "key-largo");
  const cross = (east.lon - west.lon) * (lat - west.lat) - (east.lat - west.lat) * (lon - west.lon);
  return cross < 0 ? "atlantic" : "gulf";
}

// One usable deployment, or a reason it was left out.
function deploymentOf(record, fields, index) {
  const county = COUNTIES.get(countyKey(textOf(record[fields.county]) ?? ""));
  if (!county) return { skip: "county not on the coast" };
  const lat = record.__lat ?? degreesOf(record[fields.lat], false);
  const lon = record.__lon ?? degreesOf(record[fields.lon], true);
  if (lat === null || lon === null || Math.abs(lat) > 90 || Math.abs(lon) > 180) {
    return { skip: "no usable position" };
  }
  const depth = numberOf(record[fields.depth]);
  if (depth === null || depth <= 0) return { skip: "no depth" };
  if (depth > MAX_DEPTH_FT) return { skip: "deeper than 45 ft" };
  const name = textOf(record[fields.name]) ?? textOf(record[fields.deploy_id]);
  if (name === null) return { skip: "no name" };
  const relief = numberOf(record[fields.relief]);
  return {
    index,
    county,
    lat,
    lon,
    depth,
    relief: relief !== null && relief >= 0 ? relief : null,
    material: materialOf(record[fields.material]),
    name,
  };
}

// Groups deployments of one county that chain together within CLUSTER_RADIUS.
function clusters(deployments) {
  const parent = deployments.map((_, i) => i);
  const root = (i) => (parent[i] === i ? i : (parent[i] = root(parent[i])));
  for (let i = 0; i < deployments.length; i++) {
    for (let j = i + 1; j < deployments.length; j++) {
      const a = deployments[i];
      const b = deployments[j];
      if (a.county.name !== b.county.name) continue;
      if (townAreaMeasure(b.lat, b.lon, a) <= CLUSTER_RADIUS) parent[root(j)] = root(i);
    }
  }
  const groups = new Map();
  deployments.forEach((d, i) => {
    const key = root(i);
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(d);
  });
  return [...groups.values()];
}

// The value met most often; the earliest in `order` (or in the list) wins a tie.
function mostCommon(values, order = null) {
  const counts = new Map();
  for (const v of values) counts.set(v, (counts.get(v) ?? 0) + 1);
  let best = null;
  for (const [value, count] of counts) {
    const better =
      best === null ||
      count > counts.get(best) ||
      (count === counts.get(best) && order && order.indexOf(value) < order.indexOf(best));
    if (better) best = value;
  }
  return best;
}

function median(numbers) {
  const sorted = [...numbers].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The source rows the catalogue loads, in coast order of their towns and then by name.
export function importReefs(records, towns, fields = ASSUMED_FIELDS) {
  const skipped = {};
  const deployments = [];
  records.forEach((record, index) => {
    const d = deploymentOf(record, fields, index);
    if (d.skip) skipped[d.skip] = (skipped[d.skip] ?? 0) + 1;
    else deployments.push(d);
  });

  const townIndex = new Map(towns.map((t, i) => [t.slug, i]));
  const rows = clusters(deployments).map((group) => {
    const lat = group.reduce((sum, d) => sum + d.lat, 0) / group.length;
    const lon = group.reduce((sum, d) => sum + d.lon, 0) / group.length;
    const reliefs = group.map((d) => d.relief).filter((r) => r !== null);
    const materials = group.map((d) => d.material).filter((m) => m !== null);
    const county = group[0].county;
    const name = mostCommon(group.map((d) => d.name));
    return {
      id: `fwc-${slugify(name)}`,
      name,
      lat: round5(lat),
      lon: round5(lon),
      depth_ft: Math.max(1, Math.round(median(group.map((d) => d.depth)))),
      relief_ft: reliefs.length ? Math.max(...reliefs) : null,
      material: materials.length ? mostCommon(materials, MATERIALS) : null,
      county: county.name,
      coast: county.coast === "keys" ? monroeCoast(lat, lon, towns) : county.coast,
      town: nearestTown(lat, lon, towns).slug,
      deployments: group.length,
    };
  });

  rows.sort((a, b) => townIndex.get(a.town) - townIndex.get(b.town) || a.name.localeCompare(b.name, "en"));
  const seen = new Map();
  for (const row of rows) {
    const count = (seen.get(row.id) ?? 0) + 1;
    seen.set(row.id, count);
    if (count > 1) row.id = `${row.id}-${count}`;
  }
  return { rows, skipped, deployments: deployments.length };
}

const USAGE = `usage: node import-fwc-reefs.mjs --input <table.csv|export.geojson> [--output <fwc-reefs.json>]
       [--fields <fields.json>] [--towns <towns.json>]`;

function main() {
  const options = commandLine(process.argv.slice(2), USAGE, {
    fields: { type: "string" },
    towns: { type: "string" },
  });
  const fields = { ...ASSUMED_FIELDS, ...(options.fields ? readJson(options.fields) : {}) };
  const towns = readTowns(options.towns);
  const records = readDeployments(options.input);
  const { rows, skipped, deployments } = importReefs(records, towns, fields);
  if (records.length > 0 && deployments === 0) {
    throw new Error(`no usable deployment: check the field names (${JSON.stringify(fields)})`);
  }
  const output = options.output ?? join(REPO, "data", "structures", "fwc-reefs.json");
  writeJson(output, { generated_by: GENERATED_BY, source: SOURCE, rows });
  console.log(`${records.length} records, ${deployments} nearshore deployments, ${rows.length} sites`);
  for (const [reason, count] of Object.entries(skipped)) console.log(`left out (${reason}): ${count}`);
  console.log(`wrote ${output}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
