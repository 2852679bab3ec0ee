#include "reads/forecast_read.hpp"

#include <gtest/gtest.h>

#include "conditions/canned_client.hpp"
#include "conditions/rule_upstream.hpp"

namespace tarrowind::reads {
namespace {

using conditions::testing::liveOn;
using conditions::testing::RuleUpstream;
using conditions::testing::testSettings;

core::Instant at(const char* iso) { return *core::parseIso(iso); }

TEST(ForecastRead, AFailedForecastLeavesEveryListEmpty) {
  conditions::testing::CannedClient nothing;  // every request fails
  const core::Settings settings = testSettings();
  const ForecastRead read =
      forecastRead({nothing, settings}, conditions::kDefaultCentre, at("2026-06-27T12:30:00Z"));
  EXPECT_TRUE(read.daily.empty());
  EXPECT_TRUE(read.timeline.empty());
  EXPECT_TRUE(read.windows.empty());
  EXPECT_TRUE(read.patternWindows.empty());
  EXPECT_TRUE(read.currentTurnsByDate.empty());
  EXPECT_FALSE(read.patternSig || read.currentStationName);

  const core::Json json = read;
  for (const char* member : {"daily", "timeline", "windows", "patternWindows"}) {
    EXPECT_TRUE(json.at(member).empty()) << member;
  }
  EXPECT_FALSE(json.contains("patternSig") || json.contains("currentStationName"));
}

// A synthetic forecast of calm, steady hours around a pinned now: the timeline starts an hour
// before now, the windows are at most eight, and the daily rows take the wave maxima by date.
TEST(ForecastRead, BuildsTheTimelineFromAnHourAgo) {
  const core::Instant now = at("2026-06-27T12:30:00Z");
  core::Json times = core::Json::array(), temps = core::Json::array(), winds = core::Json::array(),
             dirs = core::Json::array(), zeros = core::Json::array(),
             pressure = core::Json::array();
  for (int hour = 0; hour < 120; ++hour) {
    const core::Instant t = at("2026-06-27T04:00:00Z") + hour * core::kMsPerHour;
    times.push_back(t / 1000);
    temps.push_back(80);
    winds.push_back(5);
    dirs.push_back(90);
    zeros.push_back(0);
    pressure.push_back(1015);
  }
  const core::Instant day0 = at("2026-06-27T04:00:00Z");  // local midnight, EDT
  const core::Json forecast = {{"utc_offset_seconds", -4 * 3600},
                               {"hourly",
                                {{"time", times},
                                 {"temperature_2m", temps},
                                 {"wind_speed_10m", winds},
                                 {"wind_gusts_10m", winds},
                                 {"wind_direction_10m", dirs},
                                 {"precipitation_probability", zeros},
                                 {"cloud_cover", zeros},
                                 {"pressure_msl", pressure}}},
                               {"daily",
                                {{"time", {day0 / 1000, (day0 + core::kMsPerDay) / 1000}},
                                 {"temperature_2m_min", {75, 76}},
                                 {"temperature_2m_max", {90, 91}},
                                 {"wind_speed_10m_max", {9, 10}},
                                 {"wind_gusts_10m_max", {14, 15}},
                                 {"wind_direction_10m_dominant", {90, 100}},
                                 {"precipitation_probability_max", {10, 20}},
                                 {"precipitation_sum", {0, 0.1}},
                                 {"weather_code", {1, 2}}}}};
  RuleUpstream upstream;
  upstream.answer("https://forecast.test/", forecast);
  upstream.answer("https://marine.test/",
                  {{"daily", {{"time", {"2026-06-28"}}, {"wave_height_max", {1.0}}}}});
  auto live = liveOn(upstream, testSettings(), now);
  const ForecastRead read = forecastRead({.live = *live, .now = now});

  ASSERT_FALSE(read.daily.empty());
  EXPECT_FALSE(read.daily[0].wave_max_ft);
  ASSERT_GE(read.daily.size(), 2u);
  EXPECT_TRUE(read.daily[1].wave_max_ft);
  ASSERT_FALSE(read.timeline.empty());
  EXPECT_GE(read.timeline.front().time, now - core::kMsPerHour);
  EXPECT_LT(read.timeline.front().time, now);
  EXPECT_LE(read.windows.size(), 8u);
  ASSERT_TRUE(read.patternSig);
  EXPECT_FALSE(read.patternWindows.empty());

  const core::Json json = read;
  for (const char* member :
       {"daily", "timeline", "windows", "patternSig", "patternWindows", "currentTurnsByDate"}) {
    EXPECT_TRUE(json.contains(member)) << member;
  }
  EXPECT_DOUBLE_EQ(json["daily"][1]["wave_max_ft"].get<double>(), 3.28084);
  // Each day carries the run call for its largest wind and waves: seas over 3 ft are rough.
  EXPECT_EQ(json["daily"][0]["run"]["level"], "good");
  EXPECT_EQ(json["daily"][1]["run"]["level"], "rough");
}

}  // namespace
}  // namespace tarrowind::reads
