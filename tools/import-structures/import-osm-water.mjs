// Builds data/structures/candidate-water.json from an OpenStreetMap Overpass API answer in JSON
// (`out center tags;`): reefs, wrecks, rocks and obstructions, breakwaters, groynes, piers and
// fishing access points along the Florida coast. Run by hand (`node import-osm-water.mjs
// --input <overpass.json>`) and commit the output; the query is in data/structures/SOURCE.md.

import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  REPO, commandLine, inSomeTownArea, readJson, readTowns, round5, textOf, writeJson,
} from "./common.mjs";

export const GENERATED_BY = "tools/import-structures/import-osm-water.mjs";
export const SOURCE = "OpenStreetMap contributors, ODbL (Overpass API answer)";

// What each kind stands for on the water: the read-the-water feature, its label, its fish.
export const KINDS = {
  reef: { feature: "channel-dropoff", label: "Reef / hard bottom", species: "snapper, grouper, snook" },
  wreck: { feature: "channel-dropoff", label: "Wreck", species: "snapper, grouper, cobia" },
  obstruction: { feature: "channel-dropoff", label: "Rock / obstruction", species: "snapper, sheepshead, grouper" },
  rock: { feature: "channel-dropoff", label: "Rock / obstruction", species: "snapper, sheepshead, grouper" },
  breakwater: { feature: "down-current-rock", label: "Breakwater / jetty", species: "snook, sheepshead, redfish" },
  groyne: { feature: "down-current-rock", label: "Groyne / rock jetty", species: "snook, sheepshead" },
  pier: { feature: "shadow-line", label: "Fishing pier", species: "snook, trout, mackerel" },
  fishing: { feature: "shadow-line", label: "Fishing access", species: "snook, trout" },
};

// The kind an element's tags make, first match wins; null for an element of no kind.
export function kindOf(tags = {}) {
  const seamark = tags["seamark:type"];
  if (tags.historic === "wreck" || seamark === "wreck") return "wreck";
  if (tags.natural === "reef") return "reef";
  if (seamark === "obstruction") return "obstruction";
  if (seamark === "rock") return "rock";
  if (tags.man_made === "breakwater") return "breakwater";
  if (tags.man_made === "groyne") return "groyne";
  if (tags.man_made === "pier") return "pier";
  if (tags.leisure === "fishing") return "fishing";
  return null;
}

function positionOf(element) {
  if (element.type === "node") return { lat: element.lat, lon: element.lon };
  return element.center ?? null;
}

// The rows the catalogue loads: elements of a kind, nodes and ways only, with a position in some
// town's area; ordered by id, each OpenStreetMap element once.
export function importWater(answer, towns) {
  if (!Array.isArray(answer?.elements)) throw new Error("not an Overpass JSON answer (no elements)");
  const skipped = {};
  const skip = (reason) => (skipped[reason] = (skipped[reason] ?? 0) + 1);
  const rows = new Map();
  for (const element of answer.elements) {
    const kind = kindOf(element.tags);
    if (!kind) {
      skip("no kind");
      continue;
    }
    if (element.type !== "node" && element.type !== "way") {
      skip("relation");
      continue;
    }
    const position = positionOf(element);
    if (!position || !Number.isFinite(position.lat) || !Number.isFinite(position.lon)) {
      skip("no position (ask for `out center`)");
      continue;
    }
    if (!inSomeTownArea(position.lat, position.lon, towns)) {
      skip("outside every town area");
      continue;
    }
    const id = `osm-${element.type}-${element.id}`;
    const { label, feature, species } = KINDS[kind];
    rows.set(id, {
      id,
      name: textOf(element.tags.name) ?? label,
      lat: round5(position.lat),
      lon: round5(position.lon),
      kind,
      feature,
      label,
      species,
      source: "OSM",
    });
  }
  const sorted = [...rows.values()].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  return { rows: sorted, skipped };
}

const USAGE = `usage: node import-osm-water.mjs --input <overpass.json> [--output <candidate-water.json>]
       [--towns <towns.json>]`;

function main() {
  const options = commandLine(process.argv.slice(2), USAGE, { towns: { type: "string" } });
  const { rows, skipped } = importWater(readJson(options.input), readTowns(options.towns));
  const output = options.output ?? join(REPO, "data", "structures", "candidate-water.json");
  writeJson(output, { generated_by: GENERATED_BY, source: SOURCE, rows });
  const byKind = {};
  for (const row of rows) byKind[row.kind] = (byKind[row.kind] ?? 0) + 1;
  console.log(`${rows.length} rows: ${JSON.stringify(byKind)}`);
  for (const [reason, count] of Object.entries(skipped)) console.log(`left out (${reason}): ${count}`);
  console.log(`wrote ${output}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
