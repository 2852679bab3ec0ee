#include "model/local_clock.hpp"

#include <gtest/gtest.h>

#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

TEST(ZoneOffsetHours, ChangesAtTheUtcInstantsOfDaylightSaving) {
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
      // Central time changes at the same UTC instant, an hour before 02:00 local.
      {-87.2, "2026-03-08T06:59:59Z", -6},
      {-87.2, "2026-03-08T07:00:00Z", -5},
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

TEST(LocalKeys, FollowTheLocalDate) {
  EXPECT_EQ(localDateKey(at("2026-06-28T02:00:00Z"), -82.5), "2026-06-27");
  EXPECT_EQ(localDateKey(at("2026-06-28T04:00:00Z"), -82.5), "2026-06-28");
  EXPECT_EQ(localMonthKey(at("2026-07-01T03:00:00Z"), -82.5), "jun");
  EXPECT_EQ(localMonthKey(at("2027-01-01T05:30:00Z"), -87.2), "dec");
}

TEST(LocalMidnight, TakesTheOffsetAtNoonUtc) {
  EXPECT_EQ(core::isoText(*localMidnight("2026-06-27", -82.5)), "2026-06-27T04:00:00.000Z");
  EXPECT_EQ(core::isoText(*localMidnight("2026-12-21", -87.2)), "2026-12-21T06:00:00.000Z");
  // On the spring change day noon UTC is already in daylight time.
  EXPECT_EQ(core::isoText(*localMidnight("2026-03-08", -82.5)), "2026-03-08T04:00:00.000Z");
  EXPECT_FALSE(localMidnight("2026-02-30", -82.5));
}

TEST(ClockText, PrintsUsEnglishTimesInTheLocalZone) {
  EXPECT_EQ(clockText(at("2026-07-14T10:05:00Z"), -82.5), "6:05 AM");
  EXPECT_EQ(clockText(at("2026-07-14T16:00:00Z"), -82.5), "12:00 PM");
  EXPECT_EQ(clockText(at("2026-07-14T04:30:00Z"), -82.5), "12:30 AM");
  EXPECT_EQ(clockText(at("2026-12-14T23:59:00Z"), -87.2), "5:59 PM");
}

}  // namespace
}  // namespace tarrowind::model
