#include "intel/feeding_windows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarrowind::intel {
namespace {

using model::CurrentPrediction;
using model::Period;
using model::TideExtreme;

constexpr Instant kMidnight = 1782518400000;  // 2026-06-27T00:00:00Z

Instant clock(double hours) {
  return kMidnight + static_cast<Instant>(hours * static_cast<double>(core::kMsPerHour));
}

// A synthetic day: 2.4 ft tides every six hours from a low at midnight.
const std::vector<TideExtreme> kTides = {{clock(0), 0, "L"},
                                         {clock(6), 2.4, "H"},
                                         {clock(12), 0, "L"},
                                         {clock(18), 2.4, "H"},
                                         {clock(24), 0, "L"}};

model::SolunarDay solunarDay() {
  model::SolunarDay day;
  day.major_periods = {Period{clock(8), clock(10)}, Period{clock(17.5), clock(18.5)}};
  day.minor_periods = {Period{clock(0.5), clock(1.5)}, Period{clock(12.5), clock(13.5)}};
  return day;
}

model::SunTimes sunTimes() {
  return {.firstLight = clock(10.5),
          .sunrise = clock(11),
          .sunset = clock(23),
          .lastLight = clock(23.5)};
}

struct Expected {
  const char* kind;
  double start;
  double end;
  int score;
  const char* reason;
};

void expectWindows(const std::vector<FeedingWindow>& actual,
                   const std::vector<Expected>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(actual[i].kind, e.kind) << i;
    EXPECT_EQ(actual[i].start, clock(e.start)) << i;
    EXPECT_EQ(actual[i].end, clock(e.end)) << i;
    EXPECT_EQ(actual[i].score, e.score) << i;
    EXPECT_EQ(actual[i].reason, e.reason) << i;
  }
}

TEST(BestWindows, ScoredFromTheTideAndOrderedByScoreThenStart) {
  // Dawn meets the 12:30 minor (the major ending at 10:00 only touches it): 2 + 0.5 rounds to 3,
  // and that minor, wholly inside dawn, is not listed again. Dusk's middle, 22:30, is on a strong
  // ebb of the tide.
  expectWindows(bestWindows(solunarDay(), kTides, 6, std::nullopt, sunTimes()),
                {
                    {"major", 8, 10, 5, "Major solunar + strong outgoing"},
                    {"light", 21, 24, 4, "Dusk + strong outgoing"},
                    {"minor", 0.5, 1.5, 3, "Minor solunar + moderate incoming"},
                    {"light", 10, 13.5, 3, "Dawn + slack outgoing + minor solunar"},
                    {"major", 17.5, 18.5, 3, "Major solunar + slack incoming"},
                });
  EXPECT_EQ(bestWindows(solunarDay(), kTides, 4, std::nullopt, sunTimes()).size(), 4u);
  EXPECT_EQ(bestWindows(solunarDay(), kTides).size(), 3u);
}

TEST(BestWindows, CurrentsStandInForTheTideWhereTheyReach) {
  const std::vector<CurrentPrediction> currents = {{clock(7), "slack", 0},
                                                   {clock(9), "flood", 2.0},
                                                   {clock(11.75), "slack", 0},
                                                   {clock(13), "ebb", -1.0},
                                                   {clock(15), "slack", 0}};
  // Dawn's middle, 11:45, is slack water: no points and no water words. The minor at 01:00 and
  // the windows after 15:00 lie outside the predictions and read the tide.
  expectWindows(bestWindows(solunarDay(), kTides, 6, currents, sunTimes()),
                {
                    {"major", 8, 10, 5, "Major solunar + ripping flood"},
                    {"light", 21, 24, 4, "Dusk + strong outgoing"},
                    {"minor", 0.5, 1.5, 3, "Minor solunar + moderate incoming"},
                    {"light", 10, 13.5, 3, "Dawn + minor solunar"},
                    {"major", 17.5, 18.5, 3, "Major solunar + slack incoming"},
                });
}

TEST(BestWindows, LightWindowsNeedTheirSunTimes) {
  model::SunTimes no_sunset = sunTimes();
  no_sunset.sunset.reset();
  no_sunset.lastLight.reset();
  auto windows = bestWindows(solunarDay(), kTides, 10, std::nullopt, no_sunset);
  EXPECT_EQ(windows.size(), 4u);  // the 12:30 minor is inside dawn
  for (const auto& w : windows) EXPECT_NE(w.reason.substr(0, 4), "Dusk");

  // Without last light dusk ends 90 minutes after sunset.
  model::SunTimes no_last_light = sunTimes();
  no_last_light.lastLight.reset();
  windows = bestWindows(solunarDay(), kTides, 10, std::nullopt, no_last_light);
  const auto dusk = std::find_if(windows.begin(), windows.end(), [](const FeedingWindow& w) {
    return w.reason.starts_with("Dusk");
  });
  ASSERT_NE(dusk, windows.end());
  EXPECT_EQ(dusk->start, clock(21));
  EXPECT_EQ(dusk->end, clock(24.5));

  EXPECT_EQ(bestWindows(solunarDay(), kTides, 10).size(), 4u);  // no sun times at all
}

TEST(BestWindows, LightOverlappingAMajorGainsAFullPoint) {
  model::SolunarDay day = solunarDay();
  day.major_periods[0] = {clock(13), clock(15)};  // inside dawn
  const auto windows = bestWindows(day, kTides, 10, std::nullopt, sunTimes());
  const auto dawn = std::find_if(windows.begin(), windows.end(), [](const FeedingWindow& w) {
    return w.reason.starts_with("Dawn");
  });
  ASSERT_NE(dawn, windows.end());
  EXPECT_EQ(dawn->score, 3);  // 2 + 0 + 1
  EXPECT_EQ(dawn->reason, "Dawn + slack outgoing + major solunar");

  core::Json json = *dawn;
  EXPECT_EQ(json["start"], "2026-06-27T10:00:00.000Z");
  EXPECT_EQ(json["kind"], "light");
}

TEST(BestWindows, StayInTheirDayAndListACountedPeriodOnce) {
  model::SolunarDay day = solunarDay();
  day.minor_periods[0] = {clock(-1.5), clock(-0.5)};  // the evening before: another day's window
  day.major_periods[1] = {clock(21.5), clock(23.5)};  // wholly inside dusk, which counts it
  const DaySpan today{clock(0), clock(24)};
  const auto windows = bestWindows(day, kTides, 10, std::nullopt, sunTimes(), today);
  std::vector<std::string> reasons;
  for (const auto& w : windows) {
    reasons.push_back(w.reason);
    const Instant middle = w.start + (w.end - w.start) / 2;
    EXPECT_GE(middle, today.start) << w.reason;
    EXPECT_LT(middle, today.end) << w.reason;
  }
  EXPECT_EQ(reasons, (std::vector<std::string>{"Major solunar + strong outgoing",
                                               "Dusk + strong outgoing + major solunar",
                                               "Dawn + slack outgoing + minor solunar"}));
  // Without a day the evening-before minor is listed.
  EXPECT_EQ(bestWindows(day, kTides, 10, std::nullopt, sunTimes()).size(), 4u);

  // A period that ends seconds after dusk is inside it to the minute the screens show.
  const auto dusk = std::find_if(windows.begin(), windows.end(), [](const FeedingWindow& w) {
    return w.reason.starts_with("Dusk");
  });
  ASSERT_NE(dusk, windows.end());
  day.major_periods[1] = {dusk->end - 2 * core::kMsPerHour + 28'000, dusk->end + 28'000};
  EXPECT_EQ(bestWindows(day, kTides, 10, std::nullopt, sunTimes(), today).size(), windows.size());
}

}  // namespace
}  // namespace tarrowind::intel
