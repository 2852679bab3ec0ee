#include "catalogue/speed_zones.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tarrowind::catalogue {
namespace {

// The zone importer's output for its synthetic export (tests/fixtures/ramps/): a slow-speed
// square with a hole, an idle-speed MultiPolygon of two squares, a caution zone of kind
// "manatee" and a speed-limit square overlapping the first.
std::vector<ZoneFeature> fixtureZones() {
  std::ifstream file(TARROWIND_TEST_FIXTURES "/ramps/manatee-zones.geojson");
  std::stringstream text;
  text << file.rdbuf();
  return parseZoneDocument(text.str());
}

std::vector<std::string> kindsAt(double lon, double lat, std::span<const ZoneFeature> zones) {
  std::vector<std::string> kinds;
  for (const ZoneFeature* zone : zonesAt(lon, lat, zones)) kinds.push_back(zone->zone_type);
  return kinds;
}

ZoneFeature featureOf(ZoneRing ring) {
  return {.zone_type = "slow-speed", .polygons = {{std::move(ring)}}};
}

TEST(ZonesAt, HolesMultiPolygonsAndDocumentOrder) {
  const auto zones = fixtureZones();
  ASSERT_EQ(zones.size(), 4u);
  EXPECT_EQ(zones[0].name, "Testland County");
  EXPECT_EQ(zones[0].citation, "FAC 68C-22.999(1)(a)");
  EXPECT_EQ(zones[3].text, "");  // null in the document

  struct Case {
    double lon, lat;
    std::vector<std::string> kinds;
    const char* where;
  };
  const Case cases[] = {
      {-80.8, 27.2, {"slow-speed"}, "inside the outline"},
      {-80.5, 27.5, {}, "inside the hole"},
      {-78.95, 26.05, {"idle-speed"}, "first polygon of the MultiPolygon"},
      {-78.45, 26.05, {"idle-speed"}, "second polygon of the MultiPolygon"},
      {-78.7, 26.05, {}, "between the two polygons"},
      {-80.1, 27.9, {"slow-speed", "speed-limit"}, "two zones overlap"},
      {-76.95, 25.05, {"manatee"}, "caution zone"},
      {-82.0, 27.5, {}, "west of everything"},
  };
  for (const Case& c : cases) EXPECT_EQ(kindsAt(c.lon, c.lat, zones), c.kinds) << c.where;
}

TEST(ZonesAt, AVertexAtThePointsLatitudeCountsOnce) {
  // A diamond: the ray east from its centre runs through the vertex (1, 0).
  const ZoneFeature diamond = featureOf({{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}});
  // A square with a V cut into its top, the bottom of the V at (2, 1).
  const ZoneFeature notched =
      featureOf({{0, 0}, {4, 0}, {4, 2}, {3, 2}, {2, 1}, {1, 2}, {0, 2}, {0, 0}});
  struct Case {
    const ZoneFeature& zone;
    double lon, lat;
    bool inside;
    const char* where;
  };
  const Case cases[] = {
      {diamond, 0, 0, true, "centre, ray through one vertex"},
      {diamond, -2, 0, false, "west, ray through both side vertices"},
      {diamond, 0.9, 0, true, "just inside the east vertex"},
      {diamond, 1.5, 0, false, "east of the east vertex"},
      {notched, 0.5, 1, true, "ray grazes the bottom of the V"},
      {notched, 2, 1.5, false, "inside the V"},
      {notched, 3.5, 1, true, "east of the V"},
  };
  for (const Case& c : cases) EXPECT_EQ(zoneContains(c.zone, c.lon, c.lat), c.inside) << c.where;
}

TEST(ZoneLabel, EachKindAndTheFallback) {
  const std::pair<const char*, const char*> cases[] = {
      {"slow-speed", "Slow speed"}, {"speed-limit", "Posted speed limit"},
      {"idle-speed", "Idle speed"}, {"no-entry", "No entry"},
      {"no-motor", "No motor"},     {"manatee", "Restricted speed"},
      {"", "Restricted speed"},     {"Slow-Speed", "Restricted speed"},
  };
  for (const auto& [kind, label] : cases) EXPECT_EQ(zoneLabel(kind), label) << kind;
}

TEST(ParseZoneDocument, WhatCannotBeReadGivesNoZones) {
  EXPECT_TRUE(parseZoneDocument("").empty());
  EXPECT_TRUE(parseZoneDocument("{\"type\": \"FeatureCollection\", \"features\": [").empty());
  EXPECT_TRUE(parseZoneDocument("{\"type\": \"FeatureCollection\"}").empty());
  // One readable feature among a point, a broken ring and a feature without geometry.
  const auto zones = parseZoneDocument(R"({"features": [
      {"geometry": {"type": "Point", "coordinates": [0, 0]}},
      {"geometry": {"type": "Polygon", "coordinates": [[[0, 0], [1, "x"], [1, 1], [0, 0]]]}},
      {"properties": {"zone_type": "no-entry"}},
      {"properties": null, "geometry": {"type": "Polygon",
       "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}}]})");
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].zone_type, "");
  EXPECT_EQ(kindsAt(0.9, 0.1, zones).size(), 1u);
}

TEST(BuiltInZones, TheShippedDocumentLoads) {
  std::span<const ZoneFeature> zones;
  ASSERT_NO_THROW(zones = builtInZones());
  for (const ZoneFeature& zone : zones) {
    EXPECT_FALSE(zone.polygons.empty()) << zone.name;
    EXPECT_FALSE(zone.zone_type.empty()) << zone.name;
  }
}

}  // namespace
}  // namespace tarrowind::catalogue
