#include "catalogue/station_predictions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "catalogue/stations.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {
namespace {

using core::Instant;
using model::CurrentPrediction;
using model::TideExtreme;

Instant at(const char* iso) { return core::parseIso(iso).value(); }

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values.at(index);
}

TEST(StationTideExtremes, PensacolaLowMatchesNoaaPublishedTime) {
  // NOAA's published prediction for 8729840: a low at 00:22 UTC on 25 September 2026.
  const auto extremes =
      stationTideExtremes("8729840", at("2026-09-24T12:00:00Z"), at("2026-09-25T12:00:00Z"));
  const auto low = std::find_if(extremes.begin(), extremes.end(), [](const TideExtreme& e) {
    return e.type == "L" && std::abs(e.time - at("2026-09-25T00:22:00Z")) < 3 * core::kMsPerHour;
  });
  ASSERT_NE(low, extremes.end());
  EXPECT_LE(std::abs(low->time - at("2026-09-25T00:22:00Z")), 2 * core::kMsPerMinute)
      << core::isoSecondsText(low->time);
}

// The committed fixture holds a month of extremes from an independent predictor run on the same
// constants (tools/tide-fixture). It takes node corrections once, at the window's start, where
// this engine takes them daily; over a month that moves a sharp high or low by a second or two
// and a flat diurnal one by a few seconds. A wrong argument, node factor or datum shows instead as
// minutes and tenths of a foot.
TEST(StationTideExtremes, AgreesWithAnIndependentPredictor) {
  std::ifstream file(TARROWIND_TEST_FIXTURES "/reference_extremes.json");
  std::stringstream text;
  text << file.rdbuf();
  const core::Json fixture = core::parseJson(text.str(), "reference_extremes.json");
  const Instant from = core::parseIso(fixture["window"]["start"].get<std::string>()).value();
  const Instant to = core::parseIso(fixture["window"]["end"].get<std::string>()).value();

  for (const auto& [station, expected] : fixture["stations"].items()) {
    const auto ours = stationTideExtremes(station, from, to);
    ASSERT_EQ(ours.size(), expected.size()) << station;
    std::vector<double> seconds, feet;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const Instant their_time = core::parseIso(expected[i]["time"].get<std::string>()).value();
      ASSERT_EQ(ours[i].type, expected[i]["type"].get<std::string>()) << station << " #" << i;
      seconds.push_back(std::abs(static_cast<double>(ours[i].time - their_time)) / 1000);
      feet.push_back(std::abs(ours[i].height_ft - expected[i]["height_ft"].get<double>()));
    }
    const double median_s = percentile(seconds, 0.5), p95_s = percentile(seconds, 0.95);
    const double median_ft = percentile(feet, 0.5), p95_ft = percentile(feet, 0.95);
    std::cout << "  " << station << ": " << ours.size() << " extremes; time median " << median_s
              << " s, p95 " << p95_s << " s; height median " << median_ft << " ft, p95 " << p95_ft
              << " ft\n";
    EXPECT_LE(p95_s, 15) << station;
    EXPECT_LE(*std::max_element(seconds.begin(), seconds.end()), 60) << station;
    EXPECT_LE(p95_ft, 0.002) << station;
  }
}

TEST(StationTideExtremes, SubordinateShiftsItsReference) {
  const TideStation* longboat = tideStationById("8726089");
  ASSERT_NE(longboat, nullptr);
  ASSERT_FALSE(longboat->reference);
  const Instant from = at("2026-10-10T00:00:00Z"), to = at("2026-10-12T00:00:00Z");
  const auto sub = stationTideExtremes("8726089", from, to);
  const auto ref =
      stationTideExtremes(longboat->reference_id, from - core::kMsPerDay, to + core::kMsPerDay);
  ASSERT_GE(sub.size(), 6u);
  for (const TideExtreme& e : sub) {
    const bool high = e.type == "H";
    const double minutes = high ? longboat->offsets.high_time_min : longboat->offsets.low_time_min;
    const double ratio = high ? longboat->offsets.high_height : longboat->offsets.low_height;
    const Instant source_time = e.time - static_cast<Instant>(minutes * core::kMsPerMinute);
    const auto source = std::find_if(ref.begin(), ref.end(), [&](const TideExtreme& r) {
      return r.time == source_time && r.type == e.type;
    });
    ASSERT_NE(source, ref.end()) << core::isoSecondsText(e.time);
    EXPECT_DOUBLE_EQ(e.height_ft, source->height_ft * ratio);
    EXPECT_GE(e.time, from);
    EXPECT_LT(e.time, to);
  }
}

TEST(StationTideExtremes, HighsAndLowsAlternateAcrossAYearSeam) {
  for (const char* station : {"8729840", "8726384", "8720218", "8724580"}) {
    const auto extremes =
        stationTideExtremes(station, at("2026-12-01T00:00:00Z"), at("2027-02-01T00:00:00Z"));
    ASSERT_GT(extremes.size(), 100u) << station;
    for (std::size_t i = 1; i < extremes.size(); ++i) {
      EXPECT_NE(extremes[i].type, extremes[i - 1].type)
          << station << " " << core::isoSecondsText(extremes[i].time);
      EXPECT_GT(extremes[i].time, extremes[i - 1].time);
    }
  }
  EXPECT_TRUE(stationTideExtremes("0000000", at("2026-12-01T00:00:00Z"), at("2026-12-02T00:00:00Z"))
                  .empty());
}

TEST(StationCurrentEvents, ReferenceRunsThroughFloodSlackEbb) {
  const CurrentStation* station = currentStationById("ACT7351");
  ASSERT_NE(station, nullptr);
  ASSERT_TRUE(station->reference);
  const auto events =
      stationCurrentEvents("ACT7351", at("2026-10-01T00:00:00Z"), at("2026-10-04T00:00:00Z"));
  ASSERT_GT(events.size(), 20u);
  // Between two slacks runs exactly one strength event, and its sign matches its kind.
  std::string previous_run;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const CurrentPrediction& e = events[i];
    if (e.type == "slack") continue;
    EXPECT_EQ(e.type == "flood", e.velocity_kt > 0) << core::isoText(e.time);
    EXPECT_NE(e.type, previous_run) << core::isoText(e.time);
    previous_run = e.type;
    if (i + 1 < events.size()) {
      EXPECT_EQ(events[i + 1].type, "slack") << core::isoText(e.time);
    }
  }
}

TEST(StationCurrentEvents, SubordinateSitsAtShiftedTimesWithScaledSpeeds) {
  const CurrentStation* sub = currentStationById("ACT7796");
  ASSERT_NE(sub, nullptr);
  const Instant from = at("2026-10-01T00:00:00Z"), to = at("2026-10-03T00:00:00Z");
  const auto events = stationCurrentEvents(sub->id, from, to);
  const auto ref =
      stationCurrentEvents(sub->reference_id, from - core::kMsPerDay, to + core::kMsPerDay);
  ASSERT_GT(events.size(), 10u);
  const auto minutes = [](double m) { return static_cast<Instant>(m * core::kMsPerMinute); };
  for (std::size_t i = 0; i < events.size(); ++i) {
    const CurrentPrediction& e = events[i];
    std::vector<Instant> candidates;
    double ratio = 1;
    if (e.type == "flood") {
      candidates = {e.time - minutes(sub->offsets.flood_time_min)};
      ratio = sub->offsets.flood_speed_ratio;
    } else if (e.type == "ebb") {
      candidates = {e.time - minutes(sub->offsets.ebb_time_min)};
      ratio = sub->offsets.ebb_speed_ratio;
    } else {
      candidates = {e.time - minutes(sub->offsets.slack_before_flood_min),
                    e.time - minutes(sub->offsets.slack_before_ebb_min)};
    }
    const auto source = std::find_if(ref.begin(), ref.end(), [&](const CurrentPrediction& r) {
      return r.type == e.type &&
             std::find(candidates.begin(), candidates.end(), r.time) != candidates.end();
    });
    ASSERT_NE(source, ref.end()) << e.type << " " << core::isoText(e.time);
    EXPECT_DOUBLE_EQ(e.velocity_kt, source->velocity_kt * ratio);
  }
}

}  // namespace
}  // namespace tarrowind::catalogue
