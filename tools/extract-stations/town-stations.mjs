// Picks each town's tide station and writes data/stations/town-tide-stations.json.
// Rule: the nearest NOAA tide station in data/stations/tide-stations.json by the quick measure
// 69 × hypot(Δlat, Δlon × cos(town latitude)) miles, leaving out stations the source marks as
// duplicates of a neighbour and references whose phases the extraction found shifted by a clock
// offset (with the subordinates that predict from them); on equal distance the lower id wins.
// Every station kept has published predictions (a reference with published harmonics, or a
// subordinate with NOAA's offsets). A town whose station is an ocean pier or ocean-side gauge
// more than OTHER_WATER_MILES away is marked `other_water`: that tide is not the town's water.
// Run by hand after either input changes: node town-stations.mjs

import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const towns = JSON.parse(readFileSync(join(ROOT, "data", "towns.json"), "utf8")).towns;
const all = JSON.parse(
  readFileSync(join(ROOT, "data", "stations", "tide-stations.json"), "utf8"),
).stations;
const shifted = new Set(all.filter((s) => s.phase_shift_h !== null).map((s) => s.id));
const stations = all.filter(
  (s) => !s.duplicate_of && !shifted.has(s.id) && !shifted.has(s.offsets?.reference_id),
);

// Ocean-side gauges by NOAA's naming: a pier, or a station NOAA names "(Ocean)".
const OCEAN_SIDE = /\bPier\b|\(Ocean\)/;
const OTHER_WATER_MILES = 5;

function stationMiles(lat, lon, station) {
  const cosLat = Math.cos((lat * Math.PI) / 180);
  return 69 * Math.hypot(station.lat - lat, (station.lon - lon) * cosLat);
}

const rows = towns.map((town) => {
  let best = null;
  let bestMiles = Infinity;
  for (const station of stations) {
    const miles = stationMiles(town.lat, town.lon, station);
    if (miles < bestMiles) {
      best = station;
      bestMiles = miles;
    }
  }
  const distance = Number(bestMiles.toFixed(1));
  const other_water = OCEAN_SIDE.test(best.name) && distance > OTHER_WATER_MILES;
  return { slug: town.slug, id: best.id, name: best.name, distance_mi: distance, other_water };
});

if (rows.length !== 122) throw new Error(`expected 122 towns, got ${rows.length}`);
const lines = rows.map((row) => JSON.stringify(row));
const document =
  '{\n  "generated_by": "tools/extract-stations/town-stations.mjs",\n' +
  '  "rule": "nearest NOAA tide station (69 × hypot(Δlat, Δlon × cos(town latitude)) miles), duplicates and phase-shifted stations left out, lower id on a tie; other_water: an ocean-side station more than 5 miles away",\n' +
  '  "towns": [\n' + lines.join(",\n") + "\n  ]\n}\n";
writeFileSync(join(ROOT, "data", "stations", "town-tide-stations.json"), document);

const distinct = new Set(rows.map((r) => r.id)).size;
const farthest = rows.reduce((a, b) => (b.distance_mi > a.distance_mi ? b : a));
console.log(`${rows.length} towns, ${distinct} distinct stations; farthest: ${farthest.slug} ${farthest.distance_mi} mi`);
const other = rows.filter((r) => r.other_water).map((r) => `${r.slug} (${r.name}, ${r.distance_mi} mi)`);
console.log(`on other water: ${other.join(", ") || "none"}`);
