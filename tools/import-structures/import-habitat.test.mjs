import assert from "node:assert/strict";
import fs from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { SPOTS_PATH, importHabitat } from "./import-habitat.mjs";
import { REPO, readJson } from "./common.mjs";

const FIXTURES = join(REPO, "tests", "fixtures", "structures");
const spotIds = readJson(SPOTS_PATH).spots.map((s) => s.id);
const measurements = () => readJson(join(FIXTURES, "habitat-measurements.json"));

test("the committed fixture is the importer's output for the synthetic measurements", () => {
  const committed = JSON.parse(fs.readFileSync(join(FIXTURES, "spot-habitat.json"), "utf8"));
  assert.deepEqual(committed, importHabitat(measurements(), spotIds),
    "rerun import-habitat.mjs on tests/fixtures/structures/habitat-measurements.json");
});

test("records are filed in catalogue order with beds largest first and three features at most", () => {
  const { spots } = importHabitat(measurements(), spotIds);
  assert.deepEqual(Object.keys(spots), ["bird-key-flats", "skyway-bridge-rubble"]);
  const bird = spots["bird-key-flats"];
  assert.deepEqual(bird.oyster.beds.map((b) => b.area_m2), [900, 410, 150]);
  assert.equal(bird.oyster.beds_in_box, 4, "the count keeps every bed in the box");
  assert.deepEqual(bird.survey.features.map((f) => f.kind), ["drop", "pothole", "bar"]);
  assert.equal(bird.survey.features[1].shallow_ft, null, "only a drop has a shallow side");
  assert.equal(spots["skyway-bridge-rubble"].seagrass_edge.edge, null);
});

test("figures out of range and unknown spots are all reported", () => {
  const bad = measurements();
  bad.spots[0].seagrass.grass_share = 1.5;
  bad.spots[0].bathy.deep_6ft_within_m = 200;
  bad.spots[1].spot_id = "atlantis";
  assert.throws(
    () => importHabitat(bad, spotIds),
    (error) =>
      /grass_share/.test(error.message) &&
      /deep_6ft_within_m/.test(error.message) &&
      /not a curated spot/.test(error.message),
  );
});
