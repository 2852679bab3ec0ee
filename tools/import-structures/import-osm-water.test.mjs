import assert from "node:assert/strict";
import fs from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { GENERATED_BY, SOURCE, importWater, kindOf } from "./import-osm-water.mjs";
import { REPO, readJson, readTowns } from "./common.mjs";

const FIXTURES = join(REPO, "tests", "fixtures", "structures");
const towns = readTowns();

test("the committed fixture is the importer's output for the synthetic answer", () => {
  const { rows } = importWater(readJson(join(FIXTURES, "overpass.json")), towns);
  const committed = JSON.parse(fs.readFileSync(join(FIXTURES, "candidate-water.json"), "utf8"));
  assert.deepEqual(committed, { generated_by: GENERATED_BY, source: SOURCE, rows },
    "rerun import-osm-water.mjs on tests/fixtures/structures/overpass.json");
});

test("tags decide the kind, first match wins", () => {
  const cases = [
    [{ natural: "reef" }, "reef"],
    [{ historic: "wreck", natural: "reef" }, "wreck"],
    [{ "seamark:type": "wreck" }, "wreck"],
    [{ "seamark:type": "obstruction" }, "obstruction"],
    [{ "seamark:type": "rock" }, "rock"],
    [{ man_made: "breakwater" }, "breakwater"],
    [{ man_made: "groyne" }, "groyne"],
    [{ man_made: "pier", leisure: "fishing" }, "pier"],
    [{ leisure: "fishing" }, "fishing"],
    [{ amenity: "bench" }, null],
    [undefined, null],
  ];
  for (const [tags, kind] of cases) assert.equal(kindOf(tags), kind, JSON.stringify(tags));
});

test("relations, unplaced elements and points outside every town area are left out", () => {
  const { rows, skipped } = importWater(readJson(join(FIXTURES, "overpass.json")), towns);
  assert.deepEqual(skipped, {
    "no kind": 1,
    relation: 1,
    "outside every town area": 1,
    "no position (ask for `out center`)": 1,
  });
  assert.equal(rows.filter((r) => r.id === "osm-node-1001").length, 1, "each element once");
  const unnamed = rows.find((r) => r.id === "osm-way-2002");
  assert.equal(unnamed.name, "Fishing pier", "an unnamed element takes its label");
});

test("an answer without elements stops the import", () => {
  assert.throws(() => importWater({ remark: "runtime error" }, towns), /no elements/);
});
