#include "catalogue/towns.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "catalogue/counties.hpp"

namespace tarrowind::catalogue {
namespace {

// The display name the catalogue promises: slug words in title case, "st" written "St.".
std::string nameFromSlug(const std::string& slug) {
  std::string name;
  std::size_t start = 0;
  while (start <= slug.size()) {
    std::size_t end = slug.find('-', start);
    if (end == std::string::npos) end = slug.size();
    std::string word = slug.substr(start, end - start);
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (word == "St") word = "St.";
    name += (name.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return name;
}

TEST(Towns, TheShippedListLoadsInCoastOrder) {
  const auto towns = allTowns();
  ASSERT_EQ(towns.size(), 122u);
  EXPECT_EQ(towns.front().slug, "perdido-key");
  EXPECT_EQ(towns.back().slug, "fernandina-beach");

  // Coast groups run in one block each, in order around the coast.
  const std::vector<std::pair<std::string, int>> expected_blocks = {
      {"panhandle", 21}, {"big-bend", 12}, {"tampa-bay", 19},
      {"southwest", 26}, {"keys", 6},      {"atlantic", 38}};
  std::vector<std::pair<std::string, int>> blocks;
  for (const Town& town : towns) {
    if (blocks.empty() || blocks.back().first != town.coast) blocks.push_back({town.coast, 0});
    ++blocks.back().second;
  }
  EXPECT_EQ(blocks, expected_blocks);
}

TEST(Towns, EveryRecordKeepsItsPromises) {
  std::set<std::string> counties;
  for (const Town& town : allTowns()) {
    EXPECT_EQ(town.name, nameFromSlug(town.slug)) << town.slug;
    const auto info = countyInfo(town.county);
    ASSERT_TRUE(info) << town.slug << " " << town.county;
    EXPECT_NE(info->coast, "inland") << town.slug << " " << town.county;
    EXPECT_EQ(town.tideless, town.slug == "oak-hill" || town.slug == "titusville") << town.slug;
    counties.insert(town.county);
  }
  EXPECT_EQ(counties.size(), 34u);
  EXPECT_EQ(townBySlug("port-st-joe").name, "Port St. Joe");
  EXPECT_EQ(townBySlug("st-augustine").county, "St. Johns");
  EXPECT_EQ(townBySlug("miami").county, "Miami-Dade");
}

TEST(Towns, OnlyTheUnsourcedTownsAreApproximate) {
  std::set<std::string> approximate;
  for (const Town& town : allTowns()) {
    if (town.approximate) approximate.insert(town.slug);
  }
  EXPECT_EQ(approximate, (std::set<std::string>{"perdido-key", "keaton-beach"}));
}

TEST(TownBySlug, FallsBackToSarasota) {
  EXPECT_EQ(townBySlug("cedar-key").slug, "cedar-key");
  EXPECT_EQ(townBySlug("atlantis").slug, "sarasota");
  EXPECT_EQ(townBySlug("").slug, "sarasota");
  EXPECT_EQ(townBySlug("Sarasota").slug, "sarasota");  // slugs are exact
}

TEST(NearestTown, FindsATownForAnyPoint) {
  for (const Town& town : allTowns()) EXPECT_EQ(nearestTown(town.lat, town.lon), town.slug);
  EXPECT_FALSE(nearestTown(0, 0).empty());
  EXPECT_EQ(nearestTown(std::nan(""), -82), "sarasota");  // unusable input
  EXPECT_EQ(countyAt(townBySlug("key-west").lat + 0.01, townBySlug("key-west").lon), "Monroe");
}

TEST(TownZones, FollowTheGazetteerNotTheMeridian) {
  // Gulf County's coast keeps Eastern time west of -85; Pensacola and Mexico Beach keep Central.
  const struct {
    const char* slug;
    const char* zone;
  } cases[] = {{"port-st-joe", "America/New_York"},  {"cape-san-blas", "America/New_York"},
               {"apalachicola", "America/New_York"}, {"mexico-beach", "America/Chicago"},
               {"pensacola", "America/Chicago"},     {"perdido-key", "America/Chicago"},
               {"sarasota", "America/New_York"}};
  for (const auto& c : cases) EXPECT_EQ(townBySlug(c.slug).zone.name(), c.zone) << c.slug;
  int central = 0;
  for (const Town& town : allTowns()) central += town.zone.name() == "America/Chicago";
  EXPECT_EQ(central, 11);

  const Town& port_st_joe = townBySlug("port-st-joe");
  const core::Json json = port_st_joe;
  EXPECT_EQ(json.at("zone"), "America/New_York");
  EXPECT_EQ(model::clockText(core::parseIso("2026-07-14T16:00:00Z").value(), port_st_joe.zone),
            "12:00 PM");
}

TEST(ZoneAt, TakesTheHoldingTownsClockElseTheMeridian) {
  const Town& port_st_joe = townBySlug("port-st-joe");
  EXPECT_EQ(zoneAt(port_st_joe.lat, port_st_joe.lon).name(), "America/New_York");
  // Just off the town, still in its area and nearer it than Mexico Beach.
  EXPECT_EQ(zoneAt(port_st_joe.lat - 0.02, port_st_joe.lon - 0.02).name(), "America/New_York");
  // Far out in the Gulf, in no town's area: the meridian rule.
  EXPECT_EQ(zoneAt(28.0, -86.5).name(), "America/Chicago");
  EXPECT_EQ(zoneAt(25.5, -84.25).name(), "America/New_York");
}

TEST(CoastLabel, NamesTheSixGroups) {
  EXPECT_EQ(coastLabel("big-bend"), "Big Bend / Nature Coast");
  EXPECT_EQ(coastLabel("keys"), "Florida Keys");
  EXPECT_FALSE(coastLabel("gulf"));
}

TEST(NameForPoint, PrefersASpotThenATownThenCoordinates) {
  const Town& sarasota = townBySlug("sarasota");
  // Synthetic spot 0.3 mile north of the town point (0.3 / 69.09 degrees).
  const SpotLocation spots[] = {
      {"test-flat", "Test Flat", sarasota.lat + 0.3 / 69.09, sarasota.lon}};

  const PlaceName spot = nameForPoint(sarasota.lat, sarasota.lon, spots);
  EXPECT_EQ(spot.name, "Test Flat");
  EXPECT_EQ(spot.kind, "spot");
  EXPECT_EQ(spot.spotId, "test-flat");

  // 0.9 mile from the spot: too far for it, but off the town.
  const PlaceName town = nameForPoint(sarasota.lat - 0.6 / 69.09, sarasota.lon, spots);
  EXPECT_EQ(town.name, "Off Sarasota");
  EXPECT_EQ(town.kind, "town");
  EXPECT_FALSE(town.spotId);

  const PlaceName far = nameForPoint(25.5, -84.25);
  EXPECT_EQ(far.name, "25.5000, -84.2500");
  EXPECT_EQ(far.kind, "coords");
}

}  // namespace
}  // namespace tarrowind::catalogue
