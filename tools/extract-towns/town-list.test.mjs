// Name matching across sources and the self-check's ability to catch a damaged towns.json.
// Synthetic documents only; `npm test` needs no data package.

import test from "node:test";
import assert from "node:assert/strict";
import { displayName, nameKey, tableCounty, townList } from "./town-list.mjs";
import { checkTowns } from "./self-check.mjs";

test("names from different sources meet on one key", () => {
  assert.equal(displayName("port-st-joe"), "Port St. Joe");
  assert.equal(displayName("st-augustine"), "St. Augustine");
  assert.equal(displayName("fort-myers-beach"), "Fort Myers Beach");
  const same = [
    ["St. Pete Beach", "Saint Pete Beach"],
    ["Fort Myers", "Ft. Myers"],
    ["Port St. Joe", "PORT SAINT JOE"],
    ["Lake Worth Beach", "Lake-Worth Beach"],
  ];
  for (const [a, b] of same) assert.equal(nameKey(a), nameKey(b), `${a} / ${b}`);
  // "st" only as a whole word: Stuart and Steinhatchee keep their names.
  assert.notEqual(nameKey("Stuart"), nameKey("Saintuart"));
  assert.notEqual(nameKey("Fortune"), nameKey("Ftune"));
});

test("county names map to the table's spelling or to nothing", () => {
  assert.equal(tableCounty("Saint Johns County"), "St. Johns");
  assert.equal(tableCounty("St. Lucie"), "St. Lucie");
  assert.equal(tableCounty("Miami-Dade County"), "Miami-Dade");
  assert.equal(tableCounty("DeSoto"), "DeSoto");
  assert.equal(tableCounty("Baldwin"), undefined);
  assert.equal(tableCounty("Dade"), undefined);
});

function goodDocument() {
  return {
    towns: townList().map(({ slug, coast }) => ({
      slug, name: displayName(slug), lat: 27, lon: -82, county: "Sarasota", coast, zone: "America/New_York",
      ...(slug === "oak-hill" || slug === "titusville" ? { tideless: true } : {}),
    })),
  };
}

test("self-check passes a sound document and names each fault in a damaged one", () => {
  assert.deepEqual(checkTowns(goodDocument()), []);

  const faults = [
    ["swapped order", (t) => { [t[0], t[1]] = [t[1], t[0]]; }, /expected perdido-key here/],
    ["duplicate slug", (t) => { t[1].slug = t[0].slug; }, /duplicate slug perdido-key/],
    ["wrong coast", (t) => { t[21].coast = "panhandle"; }, /coast big-bend: 11 towns/],
    ["lost town", (t) => { t.pop(); }, /expected 122 towns, found 121/],
    ["Alabama longitude", (t) => { t[0].lon = -87.9; }, /lon -87.9/],
    ["county outside the table", (t) => { t[5].county = "Baldwin"; }, /county "Baldwin" not in table/],
    ["tideless on a tidal town", (t) => { t[3].tideless = true; }, /tideless flag wrong/],
    ["display name", (t) => { t[11].name = "Port Saint Joe"; }, /name "Port Saint Joe"/],
    ["zone outside Florida's two", (t) => { t[0].zone = "America/Denver"; }, /zone "America\/Denver"/],
  ];
  for (const [label, damage, expected] of faults) {
    const doc = goodDocument();
    damage(doc.towns);
    const problems = checkTowns(doc);
    assert.ok(problems.some((p) => expected.test(p)), `${label}: ${problems.join("; ")}`);
  }
});
