#include "conditions/observed_water.hpp"

#include <gtest/gtest.h>

#include "catalogue/station_directory.hpp"
#include "conditions/noaa_test_settings.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::Json;

Instant at(const char* iso) { return *core::parseIso(iso); }

Json dataRow(const char* t, const char* v) { return {{"data", {{{"t", t}, {"v", v}}}}}; }

class ObservedWaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lat = kDefaultCentre.lat;
    lon = kDefaultCentre.lon;
    level_gauge = catalogue::nearestGauge("level", lat, lon, kObservedGaugeMiles);
    temp_gauge = catalogue::nearestGauge("temp", lat, lon, kObservedGaugeMiles);
    // The temperature directory may be empty (no source lists those gauges); then the reading
    // is always absent.
    ASSERT_TRUE(level_gauge);
  }

  testing::RuleUpstream client;
  core::Settings settings = testing::fakeNoaaSettings();
  double lat = 0, lon = 0;
  std::optional<catalogue::GaugeHit> level_gauge, temp_gauge;
};

Json sixMinuteRows(const char* t, const char* v) {
  return {{"predictions", {{{"t", t}, {"v", v}}}}};
}

TEST_F(ObservedWaterTest, FreshGaugesAndSatelliteAreRead) {
  client.answer("product=water_level", dataRow("2026-06-27 12:00", "2.31"));
  client.answer("interval=6&station=" + level_gauge->id + "&",
                sixMinuteRows("2026-06-27 12:00", "1.90"));
  client.answer("product=water_temperature&date=latest", dataRow("2026-06-27 11:54", "86.4"));
  // No satellite reader given: CoastWatch's grid is asked.
  client.answer("noaacwBLENDEDsstDNDaily",
                {{"table",
                  {{"columnNames", {"time", "latitude", "longitude", "analysed_sst"}},
                   {"rows", {{"2026-06-26T12:00:00Z", 27.275, -82.625, 30.2}}}}}});

  const ObservedWater water =
      observedWater({client, settings}, at("2026-06-27T14:30:00Z"));  // the default centre

  ASSERT_TRUE(water.level);
  EXPECT_EQ(water.level->station, level_gauge->name);
  EXPECT_EQ(water.level->distance_mi, level_gauge->distance_mi);
  EXPECT_EQ(water.level->read.offset_ft, 0.41);
  EXPECT_EQ(water.level->read.direction, "over");
  ASSERT_EQ(water.temp.has_value(), temp_gauge.has_value());
  if (temp_gauge) {
    EXPECT_EQ(water.temp->station, temp_gauge->name);
    EXPECT_EQ(water.temp->temp_f, 86.4);
  }
  ASSERT_TRUE(water.satellite);
  const Json json = water;
  EXPECT_EQ(json["level"]["at"], "2026-06-27T12:00:00.000Z");
  EXPECT_EQ(json["satellite"],
            (Json{{"at", "2026-06-26T12:00:00.000Z"}, {"temp_f", 86.4}, {"cell_km", 5}}));
}

TEST_F(ObservedWaterTest, StaleOrFailedReadingsAreNoReading) {
  struct Case {
    const char* name;
    const char* now;
    bool fail_requests;
    const char* satellite_at;
  };
  const Case cases[] = {
      {"four hours old", "2026-06-27T16:00:00Z", false, "2026-06-24T15:59:00Z"},
      {"stamped three hours ahead", "2026-06-27T09:00:00Z", false, "2026-06-27T12:00:00Z"},
      {"requests fail", "2026-06-27T12:30:00Z", true, nullptr},
  };
  for (const Case& c : cases) {
    testing::RuleUpstream fresh_client;
    if (c.fail_requests) {
      fresh_client.fail("datagetter");
    } else {
      fresh_client.answer("product=water_level", dataRow("2026-06-27 12:00", "2.31"));
      fresh_client.answer("interval=6", sixMinuteRows("2026-06-27 12:00", "1.90"));
      fresh_client.answer("product=water_temperature", dataRow("2026-06-27 12:00", "86.4"));
    }
    const SatelliteSstRead satellite = [&](double, double) -> std::optional<ObservedSatellite> {
      if (c.satellite_at == nullptr)
        throw std::runtime_error("CoastWatch SST: empty grid response");
      return ObservedSatellite{at(c.satellite_at), 80, 5};
    };
    const ObservedWater water =
        observedWater({fresh_client, settings}, {std::nullopt, lat, lon}, at(c.now), satellite);
    EXPECT_FALSE(water.level) << c.name;
    EXPECT_FALSE(water.temp) << c.name;
    EXPECT_FALSE(water.satellite) << c.name;
    EXPECT_EQ(Json(water), (Json{{"level", nullptr}, {"temp", nullptr}, {"satellite", nullptr}}));
  }
}

TEST_F(ObservedWaterTest, NoGaugeWithinThirtyMilesAsksNothing) {
  // Mid-Atlantic, far from every Florida gauge.
  const auto no_satellite = [](double, double) { return std::optional<ObservedSatellite>(); };
  const ObservedWater water = observedWater({client, settings}, {std::nullopt, 30.0, -60.0},
                                            at("2026-06-27T12:00Z"), no_satellite);
  EXPECT_FALSE(water.level || water.temp || water.satellite);
  EXPECT_TRUE(client.asked().empty());
}

}  // namespace
}  // namespace tarrowind::conditions
