// Checks a towns.json document against the fixed town list: count, unique slugs, order, coasts,
// coast counts, Florida bounds, county names and time zones. Run by the extraction before it writes, or alone:
// `node self-check.mjs [path]` (default ../../data/towns.json).

import fs from "node:fs";
import { fileURLToPath } from "node:url";
import { COAST_COUNTS, COUNTIES, TIDELESS, displayName, townList } from "./town-list.mjs";

const LAT_RANGE = [24.4, 31.1];
const LON_RANGE = [-87.7, -79.9];
const FLORIDA_ZONES = ["America/New_York", "America/Chicago"];

// Returns a list of problems; an empty list means the document passed.
export function checkTowns(doc) {
  const problems = [];
  const towns = Array.isArray(doc?.towns) ? doc.towns : [];
  const expected = townList();
  if (towns.length !== expected.length) {
    problems.push(`expected ${expected.length} towns, found ${towns.length}`);
  }

  const seen = new Set();
  for (const town of towns) {
    if (seen.has(town.slug)) problems.push(`duplicate slug ${town.slug}`);
    seen.add(town.slug);
  }

  expected.forEach((want, i) => {
    const town = towns[i];
    if (!town) return;
    const at = `#${i} ${town.slug}`;
    if (town.slug !== want.slug) problems.push(`${at}: expected ${want.slug} here`);
    if (town.coast !== want.coast) problems.push(`${at}: coast ${town.coast}, expected ${want.coast}`);
    if (town.name !== displayName(want.slug)) problems.push(`${at}: name "${town.name}"`);
    if (TIDELESS.has(want.slug) ? town.tideless !== true : "tideless" in town) {
      problems.push(`${at}: tideless flag wrong`);
    }
    if (town.gap) return; // a recorded gap has no position or county to check
    if (!(town.lat >= LAT_RANGE[0] && town.lat <= LAT_RANGE[1])) problems.push(`${at}: lat ${town.lat}`);
    if (!(town.lon >= LON_RANGE[0] && town.lon <= LON_RANGE[1])) problems.push(`${at}: lon ${town.lon}`);
    if (!COUNTIES.includes(town.county)) problems.push(`${at}: county "${town.county}" not in table`);
    if (!FLORIDA_ZONES.includes(town.zone)) problems.push(`${at}: zone "${town.zone}"`);
  });

  const counts = {};
  for (const town of towns) counts[town.coast] = (counts[town.coast] ?? 0) + 1;
  for (const [coast, count] of Object.entries(COAST_COUNTS)) {
    if (counts[coast] !== count) problems.push(`coast ${coast}: ${counts[coast] ?? 0} towns, expected ${count}`);
  }
  return problems;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const path = process.argv[2] ?? fileURLToPath(new URL("../../data/towns.json", import.meta.url));
  const problems = checkTowns(JSON.parse(fs.readFileSync(path, "utf8")));
  for (const problem of problems) console.error(`self-check: ${problem}`);
  console.log(problems.length === 0 ? `self-check: ${path} passed` : `self-check: ${problems.length} problem(s)`);
  process.exit(problems.length === 0 ? 0 : 1);
}
