#include "model/tide_curve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/geo.hpp"
#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

// A synthetic low at 06:00 and high at 12:00, then a low at 18:00.
std::vector<TideExtreme> lowHighLow() {
  return {{at("2026-06-27T06:00:00Z"), 0.2, "L"},
          {at("2026-06-27T12:00:00Z"), 2.2, "H"},
          {at("2026-06-27T18:00:00Z"), 0.6, "L"}};
}

// The message of the std::invalid_argument a call throws, or "" when it throws none.
template <typename Call>
std::string invalidArgumentMessage(Call call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

TEST(TideAt, PhaseAroundExtremes) {
  struct Case {
    const char* at;
    double height_ft;
    const char* phase;
  };
  const Case cases[] = {
      {"2026-06-27T09:00:00Z", 1.2, "incoming"},
      {"2026-06-27T06:30:00Z", 0.2 + 2.0 * (1 - std::cos(core::kPi / 12)) / 2, "low-slack"},
      {"2026-06-27T06:31:00Z", 0.2 + 2.0 * (1 - std::cos(core::kPi * 31 / 360)) / 2, "incoming"},
      {"2026-06-27T11:30:00Z", 2.2 - 2.0 * (1 - std::cos(core::kPi / 12)) / 2, "high-slack"},
      {"2026-06-27T12:00:00Z", 2.2, "high-slack"},
      {"2026-06-27T15:00:00Z", 1.4, "outgoing"},
      {"2026-06-27T17:31:00Z", 0.6 + 1.6 * (1 - std::cos(core::kPi * 29 / 360)) / 2, "low-slack"},
      // Before the first and after the last extreme: that extreme, no extrapolation.
      {"2026-06-27T01:00:00Z", 0.2, "low-slack"},
      {"2026-06-28T01:00:00Z", 0.6, "low-slack"},
  };
  std::vector<TideExtreme> reversed = lowHighLow();
  std::reverse(reversed.begin(), reversed.end());
  const std::vector<TideExtreme> before = reversed;
  for (const auto& c : cases) {
    const TideReading reading = tideAt(reversed, at(c.at));
    EXPECT_NEAR(reading.height_ft, c.height_ft, 1e-9) << c.at;
    EXPECT_EQ(reading.phase, c.phase) << c.at;
  }
  EXPECT_EQ(reversed, before);  // the caller's order is left alone
}

TEST(TideAt, SlackOfTheEarlierExtremeWinsWhenBothAreNear) {
  const std::vector<TideExtreme> close = {{at("2026-06-27T06:00:00Z"), 0.2, "L"},
                                          {at("2026-06-27T06:40:00Z"), 0.5, "H"}};
  EXPECT_EQ(tideAt(close, at("2026-06-27T06:20:00Z")).phase, "low-slack");
  EXPECT_EQ(tideAt(close, at("2026-06-27T06:31:00Z")).phase, "high-slack");
}

TEST(TideAt, SingleExtremeHoldsEverywhereAndOnlyHIsAHigh) {
  struct Case {
    const char* type;
    const char* phase;
  };
  const Case cases[] = {{"H", "high-slack"}, {"L", "low-slack"}, {"X", "low-slack"}};
  for (const auto& c : cases) {
    const std::vector<TideExtreme> one = {{at("2026-06-27T12:00:00Z"), -0.3, c.type}};
    for (const char* when :
         {"2026-06-26T00:00:00Z", "2026-06-27T12:00:00Z", "2026-06-29T00:00:00Z"}) {
      const TideReading reading = tideAt(one, at(when));
      EXPECT_EQ(reading.height_ft, -0.3) << c.type << " " << when;
      EXPECT_EQ(reading.phase, c.phase) << c.type << " " << when;
    }
  }
}

TEST(TideAt, EmptyListIsAnError) {
  EXPECT_EQ(invalidArgumentMessage([] { tideAt({}, 0); }), "tideAt: need at least one extremum");
}

TEST(TideRange, HighestMinusLowestToTwoDecimals) {
  struct Case {
    std::vector<double> heights;
    double range_ft;
  };
  const Case cases[] = {
      {{}, 0},
      {{1.7}, 0},
      {{0.213, 2.5}, 2.29},
      {{2.5, -0.4, 1.1, 0.0}, 2.9},
      {{0.125, 0.0}, 0.13},  // halves go up
  };
  for (const auto& c : cases) {
    std::vector<TideExtreme> extremes;
    for (double h : c.heights) extremes.push_back({0, h, "L"});
    EXPECT_DOUBLE_EQ(tideRange(extremes), c.range_ft) << ::testing::PrintToString(c.heights);
  }
}

TEST(SpringNeap, ThirdsOfTheStationSpanOrTheFixedYardstick) {
  struct Case {
    double range_ft;
    std::optional<StationRange> reference;
    const char* cls;
  };
  const Case cases[] = {
      {2.3, std::nullopt, "spring"},
      {1.2, std::nullopt, "neap"},
      {1.21, std::nullopt, "average"},
      {3.0, StationRange{4.0, 1.0}, "spring"},
      {2.0, StationRange{4.0, 1.0}, "neap"},
      {2.5, StationRange{4.0, 1.0}, "average"},
      {2.3, StationRange{4.0, 1.0}, "average"},
      // A reference without a span (equal, inverted or empty) falls back to the yardstick.
      {2.3, StationRange{2.0, 2.0}, "spring"},
      {1.2, StationRange{2.0, 2.0}, "neap"},
      {2.3, StationRange{1.0, 4.0}, "spring"},
      {1.5, StationRange{0.0, 0.0}, "average"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(springNeap(c.range_ft, c.reference), c.cls)
        << c.range_ft << (c.reference ? " with reference" : "");
  }
}

TEST(StationRange, SmallestAndLargestDailyRangeUnrounded) {
  const std::vector<std::vector<TideExtreme>> days = {
      {{0, 0.1, "L"}, {1, 2.613, "H"}, {2, 0.4, "L"}},  // 2.513
      {{0, 5.0, "H"}},                                  // one extreme: not a day's range
      {{0, 0.75, "L"}, {1, 1.8, "H"}},                  // 1.05
      {},
  };
  const StationRange reference = stationRange(days);
  EXPECT_NEAR(reference.springFt, 2.513, 1e-12);
  EXPECT_NEAR(reference.neapFt, 1.05, 1e-12);

  const StationRange none = stationRange({{{0, 1.0, "H"}}, {}});
  EXPECT_EQ(none.springFt, 0);
  EXPECT_EQ(none.neapFt, 0);
  EXPECT_EQ(springNeap(1.5, none), "average");
}

TEST(TideCurve, SamplesFromFromWhileNotAfterTo) {
  struct Case {
    const char* from;
    const char* to;
    int step_minutes;
    std::vector<const char*> times;
  };
  const Case cases[] = {
      {"2026-06-27T00:00:00Z",
       "2026-06-27T01:00:00Z",
       30,
       {"2026-06-27T00:00:00.000Z", "2026-06-27T00:30:00.000Z", "2026-06-27T01:00:00.000Z"}},
      {"2026-06-27T00:00:00Z",
       "2026-06-27T00:59:00Z",
       30,
       {"2026-06-27T00:00:00.000Z", "2026-06-27T00:30:00.000Z"}},
      {"2026-06-27T09:00:00Z", "2026-06-27T09:00:00Z", 10, {"2026-06-27T09:00:00.000Z"}},
      {"2026-06-27T09:00:00Z", "2026-06-27T08:00:00Z", 10, {}},
  };
  for (const auto& c : cases) {
    const auto samples = tideCurve(lowHighLow(), at(c.from), at(c.to), c.step_minutes);
    ASSERT_EQ(samples.size(), c.times.size()) << c.from << " to " << c.to;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      EXPECT_EQ(core::isoText(samples[i].time), c.times[i]);
      const TideReading reading = tideAt(lowHighLow(), samples[i].time);
      EXPECT_EQ(samples[i].height_ft, reading.height_ft);
      EXPECT_EQ(samples[i].phase, reading.phase);
    }
  }
  // The default step is an hour.
  EXPECT_EQ(tideCurve(lowHighLow(), at("2026-06-27T06:00:00Z"), at("2026-06-27T18:00:00Z")).size(),
            13u);
}

TEST(TideCurve, StepMustBePositive) {
  for (int step : {0, -10}) {
    EXPECT_EQ(invalidArgumentMessage([&] { tideCurve(lowHighLow(), 0, 1, step); }),
              "tideCurve: stepMinutes must be positive")
        << step;
  }
}

TEST(TideChart, WaterNowAgainstTheWindowsLowAndHigh) {
  const auto chart = tideChart(lowHighLow(), at("2026-06-27T09:00:00Z"));
  ASSERT_TRUE(chart);
  EXPECT_NEAR(chart->now_ft, 1.2, 1e-9);
  EXPECT_EQ(chart->low_ft, 0.2);
  EXPECT_EQ(chart->low_at, at("2026-06-27T06:00:00Z"));
  EXPECT_EQ(chart->high_ft, 2.2);
  EXPECT_EQ(chart->high_at, at("2026-06-27T12:00:00Z"));

  // Equal heights: the earlier in list order wins, whatever the times say.
  const std::vector<TideExtreme> window = {{at("2026-06-28T18:00:00Z"), 0.5, "L"},
                                           {at("2026-06-28T06:00:00Z"), 0.5, "L"},
                                           {at("2026-06-28T12:00:00Z"), 1.9, "H"},
                                           {at("2026-06-28T00:00:00Z"), 1.9, "H"}};
  const auto windowed = tideChart(lowHighLow(), at("2026-06-27T09:00:00Z"), window);
  ASSERT_TRUE(windowed);
  EXPECT_NEAR(windowed->now_ft, 1.2, 1e-9);
  EXPECT_EQ(windowed->low_at, at("2026-06-28T18:00:00Z"));
  EXPECT_EQ(windowed->high_at, at("2026-06-28T12:00:00Z"));

  EXPECT_FALSE(tideChart({lowHighLow()[0]}, 0));
  EXPECT_FALSE(tideChart({}, 0));
  EXPECT_FALSE(tideChart(lowHighLow(), 0, {}));
}

TEST(TideChart, ToJsonUsesTheDocumentedNamesAndIsoTimes) {
  const core::Json json = *tideChart(lowHighLow(), at("2026-06-27T09:00:00Z"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"now_ft", "low_ft", "low_at", "high_ft", "high_at"}));
  EXPECT_EQ(json.at("low_at"), "2026-06-27T06:00:00.000Z");
  EXPECT_EQ(json.at("high_ft"), 2.2);
  const core::Json sample =
      tideCurve(lowHighLow(), at("2026-06-27T09:00:00Z"), at("2026-06-27T09:00:00Z"))[0];
  EXPECT_EQ(sample.at("time"), "2026-06-27T09:00:00.000Z");
  EXPECT_EQ(sample.at("phase"), "incoming");
  EXPECT_EQ(core::Json(StationRange{4, 1}).dump(), R"({"springFt":4.0,"neapFt":1.0})");
}

TEST(SignedText, RoundsHalfUpAndSignsOnlyAboveZero) {
  struct Case {
    double x;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {0.04, 1, "0.0"},  {0.06, 1, "+0.1"},    {-0.04, 1, "0.0"},  {-0.06, 1, "-0.1"},
      {-0.05, 1, "0.0"}, {0.05, 1, "+0.1"},    {1.25, 1, "+1.3"},  {0.0, 1, "0.0"},
      {2.0, 0, "+2"},    {-1.234, 2, "-1.23"}, {0.004, 2, "0.00"}, {-3.0, 1, "-3.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(signedText(c.x, c.digits), c.text) << c.x;
  EXPECT_EQ(signedText(0.06), "+0.1");  // one decimal by default
}

TEST(SumTenths, AddsAndRoundsToOneDecimal) {
  EXPECT_DOUBLE_EQ(sumTenths(0.1, 0.2), 0.3);
  EXPECT_DOUBLE_EQ(sumTenths(1.26, 1.0), 2.3);
  EXPECT_DOUBLE_EQ(sumTenths(-0.5, 0.44), -0.1);
  EXPECT_DOUBLE_EQ(sumTenths(0.25, 0.0), 0.3);
}

}  // namespace
}  // namespace tarrowind::model
