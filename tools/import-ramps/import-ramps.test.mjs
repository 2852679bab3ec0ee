// The launch importer on the synthetic inventory export in tests/fixtures/ramps/, and the check
// that the committed output fixture (which the engine's tests load) is what the importer makes.

import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { join } from "node:path";
import { REPO, readCollection } from "./geojson.mjs";
import { fileUnderTown, importRamps, kindOf, slugify } from "./import-ramps.mjs";

const FIXTURES = join(REPO, "tests", "fixtures", "ramps");
const towns = JSON.parse(fs.readFileSync(join(REPO, "data", "towns.json"), "utf8")).towns;
const imported = importRamps(readCollection(join(FIXTURES, "boat-ramp-inventory.geojson")), towns);
const byId = Object.fromEntries(imported.document.ramps.map((r) => [r.id, r]));

test("every kept record has every field, ids unique and in name order", () => {
  const ids = imported.document.ramps.map((r) => r.id);
  assert.deepEqual(ids, [
    "ramp-fixture-launch-alpha", "ramp-fixture-launch-alpha-2",
    "ramp-fixture-launch-bravo", "ramp-fixture-launch-charlie",
  ]);
  const fields = ["id", "name", "lat", "lon", "kind", "lanes", "dock", "trailer_spaces", "fee",
    "fee_amount", "restroom", "surface", "hours", "water_body", "city", "county", "town"];
  for (const ramp of imported.document.ramps) assert.deepEqual(Object.keys(ramp), fields, ramp.id);
});

test("a repeated name keeps both launches apart, the southern one first", () => {
  const [first, second] = [byId["ramp-fixture-launch-alpha"], byId["ramp-fixture-launch-alpha-2"]];
  assert.equal(first.name, second.name);
  assert.deepEqual([first.lat, first.lon, first.kind], [24.71, -81.08, "ramp"]);
  assert.deepEqual([second.lat, second.lon, second.kind], [24.72, -81.05, "paddle"]);
});

test("attribute values become the record's types", () => {
  const ramp = byId["ramp-fixture-launch-alpha"];
  assert.deepEqual(
    [ramp.lanes, ramp.dock, ramp.trailer_spaces, ramp.fee, ramp.fee_amount, ramp.restroom],
    [2, true, 1200, "yes", 7.5, true],
  );
  const paddle = byId["ramp-fixture-launch-alpha-2"];
  // No lanes at a paddle launch is unknown, not zero lanes; unknown values are null.
  assert.deepEqual([paddle.lanes, paddle.dock, paddle.fee, paddle.water_body], [null, null, null, null]);
  const bravo = byId["ramp-fixture-launch-bravo"];
  assert.equal(bravo.dock, null, "a word that is neither yes nor no");
  assert.equal(bravo.trailer_spaces, null, "a fractional count");
  const charlie = byId["ramp-fixture-launch-charlie"];
  assert.deepEqual([charlie.name, charlie.city, charlie.fee, charlie.fee_amount, charlie.trailer_spaces],
    ["Fixture Launch Charlie", null, "no", null, 0]);
  assert.deepEqual([charlie.lat, charlie.lon], [24.56, -81.77], "five decimals");
});

test("launches are filed under the nearest town whose area holds them", () => {
  assert.equal(byId["ramp-fixture-launch-alpha"].town, "marathon");
  assert.equal(byId["ramp-fixture-launch-bravo"].town, "big-pine-key");
  assert.equal(byId["ramp-fixture-launch-charlie"].town, "key-west");

  const pair = [{ slug: "first", lat: 27, lon: -82 }, { slug: "second", lat: 27, lon: -81.5 }];
  assert.equal(fileUnderTown(27, -81.75, pair), "first", "a tie goes to the earlier town");
  assert.equal(fileUnderTown(27, -81.7, pair), "second");
  assert.equal(fileUnderTown(27.37, -82, pair), null, "beyond 0.36 degrees of every town");
});

test("features that cannot become a launch are dropped with a reason", () => {
  const reasons = Object.fromEntries(imported.dropped.map((d) => [d.name, d.reason]));
  assert.deepEqual(reasons, {
    "Fixture Launch Inland": "in no town's area",
    "Fixture Marina": "neither a trailer ramp nor a paddle launch",
    "Fixture Launch Nocounty": "no county",
    "Fixture Launch Nowhere": "no point geometry",
  });
  assert.equal(imported.coverage.name, 8);
  assert.equal(imported.coverage.lanes, 4);
});

test("names, kinds and projected exports", () => {
  assert.equal(slugify("St. Mary's Boat Ramp & Park"), "st-marys-boat-ramp-and-park");
  assert.equal(slugify("Cañon  Launch #2"), "canon-launch-2");
  assert.equal(kindOf("Canoe/Kayak Launch"), "paddle");
  assert.equal(kindOf("Non-Motorized Launch"), "paddle");
  assert.equal(kindOf("Trailer Ramp"), "ramp");
  assert.equal(kindOf(null), null);
  const projected = {
    type: "FeatureCollection",
    features: [{ type: "Feature", geometry: { type: "Point", coordinates: [-9028000, 2850000] },
      properties: { NAME: "x", TYPE: "Boat Ramp", COUNTY: "Monroe" } }],
  };
  assert.throws(() => importRamps(projected, towns), /not in degrees/);
});

test("the committed output fixture is the importer's output", () => {
  const committed = JSON.parse(fs.readFileSync(join(FIXTURES, "ramps.json"), "utf8"));
  assert.deepEqual(committed, imported.document,
    "rerun: node import-ramps.mjs --input ../../tests/fixtures/ramps/boat-ramp-inventory.geojson" +
    " --output ../../tests/fixtures/ramps/ramps.json");
});
