// The speed-zone importer on the synthetic export in tests/fixtures/ramps/, and the check that
// the committed output fixture (which the engine's tests load) is what the importer makes.

import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { join } from "node:path";
import { REPO, readCollection } from "./geojson.mjs";
import { NOTE, SOURCE, citationOf, formatZones, importZones, zoneTypeOf } from "./import-zones.mjs";

const FIXTURES = join(REPO, "tests", "fixtures", "ramps");
const imported = importZones(readCollection(join(FIXTURES, "manatee-zones-export.geojson")), "2026-01-02");
const features = imported.document.features;

test("the document carries its note, source and date", () => {
  const { type, note, source, generated } = imported.document;
  assert.deepEqual([type, note, source, generated], ["FeatureCollection", NOTE, SOURCE, "2026-01-02"]);
});

test("properties are mapped from the export's fields", () => {
  assert.deepEqual(features.map((f) => f.properties), [
    { name: "Testland County", zone_type: "slow-speed", text: "Slow Speed (All Year)",
      citation: "FAC 68C-22.999(1)(a)", county: "Testland" },
    { name: "Testland County", zone_type: "idle-speed", text: "Idle Speed (Nov 15 - Mar 31)",
      citation: "FAC 68C-22.999(2)", county: "Testland County" },
    { name: "Testland County", zone_type: "manatee", text: "Caution Area (All Year)",
      citation: "FAC 68C-22.999(3)", county: "Testland" },
    { name: "Testland County", zone_type: "speed-limit", text: null, citation: null, county: "Testland" },
  ]);
});

test("zone kinds come from the posted text first, then the class code", () => {
  const cases = [
    ["Slow Speed (Nov 15 - Mar 31)/25 MPH (Remainder of Year)", "IS", "slow-speed"],
    ["25 MPH (All Year)", null, "speed-limit"],
    ["No Entry (All Year)", null, "no-entry"],
    ["Motorboats Prohibited (Nov 15 - Mar 31)", null, "no-motor"],
    [null, "35", "speed-limit"],
    [null, "is", "idle-speed"],
    [null, "CAUTION", "manatee"],
    [null, null, "manatee"],
  ];
  for (const [text, code, kind] of cases) assert.equal(zoneTypeOf(text, code), kind, `${text} / ${code}`);
  assert.equal(citationOf(" 68C-22.006(2)(d)1. "), "FAC 68C-22.006(2)(d)1.");
});

test("geometry keeps holes and polygons, rounds, and drops what has no area", () => {
  assert.deepEqual(features.map((f) => f.geometry.type), ["Polygon", "MultiPolygon", "Polygon", "Polygon"]);
  assert.equal(features[0].geometry.coordinates.length, 2, "outline and hole");
  assert.equal(features[1].geometry.coordinates.length, 2, "both polygons");
  // Rounded, the repeated first position collapses and the open ring is closed.
  assert.deepEqual(features[3].geometry.coordinates[0],
    [[-80.2, 27.8], [-79.8, 27.8], [-79.8, 28.2], [-80.2, 28.2], [-80.2, 27.8]]);
  assert.deepEqual(imported.dropped, [4, 5], "a point, and a ring that rounds to one position");
});

test("the committed output fixture is the importer's output", () => {
  const committed = fs.readFileSync(join(FIXTURES, "manatee-zones.geojson"), "utf8");
  assert.equal(committed, formatZones(imported.document),
    "rerun: node import-zones.mjs --generated 2026-01-02" +
    " --input ../../tests/fixtures/ramps/manatee-zones-export.geojson" +
    " --output ../../tests/fixtures/ramps/manatee-zones.geojson");
});
