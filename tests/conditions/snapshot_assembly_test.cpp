#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "conditions/canned_client.hpp"
#include "conditions/rule_upstream.hpp"
#include "conditions/sample_documents.hpp"
#include "conditions/snapshot.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::Json;
using testing::testSettings;

using testing::liveOn;
using testing::RuleUpstream;

Instant at(const char* iso) { return *core::parseIso(iso); }

TEST(AssembleSnapshot, EverySourceFailingLeavesTheFallbacks) {
  testing::CannedClient nothing;
  const core::Settings settings = testSettings();
  const Instant now = at("2026-06-27T16:00:00Z");
  const ConditionsSnapshot snapshot =
      assembleSnapshot({nothing, settings}, spotPlace("somewhere", now), {.now = now});
  EXPECT_EQ(snapshot.spot_id, "somewhere");
  EXPECT_EQ(snapshot.water_temp_f, 75);
  EXPECT_EQ(snapshot.baro_trend, "steady");
  EXPECT_FALSE(snapshot.tide || snapshot.tide_range_ft || snapshot.tide_movement);
  EXPECT_FALSE(snapshot.wind_mph || snapshot.wind_dir || snapshot.sight_fishing_score);
  EXPECT_FALSE(snapshot.storm_status || snapshot.red_tide_status || snapshot.salinity_ppt);
  EXPECT_GE(snapshot.solunar.rating, 1);
  EXPECT_FALSE(snapshot.solunar.moon_phase.empty());
  EXPECT_TRUE(snapshot.sight_fishing_window);  // light needs no source
}

TEST(AssembleSnapshot, TidesAreUsedOnlyWithAnExtremeWithinTwelveHours) {
  testing::CannedClient nothing;
  const core::Settings settings = testSettings();
  const Instant now = at("2026-06-27T16:00:00Z");
  const auto extremes = [&](double last_hours_ago) {
    const Instant last = now - static_cast<Instant>(last_hours_ago * core::kMsPerHour);
    return std::vector<model::TideExtreme>{{last - 12 * core::kMsPerHour, 0.2, "L"},
                                           {last - 6 * core::kMsPerHour, 2.4, "H"},
                                           {last, 0.4, "L"}};
  };
  const SnapshotPlace place = spotPlace("somewhere", now);
  const auto stale =
      assembleSnapshot({nothing, settings}, place, {.now = now, .tideExtrema = extremes(13)});
  EXPECT_FALSE(stale.tide);
  const auto recent =
      assembleSnapshot({nothing, settings}, place, {.now = now, .tideExtrema = extremes(11)});
  ASSERT_TRUE(recent.tide);
  EXPECT_DOUBLE_EQ(*recent.tide_range_ft, 2.2);
  EXPECT_TRUE(recent.tide_movement);
}

TEST(AssembleSnapshot, StormCellsGoThroughTheRouteOnlyWhenAsked) {
  const core::Settings settings = testSettings("https://service.test");
  const Instant now = at("2026-06-27T16:00:00Z");
  for (const bool via_route : {false, true}) {
    RuleUpstream upstream;
    assembleSnapshot({upstream, settings}, spotPlace("somewhere", now),
                     {.now = now, .stormCellsViaRoute = via_route});
    EXPECT_EQ(upstream.wasAsked("https://service.test/api/nexrad?"), via_route);
    EXPECT_EQ(upstream.wasAsked("https://iem.test/geojson/nexrad_attr.geojson"), !via_route);
    EXPECT_TRUE(upstream.wasAsked("https://service.test/api/redtide?"));
  }
}

// With every upstream down the samples answer: a falling barometer from 06:00 to 12:00 UTC on
// 27 June 2026, current weather, the Port Manatee gauge and the NWS warning.
TEST(TownSnapshot, SamplesStandInAndSaySo) {
  RuleUpstream down;
  const Instant noon = at("2026-06-27T12:30:00Z");
  auto live = liveOn(down, testSettings(), noon);
  const ConditionsSnapshot snapshot = townSnapshot(*live, kDefaultCentre, noon);
  EXPECT_TRUE(snapshot.sample);
  EXPECT_EQ(snapshot.baro_trend, "falling");
  // The station's latest temperature (the general water-temperature sample): the marine sample
  // carries no sea temperature.
  EXPECT_DOUBLE_EQ(snapshot.water_temp_f, 82.4);
  EXPECT_EQ(snapshot.wind_dir, "se");
  ASSERT_TRUE(snapshot.storm_status);
  EXPECT_TRUE(snapshot.tide);  // built-in tables

  // Readings that end seven hours before now say nothing about the trend.
  const Instant evening = at("2026-06-27T19:00:00Z");
  auto later = liveOn(down, testSettings(), evening);
  EXPECT_EQ(townSnapshot(*later, kDefaultCentre, evening).baro_trend, "steady");
}

TEST(TownSnapshot, MarineTemperatureComesBeforeTheGauge) {
  const core::Settings settings = testSettings();
  const FixtureClient samples(settings);
  RuleUpstream upstream;
  upstream.answer("product=water_temperature",  // a gauge reading of 86.4 F
                  *samples.sampleFor("product=water_temperature&date=latest"));
  upstream.answer("https://marine.test/", Json{{"current", {{"sea_surface_temperature", 84.0}}}});
  const Instant now = at("2026-06-27T12:00:00Z");
  auto live = liveOn(upstream, settings, now);
  EXPECT_DOUBLE_EQ(townSnapshot(*live, kDefaultCentre, now).water_temp_f, 84.0);
}

// A storm cell moving at 1.7e308 kt once made the whole snapshot fail its checks.
TEST(TownSnapshot, AnImpossibleValueCostsItsOwnFieldOnly) {
  const Instant now = at("2026-06-27T12:00:00Z");
  const auto cell = [&](double knots) {
    return Json{{"type", "Feature"},
                {"geometry",
                 {{"type", "Point"}, {"coordinates", {kDefaultCentre.lon, kDefaultCentre.lat}}}},
                {"properties",
                 {{"drct", 270}, {"sknt", knots}, {"max_dbz", 60}, {"valid", core::isoText(now)}}}};
  };
  RuleUpstream upstream;
  upstream.answer("nexrad_attr", Json{{"features", {cell(1.7e308)}}});
  upstream.answer("https://marine.test/", Json{{"current", {{"sea_surface_temperature", 1e308}}}});
  auto live = liveOn(upstream, testSettings(), now);
  const ConditionsSnapshot alone = townSnapshot(*live, kDefaultCentre, now);
  ASSERT_TRUE(alone.storm_status);  // the sample alerts
  EXPECT_FALSE(alone.storm_status->nearest_cell);
  EXPECT_DOUBLE_EQ(alone.water_temp_f, 82.4);  // the gauge, not the impossible sea temperature

  RuleUpstream beside_a_good_one;
  beside_a_good_one.answer("nexrad_attr", Json{{"features", {cell(1.7e308), cell(12)}}});
  auto live_too = liveOn(beside_a_good_one, testSettings(), now);
  const ConditionsSnapshot both = townSnapshot(*live_too, kDefaultCentre, now);
  ASSERT_TRUE(both.storm_status && both.storm_status->nearest_cell);
  EXPECT_NEAR(both.storm_status->nearest_cell->speed_mph, 12 * 1.15078, 1e-9);
}

TEST(TownSnapshot, LiveAnswersThatFailToParseAreNotSamples) {
  RuleUpstream upstream;
  upstream.answer("", Json::object());  // every source answers, none usefully
  const Instant now = at("2026-06-27T12:00:00Z");
  auto live = liveOn(upstream, testSettings(), now);
  const ConditionsSnapshot snapshot = townSnapshot(*live, kDefaultCentre, now);
  EXPECT_FALSE(snapshot.sample);
  EXPECT_EQ(snapshot.water_temp_f, 75);
}

}  // namespace
}  // namespace tarrowind::conditions
