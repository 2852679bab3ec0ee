import assert from "node:assert/strict";
import fs from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import {
  GENERATED_BY, SOURCE, degreesOf, importReefs, materialOf, parseCsv, readDeployments,
} from "./import-fwc-reefs.mjs";
import { REPO, readTowns } from "./common.mjs";

const FIXTURES = join(REPO, "tests", "fixtures", "structures");
const towns = readTowns();
const byId = (rows) => Object.fromEntries(rows.map((row) => [row.id, row]));

test("the committed fixture is the importer's output for the synthetic table", () => {
  const { rows } = importReefs(readDeployments(join(FIXTURES, "fwc-deployments.csv")), towns);
  const committed = JSON.parse(fs.readFileSync(join(FIXTURES, "fwc-reefs.json"), "utf8"));
  assert.deepEqual(committed, { generated_by: GENERATED_BY, source: SOURCE, rows },
    "rerun import-fwc-reefs.mjs on tests/fixtures/structures/fwc-deployments.csv");
});

test("deployments close together in one county become one site", () => {
  const { rows, skipped } = importReefs(readDeployments(join(FIXTURES, "fwc-deployments.csv")), towns);
  const alpha = byId(rows)["fwc-test-reef-alpha"];
  assert.equal(alpha.deployments, 3);
  assert.equal(alpha.relief_ft, 10, "the highest relief of the site");
  assert.equal(alpha.depth_ft, 22, "the median depth");
  assert.equal(alpha.material, "Module", "the material of most deployments");
  assert.deepEqual(skipped, { "deeper than 45 ft": 1, "county not on the coast": 1 });
});

test("rows carry null relief, coasts, towns and unique ids", () => {
  const { rows } = importReefs(readDeployments(join(FIXTURES, "fwc-deployments.csv")), towns);
  const rowsById = byId(rows);
  assert.equal(rowsById["fwc-test-reef-bravo"].relief_ft, null);
  assert.equal(rowsById["fwc-test-reef-charlie"].coast, "atlantic", "ocean side of the Keys");
  assert.equal(rowsById["fwc-test-reef-delta"].coast, "gulf", "bay side of the Keys");
  assert.equal(rowsById["fwc-test-reef-echo"].coast, "atlantic");
  assert.ok(rowsById["fwc-test-reef-echo-2"], "a second site of the same name gets a suffix");
  assert.equal(new Set(rows.map((r) => r.id)).size, rows.length);
  for (const row of rows) assert.ok(towns.some((t) => t.slug === row.town), row.id);
});

test("a GeoJSON export takes its positions from the points", () => {
  const { rows } = importReefs(readDeployments(join(FIXTURES, "fwc-deployments.geojson")), towns);
  assert.equal(rows.length, 1);
  assert.equal(rows[0].deployments, 2);
  assert.equal(rows[0].relief_ft, 6);
  assert.equal(rows[0].county, "Pinellas");
});

test("degree texts and bare longitudes read as Florida positions", () => {
  const cases = [
    ["29° 54.731′ N", false, 29 + 54.731 / 60],
    ["85° 35.243′ W", true, -(85 + 35.243 / 60)],
    ["82° 07.62'", true, -(82 + 7.62 / 60)],
    ["27°34′45″N", false, 27 + 34 / 60 + 45 / 3600],
    ["-82.6", true, -82.6],
    ["82.6", true, -82.6],
    ["north", false, null],
  ];
  for (const [text, isLongitude, expected] of cases) {
    const got = degreesOf(text, isLongitude);
    if (expected === null) assert.equal(got, null, text);
    else assert.ok(Math.abs(got - expected) < 1e-9, `${text}: ${got}`);
  }
});

test("material texts map to the catalogue's words", () => {
  const cases = [
    ["Concrete culverts", "Concrete"],
    ["24 Dome-shaped modules", "Module"],
    ["Reef balls", "Module"],
    ["Limestone boulders", "Rock"],
    ["Steel units", "Metal"],
    ["Sailboat, fiberglass", "Vessel"],
    ["Pallet balls", "Other"],
    ["", null],
  ];
  for (const [text, word] of cases) assert.equal(materialOf(text), word, text);
});

test("CSV fields keep quoted commas and doubled quotes", () => {
  const rows = parseCsv('a,b\r\n"x, y","say ""hi"""\r\n');
  assert.deepEqual(rows, [{ a: "x, y", b: 'say "hi"' }]);
});
