#include "core/instant.hpp"

#include <gtest/gtest.h>

namespace tarrowind::core {
namespace {

TEST(IsoText, PrintsMillisecondsAndWholeSeconds) {
  const Instant at =
      utcMidnight({2026, 6, 27}) + 10 * kMsPerHour + 38 * kMsPerMinute + 5 * kMsPerSecond + 7;
  EXPECT_EQ(isoText(at), "2026-06-27T10:38:05.007Z");
  EXPECT_EQ(isoSecondsText(at), "2026-06-27T10:38:05Z");
  EXPECT_EQ(isoText(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(isoText(-1), "1969-12-31T23:59:59.999Z");
}

TEST(ParseIso, AcceptsTheFormsWeExchange) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"2026-07-14T16:00:00Z", "2026-07-14T16:00:00.000Z"},
      {"2026-07-14T16:00:00.123Z", "2026-07-14T16:00:00.123Z"},
      {"2026-07-14T16:00:00.1239Z", "2026-07-14T16:00:00.123Z"},
      {"2026-07-14T16:00Z", "2026-07-14T16:00:00.000Z"},
      {"2026-07-14T12:00:00-04:00", "2026-07-14T16:00:00.000Z"},
      {"2026-07-14T21:30:00+05:30", "2026-07-14T16:00:00.000Z"},
      {"2026-07-14", "2026-07-14T00:00:00.000Z"},
      {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseIso(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(isoText(*parsed), c.expected) << c.text;
  }
}

TEST(ParseIso, RefusesMalformedAndImpossibleTexts) {
  for (const char* text : {"", "2026-7-14", "2026-07-14T16:00:00", "2026-02-30T00:00Z",
                           "2025-02-29", "2026-07-14T24:00Z", "2026-07-14T16:60Z",
                           "2026-07-14T16:00:00.Z", "2026-07-14T16:00:00Zjunk", "tomorrow"}) {
    EXPECT_FALSE(parseIso(text)) << text;
  }
}

TEST(DateKeys, RoundTripAndRefuseBadDates) {
  EXPECT_EQ(dateKey({2026, 3, 8}), "2026-03-08");
  EXPECT_EQ(parseDateKey("2026-03-08"), (CivilDate{2026, 3, 8}));
  EXPECT_FALSE(parseDateKey("2026-13-01"));
  EXPECT_FALSE(parseDateKey("2026-03-08T00:00Z"));
  EXPECT_EQ(weekday({2026, 3, 8}), 0);  // a Sunday
  EXPECT_EQ(addDays({2026, 12, 31}, 1), (CivilDate{2027, 1, 1}));
  EXPECT_EQ(addDays({2028, 3, 1}, -1), (CivilDate{2028, 2, 29}));
}

}  // namespace
}  // namespace tarrowind::core
