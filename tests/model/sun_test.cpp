#include "model/sun.hpp"

#include <gtest/gtest.h>

#include "model/local_clock.hpp"
#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

TEST(JulianDay, CountsFromTheUnixEpoch) {
  EXPECT_DOUBLE_EQ(julianDay(0), 2440587.5);
  EXPECT_DOUBLE_EQ(julianDay(at("2000-01-01T12:00:00Z")), 2451545.0);
}

TEST(LightTimes, MatchTheWorkedExamples) {
  struct Case {
    const char* place;
    double lat, lon;
    const char* instant;
    int offset;
    const char *first_light, *sunrise, *sunset, *last_light;
  };
  const Case cases[] = {
      {"Sarasota midsummer", 27.336, -82.53, "2026-06-27T16:00:00Z", -4, "2026-06-27T10:11:00.000Z",
       "2026-06-27T10:38:00.000Z", "2026-06-28T00:29:00.000Z", "2026-06-28T00:55:00.000Z"},
      // Late in the local evening: still the same local day, though it is the next UTC day.
      {"Sarasota 23:30 local", 27.336, -82.53, "2026-06-28T03:30:00Z", -4,
       "2026-06-27T10:11:00.000Z", "2026-06-27T10:38:00.000Z", "2026-06-28T00:29:00.000Z",
       "2026-06-28T00:55:00.000Z"},
      {"Sarasota midwinter", 27.336, -82.53, "2026-12-21T17:00:00Z", -5, nullptr,
       "2026-12-21T12:16:00.000Z", "2026-12-21T22:41:00.000Z", nullptr},
      {"Pensacola midwinter", 30.4, -87.2, "2026-12-21T18:00:00Z", -6, nullptr,
       "2026-12-21T12:41:00.000Z", "2026-12-21T22:53:00.000Z", nullptr},
  };
  for (const auto& c : cases) {
    const SunTimes times = lightTimes(at(c.instant), c.lat, c.lon, c.offset);
    ASSERT_TRUE(times.firstLight && times.sunrise && times.sunset && times.lastLight) << c.place;
    if (c.first_light) {
      EXPECT_EQ(core::isoText(*times.firstLight), c.first_light) << c.place;
    }
    EXPECT_EQ(core::isoText(*times.sunrise), c.sunrise) << c.place;
    EXPECT_EQ(core::isoText(*times.sunset), c.sunset) << c.place;
    if (c.last_light) {
      EXPECT_EQ(core::isoText(*times.lastLight), c.last_light) << c.place;
    }
  }
}

TEST(LightTimes, DefaultsToSummerOffsetEvenInWinter) {
  // 04:30Z on 22 December is 00:30 on the 22nd at the default -4 but 23:30 on the 21st at -5.
  const core::Instant instant = at("2026-12-22T04:30:00Z");
  const SunTimes defaulted = lightTimes(instant, 27.336, -82.53);
  const SunTimes eastern = lightTimes(instant, 27.336, -82.53, -5);
  EXPECT_EQ(core::isoText(*eastern.sunrise).substr(0, 10), "2026-12-21");
  EXPECT_EQ(core::isoText(*defaulted.sunrise).substr(0, 10), "2026-12-22");
}

TEST(LightTimes, LeavesOutCrossingsThatDoNotHappen) {
  // Polar night at 80 N: no sunrise or sunset, and no civil twilight either.
  const SunTimes polar = lightTimes(at("2026-12-21T12:00:00Z"), 80, 0, 0);
  EXPECT_FALSE(polar.sunrise);
  EXPECT_FALSE(polar.sunset);
  core::Json json = polar;
  EXPECT_FALSE(json.contains("sunrise"));
}

TEST(SolarElevation, NoonOnTheEquinoxAndMidnightEverywhereInFlorida) {
  double highest = -90;
  const core::Instant day = at("2026-03-20T00:00:00Z");
  for (int minute = 0; minute < 1440; ++minute) {
    highest = std::max(highest, solarElevation(day + minute * core::kMsPerMinute, 27.34, -82.53));
  }
  EXPECT_NEAR(highest, 62.7, 0.3);

  for (const char* date : {"2026-03-20", "2026-06-21", "2026-12-21"}) {
    for (const double lon : {-87.6, -82.5, -80.0}) {
      const core::Instant midnight = localMidnight(date, lon).value();
      EXPECT_LT(solarElevation(midnight, 27.0, lon), 0) << date << " " << lon;
    }
  }
}

TEST(SolarApparentLongitude, IsNearZeroAtTheMarchEquinox) {
  // The March 2026 equinox falls at about 14:46 UTC on the 20th.
  const double lambda = solarApparentLongitude(at("2026-03-20T14:46:00Z"));
  EXPECT_LT(std::min(lambda, 360 - lambda), 0.02);
}

}  // namespace
}  // namespace tarrowind::model
