#include "model/solunar.hpp"

#include <gtest/gtest.h>

#include "model/moon.hpp"
#include "model/sun.hpp"
#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;
using testing::minutesFrom;

constexpr double kSarasotaLat = 27.336;
constexpr double kSarasotaLon = -82.53;

SolunarDay sarasota(const char* instant) {
  return solunarDay({at(instant), -4, kSarasotaLat, kSarasotaLon});
}

TEST(SolunarDay, NewMoonAtSarasota) {
  const SolunarDay day = sarasota("2026-07-14T16:00:00Z");
  EXPECT_EQ(day.moon_phase, "new");
  EXPECT_NEAR(day.illumination_pct, 0.10, 0.05);
  EXPECT_EQ(day.rating, 5);
  EXPECT_LT(minutesFrom(day.moonrise, "2026-07-14T10:46:00Z"), 2);
  EXPECT_LT(minutesFrom(day.moon_transit, "2026-07-14T17:58:00Z"), 2);
  EXPECT_LT(minutesFrom(day.moonset, "2026-07-15T01:04:00Z"), 2);
  EXPECT_EQ(day.major_periods[0].start, day.moon_transit - core::kMsPerHour);
  EXPECT_EQ(day.major_periods[1].end, day.moon_underfoot + core::kMsPerHour);
  EXPECT_EQ(day.minor_periods[0].start, day.moonrise - 30 * core::kMsPerMinute);
  EXPECT_EQ(day.minor_periods[1].end, day.moonset + 30 * core::kMsPerMinute);
}

TEST(SolunarDay, FullMoonAtSarasota) {
  const SolunarDay day = sarasota("2026-01-03T17:00:00Z");
  EXPECT_EQ(day.moon_phase, "full");
  EXPECT_NEAR(day.illumination_pct, 99.9, 0.05);
  EXPECT_EQ(day.rating, 5);
}

TEST(SolunarDay, TransitJustBeforeTheDayAndASetBeforeTheRise) {
  const SolunarDay day = sarasota("2026-06-27T16:00:00Z");
  EXPECT_EQ(day.moon_phase, "waxing-gibbous");
  EXPECT_NEAR(day.illumination_pct, 95.1, 0.05);
  EXPECT_EQ(day.rating, 5);  // 4.61 rounds up
  // The moon crosses the meridian before this local day begins and next at 04:03Z on the 28th,
  // just after it ends: the transit is that nearest real crossing, not the day's first (highest)
  // sample.
  EXPECT_LT(minutesFrom(day.moon_transit, "2026-06-28T04:03:00Z"), 2);
  EXPECT_LT(minutesFrom(day.moonset, "2026-06-27T08:24:00Z"), 2);
  EXPECT_LT(minutesFrom(day.moonrise, "2026-06-27T22:56:00Z"), 2);
  EXPECT_LT(day.moonset, day.moonrise);
}

TEST(SolunarDay, TransitAndUnderfootAreRealCulminationsEveryDay) {
  // A whole year at Sarasota, including 2027-04-18 when the moon does not cross the meridian
  // inside the local day: both majors sit on a turning point of the moon's altitude.
  const auto altitude = [](Instant t) { return moonAltitude(t, kSarasotaLat, kSarasotaLon); };
  constexpr Instant kAside = 8 * core::kMsPerMinute;
  for (Instant noon = at("2027-01-01T16:00:00Z"); noon < at("2028-01-01T00:00:00Z");
       noon += core::kMsPerDay) {
    const SolunarDay day = solunarDay({noon, -4, kSarasotaLat, kSarasotaLon});
    const double high = altitude(day.moon_transit);
    EXPECT_GE(high, altitude(day.moon_transit - kAside)) << core::isoText(noon);
    EXPECT_GE(high, altitude(day.moon_transit + kAside)) << core::isoText(noon);
    const double low = altitude(day.moon_underfoot);
    EXPECT_LE(low, altitude(day.moon_underfoot - kAside)) << core::isoText(noon);
    EXPECT_LE(low, altitude(day.moon_underfoot + kAside)) << core::isoText(noon);
  }
}

TEST(SolunarRating, IsFiveAtSyzygyAndOneAtTheQuarters) {
  struct Case {
    double illumination_pct;
    int rating;
  };
  const Case cases[] = {{0, 5}, {100, 5}, {50, 1}, {25, 3}, {75, 3}, {95.1, 5}, {40, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(solunarRating(c.illumination_pct), c.rating) << c.illumination_pct;
}

// Hours after local midnight at which the phase puts the moon overhead without a position.
double phaseTransitHour(const char* instant) { return 12 + 24 * moonElongation(at(instant)) / 360; }

TEST(SolunarDay, WithoutCoordinatesFollowsThePhase) {
  // Near new moon: transit just after local noon, rise six hours before, underfoot reduced
  // into the same local day (just after its midnight).
  const SolunarDay new_moon = solunarDay({at("2026-07-14T16:00:00Z"), -4});
  const core::Instant midnight = at("2026-07-14T04:00:00Z");
  const double hour = phaseTransitHour("2026-07-14T16:00:00Z");
  ASSERT_NEAR(hour, 12.25, 0.1);
  const auto hours = [&](double h) {
    return midnight + static_cast<core::Instant>(h * core::kMsPerHour);
  };
  EXPECT_LT(std::abs(new_moon.moon_transit - hours(hour)), 2);
  EXPECT_LT(std::abs(new_moon.moonrise - hours(hour - 6)), 2);
  EXPECT_LT(std::abs(new_moon.moonset - hours(hour + 6)), 2);
  EXPECT_LT(std::abs(new_moon.moon_underfoot - hours(hour - 12)), 2);
  EXPECT_EQ(new_moon.major_periods[1].start, new_moon.moon_underfoot - core::kMsPerHour);
  // The underfoot major starts on the previous local day: periods are not clipped.
  EXPECT_LT(new_moon.major_periods[1].start, midnight);

  // Near full moon the transit sits at a local midnight of the day asked about.
  const SolunarDay full_moon = solunarDay({at("2026-01-03T17:00:00Z"), -4});
  const core::Instant jan3 = at("2026-01-03T04:00:00Z");
  const core::Instant from_midnight = (full_moon.moon_transit - jan3) % core::kMsPerDay;
  EXPECT_LT(std::min(from_midnight, core::kMsPerDay - from_midnight), 20 * core::kMsPerMinute);
}

TEST(SolunarDay, WithLongitudeOnlyShiftsTransitToLocalSolarNoon) {
  SolunarOptions options{at("2026-07-14T16:00:00Z"), -4};
  options.lon = kSarasotaLon;
  const SolunarDay with_lon = solunarDay(options);
  const SolunarDay without = solunarDay({at("2026-07-14T16:00:00Z"), -4});
  // 12 - eqTime/60 - lon/15 + offset: -eqTime/60 + 82.53/15 - 4 ≈ +1.6 hours later than plain noon.
  const double shift_hours =
      static_cast<double>(with_lon.moon_transit - without.moon_transit) / core::kMsPerHour;
  const double expected =
      -solarTerms(at("2026-07-14T16:00:00Z")).eqTime / 60 - kSarasotaLon / 15 - 4;
  EXPECT_NEAR(shift_hours, expected, 0.001);
}

TEST(SolunarWindow, MajorsFirstAndBothEndsInside) {
  SolunarDay day;
  day.major_periods = {Period{1000, 2000}, Period{5000, 6000}};
  day.minor_periods = {Period{1500, 3000}, Period{8000, 9000}};
  struct Case {
    core::Instant at;
    const char* kind;
    std::optional<core::Instant> end;
  };
  const Case cases[] = {
      {999, "none", std::nullopt}, {1000, "major", 2000}, {2000, "major", 2000},
      {2001, "minor", 3000},       {3000, "minor", 3000}, {4000, "none", std::nullopt},
      {9000, "minor", 9000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(solunarWindowAt(day, c.at), c.kind) << c.at;
    const auto now = solunarWindowNow(day, c.at);
    EXPECT_EQ(now.has_value(), c.end.has_value()) << c.at;
    if (now && c.end) {
      EXPECT_EQ(now->kind, c.kind);
      EXPECT_EQ(now->end, *c.end);
    }
  }
}

TEST(SolunarDay, ToJsonHasTheNineFieldsAsIsoTexts) {
  const core::Json json = sarasota("2026-07-14T16:00:00Z");
  EXPECT_EQ(json.size(), 9u);
  EXPECT_EQ(json.at("moon_phase"), "new");
  EXPECT_EQ(json.at("major_periods").size(), 2u);
  EXPECT_TRUE(core::parseIso(json.at("moonrise").get<std::string>()));
  EXPECT_TRUE(core::parseIso(json.at("minor_periods")[1].at("end").get<std::string>()));
}

}  // namespace
}  // namespace tarrowind::model
