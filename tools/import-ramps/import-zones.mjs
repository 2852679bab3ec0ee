// Builds data/ramps/manatee-zones.geojson from the GeoJSON export of FWC's State Manatee
// Protection Zones. Run by hand (`node import-zones.mjs --input <export.geojson>`) and commit the
// output; the build and the running program never run this. The mapping is `importZones`.

import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  REPO, checkDegrees, commandLine, fieldCoverage, fieldTable, readCollection, round5, textOf,
  writeJson,
} from "./geojson.mjs";

export const NOTE =
  "Generalized from the official FWC State Manatee Protection Zones (FAC 68C-22). Boundaries are " +
  "simplified for display; verify exact boundaries with FWC before relying on them.";
export const SOURCE = "FWC FWRI Open Data: State Manatee Protection Zones in Florida";

// The export's attribute names as this importer assumes them, taken from the layer's published
// attribute list (its 2018 release). Check them against the export in hand and pass corrections
// with `--fields <file.json>`.
export const ASSUMED_FIELDS = {
  master_class: "MASTER_CL",
  section: "SECT_68C",
  text: "TEXT_68C",
  county: "COUNTY",
};

// The posted rule's leading words decide the zone kind; a seasonal rule leads with its first
// season's class.
const KIND_BY_TEXT = [
  [/^idle speed/i, "idle-speed"],
  [/^slow speed/i, "slow-speed"],
  [/^no entry/i, "no-entry"],
  [/^(motorboats prohibited|no motor)/i, "no-motor"],
  [/^\d+\s*mph/i, "speed-limit"],
];

// Zone kind from the posted text, else from the master class code ("IS" idle speed, a number a
// speed limit in mph, as the layer's attribute list defines them), else "manatee": the kind
// shown with the generic "Restricted speed" label.
export function zoneTypeOf(text, masterClass) {
  for (const [pattern, kind] of KIND_BY_TEXT) {
    if (text && pattern.test(text)) return kind;
  }
  const code = textOf(masterClass)?.toUpperCase();
  if (code === "IS") return "idle-speed";
  if (code && /^\d+$/.test(code)) return "speed-limit";
  return "manatee";
}

export function citationOf(section) {
  const text = textOf(section);
  if (!text) return null;
  return /^FAC\b/i.test(text) ? text : `FAC ${text}`;
}

// The only generalisation: positions rounded to five decimals (about a metre), repeated
// positions that rounding creates removed, rings closed; rings left with fewer than four
// positions are dropped, and a polygon whose outline is dropped goes with it.
function ringOf(ring, where) {
  if (!Array.isArray(ring)) return null;
  const out = [];
  for (const position of ring) {
    const [lon, lat] = position;
    checkDegrees(lon, lat, where);
    const next = [round5(lon), round5(lat)];
    const last = out[out.length - 1];
    if (!last || last[0] !== next[0] || last[1] !== next[1]) out.push(next);
  }
  const [first, last] = [out[0], out[out.length - 1]];
  if (out.length > 0 && (first[0] !== last[0] || first[1] !== last[1])) out.push([...first]);
  return out.length >= 4 ? out : null;
}

function polygonOf(rings, where) {
  if (!Array.isArray(rings) || rings.length === 0) return null;
  const outline = ringOf(rings[0], where);
  if (!outline) return null;
  const holes = rings.slice(1).map((ring) => ringOf(ring, where)).filter(Boolean);
  return [outline, ...holes];
}

function geometryOf(geometry, where) {
  if (geometry?.type === "Polygon") {
    const polygon = polygonOf(geometry.coordinates, where);
    return polygon && { type: "Polygon", coordinates: polygon };
  }
  if (geometry?.type === "MultiPolygon" && Array.isArray(geometry.coordinates)) {
    const polygons = geometry.coordinates.map((p) => polygonOf(p, where)).filter(Boolean);
    return polygons.length > 0 ? { type: "MultiPolygon", coordinates: polygons } : null;
  }
  return null;
}

function featureOf(feature, fields, where) {
  const geometry = geometryOf(feature?.geometry, where);
  if (!geometry) return null;
  const p = feature.properties ?? {};
  const county = textOf(p[fields.county]);
  const text = textOf(p[fields.text]);
  return {
    type: "Feature",
    properties: {
      name: county && (/ county$/i.test(county) ? county : `${county} County`),
      zone_type: zoneTypeOf(text, p[fields.master_class]),
      text,
      citation: citationOf(p[fields.section]),
      county,
    },
    geometry,
  };
}

// The speed-zone document for `collection`, dated `generated` (YYYY-MM-DD), with the indexes of
// the features dropped for having no usable polygon.
export function importZones(collection, generated, fields = ASSUMED_FIELDS) {
  const features = [];
  const dropped = [];
  collection.features.forEach((feature, i) => {
    const zone = featureOf(feature, fields, `feature ${i}`);
    if (zone) features.push(zone);
    else dropped.push(i);
  });
  const document = { type: "FeatureCollection", note: NOTE, source: SOURCE, generated, features };
  return { document, dropped, coverage: fieldCoverage(collection.features, fields) };
}

// One feature a line, so the committed file stays readable in a diff.
export function formatZones(document) {
  const { features, ...head } = document;
  const top = JSON.stringify(head, null, 2).replace(/\n}$/, "");
  const lines = features.map((f) => "    " + JSON.stringify(f));
  return `${top},\n  "features": [${lines.length ? "\n" + lines.join(",\n") + "\n  " : ""}]\n}\n`;
}

function main() {
  const options = commandLine({ generated: { type: "string" } });
  const fields = fieldTable(ASSUMED_FIELDS, options.fields);
  const generated = options.generated ?? new Date().toISOString().slice(0, 10);
  if (!/^\d{4}-\d{2}-\d{2}$/.test(generated)) throw new Error("--generated takes YYYY-MM-DD");
  const collection = readCollection(options.input);
  const { document, dropped, coverage } = importZones(collection, generated, fields);

  const total = collection.features.length;
  for (const [key, count] of Object.entries(coverage)) {
    if (count === 0) console.warn(`field ${key} ("${fields[key]}") is in none of ${total} features`);
  }
  const kinds = {};
  for (const f of document.features) kinds[f.properties.zone_type] = (kinds[f.properties.zone_type] ?? 0) + 1;
  console.log(`${total} features: kept ${document.features.length} ${JSON.stringify(kinds)};` +
    ` dropped ${dropped.length} without a usable polygon`);

  const output = options.output ?? join(REPO, "data", "ramps", "manatee-zones.geojson");
  writeJson(output, formatZones(document));
  console.log(`wrote ${output}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
