#include "catalogue/station_directory.hpp"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/stations.hpp"
#include "catalogue/town_tide_note.hpp"
#include "catalogue/towns.hpp"

namespace tarrowind::catalogue {
namespace {

TEST(TownTideStation, EveryTownHasOneFromTheStationFile) {
  std::set<std::string> distinct;
  for (const Town& town : allTowns()) {
    const auto station = townTideStation(town.slug);
    ASSERT_TRUE(station) << town.slug;
    const TideStation* record = tideStationById(station->id);
    ASSERT_NE(record, nullptr) << town.slug;
    EXPECT_EQ(station->name, record->name);
    EXPECT_FALSE(record->phase_shift_h) << town.slug;
    // The nearest station: none of the directory lies closer to the town.
    EXPECT_LE(*stationMiles(town.lat, town.lon, station->id),
              *stationMiles(town.lat, town.lon, nearestTideStation(town.lat, town.lon)) + 1e-9)
        << town.slug;
    EXPECT_LT(*stationMiles(town.lat, town.lon, station->id), 20) << town.slug;
    distinct.insert(station->id);
  }
  EXPECT_EQ(tideStationDirectory().size(), distinct.size());
  EXPECT_FALSE(townTideStation("atlantis"));
  EXPECT_EQ(tideStationName({"sarasota", 27.3364, -82.5307}), townTideStation("sarasota")->name);
  EXPECT_FALSE(tideStationName({std::nullopt, 27.3364, -82.5307}));
  EXPECT_FALSE(stationMiles(27, -82, "0000000"));
}

TEST(TownTideNote, SaysWhenTheStationReadsOtherWater) {
  // Titusville's nearest station is the Atlantic pier at Port Canaveral, 18.8 miles away.
  EXPECT_EQ(townTideNote("titusville"),
            "Tides from Port Canaveral (Trident Pier), 18.8 mi away on the ocean side: not the "
            "water at Titusville.");
  EXPECT_FALSE(townTideNote("cape-canaveral"));  // the same pier, in town
  EXPECT_FALSE(townTideNote("sarasota"));
  EXPECT_FALSE(townTideNote("atlantis"));
}

TEST(NearestCurrentStation, UsesGreatCircleMilesWithinTheLimit) {
  const CurrentStation* new_pass = currentStationById("ACT8381");
  ASSERT_NE(new_pass, nullptr);
  const auto hit = nearestCurrentStation(new_pass->lat, new_pass->lon);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->id, "ACT8381");
  EXPECT_DOUBLE_EQ(hit->distance_mi, 0);
  // Out in the Gulf, far from every current station.
  EXPECT_FALSE(nearestCurrentStation(26.0, -85.0));
  EXPECT_FALSE(nearestCurrentStation(0, 0));
  EXPECT_TRUE(nearestCurrentStation(26.0, -85.0, 1e6));
}

TEST(CurrentStationName, MovesATrailingOffToTheFront) {
  EXPECT_EQ(currentStationName("ACT8386"), "off Golden Gate Point");
  EXPECT_EQ(currentStationName("ACT8381"), "New Pass");
  EXPECT_EQ(currentStationName("nope"), "");
}

TEST(SpotCurrentStation, ReadsTheSpotTable) {
  const auto phillippi = spotCurrentStation("phillippi-creek-mouth");
  ASSERT_TRUE(phillippi);
  EXPECT_EQ(phillippi->id, "ACT8376");
  EXPECT_EQ(phillippi->name, "Sarasota Bay, south end, bridge");
  EXPECT_DOUBLE_EQ(phillippi->distance_mi, 1.6);
  EXPECT_FALSE(spotCurrentStation("sarasota"));
  for (const auto* type : {"pass", "inlet", "jetty", "bridge"})
    EXPECT_TRUE(flowDependentSpotType(type));
  EXPECT_FALSE(flowDependentSpotType("flat"));
}

TEST(NearestGauge, FindsDatumStationsWithinTheLimit) {
  const auto pensacola = nearestDatumStation(30.40, -87.21);
  ASSERT_TRUE(pensacola);
  EXPECT_LE(pensacola->distance_mi, 60);
  ASSERT_TRUE(pensacola->navd88_minus_mllw_ft);
  EXPECT_GT(*pensacola->navd88_minus_mllw_ft, 0);
  EXPECT_LT(*pensacola->navd88_minus_mllw_ft, 5);
  EXPECT_TRUE(nearestGauge("level", 30.40, -87.21));
  EXPECT_FALSE(nearestGauge("temp", 30.40, -87.21));  // no source lists them
  EXPECT_FALSE(nearestGauge("level", 26.0, -85.0, 30));
}

}  // namespace
}  // namespace tarrowind::catalogue
