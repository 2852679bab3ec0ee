#include "model/local_clock.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

TEST(ZoneOffsetHours, EachZoneChangesAtItsOwnLocalTwoAm) {
  struct Case {
    double lon;
    const char* instant;
    int offset;
  };
  const Case cases[] = {
      {-82.5, "2026-03-08T06:59:59Z", -5},
      {-82.5, "2026-03-08T07:00:00Z", -4},
      {-82.5, "2026-11-01T05:59:59Z", -4},
      {-82.5, "2026-11-01T06:00:00Z", -5},
      {-85.0, "2026-07-01T12:00:00Z", -4},  // the meridian itself is Eastern
      {-85.01, "2026-07-01T12:00:00Z", -5},
      {-87.2, "2026-01-15T12:00:00Z", -6},
      // Central time changes at 02:00 Central, an hour after Eastern.
      {-87.2, "2026-03-08T07:59:59Z", -6},
      {-87.2, "2026-03-08T08:00:00Z", -5},
      {-87.2, "2026-11-01T06:59:59Z", -5},
      {-87.2, "2026-11-01T07:00:00Z", -6},
      {-82.5, "2027-03-14T07:00:00Z", -4},
      {-82.5, "2027-03-14T06:59:59Z", -5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zoneOffsetHours(c.lon, at(c.instant)), c.offset) << c.lon << " " << c.instant;
  }
}

TEST(ZoneName, SplitsAtMinus85) {
  EXPECT_EQ(zoneName(-85.0), "America/New_York");
  EXPECT_EQ(zoneName(-85.01), "America/Chicago");
}

TEST(Zone, ReadsTheTimeZoneDatabaseByName) {
  const Zone eastern("America/New_York");
  EXPECT_EQ(eastern, Zone::atLongitude(-82.5));
  EXPECT_EQ(Zone().name(), "America/New_York");  // where no place is known
  // A zone keeps its own clock wherever it lies: Eastern west of the meridian.
  EXPECT_EQ(zoneOffsetHours(eastern, at("2026-01-15T12:00:00Z")), -5);
  EXPECT_EQ(localDateKey(at("2026-01-16T05:30:00Z"), eastern), "2026-01-16");
  EXPECT_EQ(localDateKey(at("2026-01-16T05:30:00Z"), Zone("America/Chicago")), "2026-01-15");
  EXPECT_THROW(Zone("America/Atlantis"), std::invalid_argument);
}

TEST(LocalKeys, FollowTheLocalDate) {
  EXPECT_EQ(localDateKey(at("2026-06-28T02:00:00Z"), -82.5), "2026-06-27");
  EXPECT_EQ(localDateKey(at("2026-06-28T04:00:00Z"), -82.5), "2026-06-28");
  EXPECT_EQ(localMonthKey(at("2026-07-01T03:00:00Z"), -82.5), "jun");
  EXPECT_EQ(localMonthKey(at("2027-01-01T05:30:00Z"), -87.2), "dec");
}

TEST(LocalMidnight, IsTheWallClocksMidnightSoChangeDaysRun23And25Hours) {
  EXPECT_EQ(core::isoText(*localMidnight("2026-06-27", -82.5)), "2026-06-27T04:00:00.000Z");
  EXPECT_EQ(core::isoText(*localMidnight("2026-12-21", -87.2)), "2026-12-21T06:00:00.000Z");
  EXPECT_FALSE(localMidnight("2026-02-30", -82.5));
  struct Case {
    const char* zone;
    core::CivilDate date;
    const char* start;
    int hours;
  };
  const Case cases[] = {
      {"America/New_York", {2026, 3, 8}, "2026-03-08T05:00:00.000Z", 23},
      {"America/New_York", {2026, 11, 1}, "2026-11-01T04:00:00.000Z", 25},
      {"America/Chicago", {2026, 3, 8}, "2026-03-08T06:00:00.000Z", 23},
      {"America/Chicago", {2026, 11, 1}, "2026-11-01T05:00:00.000Z", 25},
      {"America/New_York", {2027, 3, 14}, "2027-03-14T05:00:00.000Z", 23},
      {"America/New_York", {2027, 11, 7}, "2027-11-07T04:00:00.000Z", 25},
      {"America/New_York", {2026, 7, 4}, "2026-07-04T04:00:00.000Z", 24},
  };
  for (const auto& c : cases) {
    const Zone zone(c.zone);
    const Instant start = localDayStart(c.date, zone);
    EXPECT_EQ(core::isoText(start), c.start) << c.zone << " " << core::dateKey(c.date);
    EXPECT_EQ(localDayStart(core::addDays(c.date, 1), zone) - start, c.hours * core::kMsPerHour)
        << c.zone << " " << core::dateKey(c.date);
    EXPECT_EQ(localDateKey(start, zone), core::dateKey(c.date));
    EXPECT_EQ(localDateKey(start - 1, zone), core::dateKey(core::addDays(c.date, -1)));
  }
}

TEST(ClockText, PrintsUsEnglishTimesInTheLocalZone) {
  EXPECT_EQ(clockText(at("2026-07-14T10:05:00Z"), -82.5), "6:05 AM");
  EXPECT_EQ(clockText(at("2026-07-14T16:00:00Z"), -82.5), "12:00 PM");
  EXPECT_EQ(clockText(at("2026-07-14T04:30:00Z"), -82.5), "12:30 AM");
  EXPECT_EQ(clockText(at("2026-12-14T23:59:00Z"), -87.2), "5:59 PM");
}

}  // namespace
}  // namespace tarrowind::model
