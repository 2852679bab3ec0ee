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

TEST(StationTideExtremes, NoneFromAStationWhosePhasesAreShifted) {
  // Cat Point's phases sit 4.7 hours off its neighbours' (data/stations/SOURCE.md).
  const TideStation* cat_point = tideStationById("8728619");
  ASSERT_NE(cat_point, nullptr);
  ASSERT_TRUE(cat_point->phase_shift_h);
  EXPECT_TRUE(stationTideExtremes("8728619", at("2026-10-01T00:00:00Z"), at("2026-10-03T00:00:00Z"))
                  .empty());
  EXPECT_FALSE(
      stationTideExtremes("8728690", at("2026-10-01T00:00:00Z"), at("2026-10-03T00:00:00Z"))
          .empty());
}

core::Json readFixture(const char* name) {
  std::ifstream file(std::string(TARROWIND_TEST_FIXTURES) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return core::parseJson(text.str(), name);
}

// The committed fixture holds a month of current events from the same independent predictor run
// on the same constants (tools/tide-fixture/make-current-fixture.mjs). It takes node corrections
// once, at the window's start, where this engine takes them daily: the two curves differ by a few
// ten-thousandths of a knot. A slack moves by that over the curve's slope at zero, a second or two
// where the current turns briskly and up to about 20 s where a weak current turns slowly (Redfish
// Point); a maximum is flat, so its time moves by seconds while its speed stays within a
// thousandth of a knot. A wrong argument, node factor, sign or mean flow shows instead as tens of
// minutes and tenths of a knot. The other predictor's search of turning points does not part two
// that lie within a quarter of an hour of each other, so it misses the second peak of a run whose
// speed dips by a few ten-thousandths of a knot between them; such a peak (same kind as its
// neighbour, no slack between) is the only event allowed on our side alone, and is counted.
TEST(StationCurrentEvents, AgreesWithAnIndependentPredictor) {
  const core::Json fixture = readFixture("reference_current_events.json");
  const Instant from = core::parseIso(fixture["window"]["start"].get<std::string>()).value();
  const Instant to = core::parseIso(fixture["window"]["end"].get<std::string>()).value();

  for (const auto& [station, expected] : fixture["stations"].items()) {
    const auto ours = stationCurrentEvents(station, from, to);
    std::vector<bool> matched(ours.size(), false);
    std::vector<double> slack_s, peak_s, peak_kt;
    for (const core::Json& theirs : expected) {
      const Instant their_time = core::parseIso(theirs["time"].get<std::string>()).value();
      const std::string type = theirs["type"].get<std::string>();
      std::size_t best = ours.size();
      for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i].type != type || matched[i]) continue;
        if (best == ours.size() ||
            std::abs(ours[i].time - their_time) < std::abs(ours[best].time - their_time)) {
          best = i;
        }
      }
      ASSERT_LT(best, ours.size()) << station << " " << type << " " << theirs["time"];
      matched[best] = true;
      const double seconds = std::abs(static_cast<double>(ours[best].time - their_time)) / 1000;
      if (type == "slack") {
        slack_s.push_back(seconds);
      } else {
        peak_s.push_back(seconds);
        peak_kt.push_back(std::abs(ours[best].velocity_kt - theirs["velocity_kt"].get<double>()));
      }
    }
    int second_peaks = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (matched[i]) continue;
      const bool beside_same_run = (i > 0 && ours[i - 1].type == ours[i].type) ||
                                   (i + 1 < ours.size() && ours[i + 1].type == ours[i].type);
      EXPECT_TRUE(ours[i].type != "slack" && beside_same_run)
          << station << " only here: " << ours[i].type << " " << core::isoSecondsText(ours[i].time);
      ++second_peaks;
    }
    const auto worst = [](const std::vector<double>& v) {
      return *std::max_element(v.begin(), v.end());
    };
    std::cout << "  " << station << ": " << expected.size() << " events matched, " << second_peaks
              << " second peaks only here; slack time median " << percentile(slack_s, 0.5)
              << " s, max " << worst(slack_s) << " s; peak time median " << percentile(peak_s, 0.5)
              << " s, p95 " << percentile(peak_s, 0.95) << " s; speed max " << worst(peak_kt)
              << " kt\n";
    EXPECT_LE(worst(slack_s), 30) << station;
    EXPECT_LE(percentile(peak_s, 0.95), 15) << station;
    EXPECT_LE(worst(peak_kt), 0.005) << station;
    EXPECT_LE(second_peaks, 3) << station;
  }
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
