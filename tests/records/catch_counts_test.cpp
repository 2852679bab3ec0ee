#include "records/catch_counts.hpp"

#include <gtest/gtest.h>

#include "records/record_fixtures.hpp"

namespace tarrowind::records {
namespace {

using testing::kSeasonStart;
using testing::makeCatch;
using testing::makeTrip;

CatchRecord stamped(const std::string& id, CatchConditions stamp) {
  CatchRecord fish = makeCatch(id, "snook", kSeasonStart);
  fish.conditions = std::move(stamp);
  return fish;
}

CatchConditions baro(const char* trend) {
  CatchConditions stamp;
  stamp.baro_trend = trend;
  return stamp;
}

TEST(SpeciesRollup, CountThenLatestThenName) {
  const std::vector<CatchRecord> catches = {
      makeCatch("1", "snook", kSeasonStart, 30.0),
      makeCatch("2", "snook", kSeasonStart + core::kMsPerDay),
      makeCatch("3", "redfish", kSeasonStart + 2 * core::kMsPerDay, 25.0),
      makeCatch("4", "redfish", kSeasonStart),
      makeCatch("5", "jack-crevalle", kSeasonStart),
      makeCatch("6", "bluefish", kSeasonStart),
  };
  const auto rows = speciesRollup(catches);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].species, "redfish");  // same count as snook, caught later
  EXPECT_EQ(rows[0].lastCaughtIso, catches[2].logged_at);
  EXPECT_EQ(rows[1].biggest, 30);
  EXPECT_EQ(rows[2].species, "bluefish");
  EXPECT_FALSE(rows[2].biggest);
}

TEST(CatchSummary, TrimmedTopBaitWithAlphabeticalTieAndReleaseRate) {
  std::vector<CatchRecord> catches;
  for (const char* bait : {" shrimp ", "shrimp", "pinfish", "  ", "pinfish", ""}) {
    catches.push_back(makeCatch(std::to_string(catches.size()), "snook", kSeasonStart));
    catches.back().bait = bait;
  }
  catches[0].released = false;
  const CatchSummary summary = catchSummary(catches);
  EXPECT_EQ(summary.topBait, "pinfish");
  EXPECT_EQ(summary.topBaitCount, 2);
  EXPECT_DOUBLE_EQ(summary.releaseRate, 5.0 / 6);
  EXPECT_FALSE(catchSummary({}).topBait);
  EXPECT_EQ(catchSummary({}).releaseRate, 0);
}

TEST(DominantConditions, UniqueTopOfAtLeastTwoOverEnoughStampedCatches) {
  struct Case {
    const char* name;
    std::vector<const char*> trends;
    int minSample;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"clear top", {"falling", "falling", "falling", "rising"}, 4, "falling"},
      {"tie at the top", {"falling", "falling", "rising", "rising"}, 4, std::nullopt},
      {"too few stamped", {"falling", "falling", "falling"}, 4, std::nullopt},
      {"three are enough at 3", {"falling", "falling", "falling"}, 3, "falling"},
      {"top of one", {"falling", "rising", "steady", ""}, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<CatchRecord> catches;
    for (const char* trend : c.trends) {
      catches.push_back(stamped(std::to_string(catches.size()), baro(trend)));
    }
    const auto rows = dominantConditions(catches, c.minSample);
    ASSERT_EQ(rows.size(), c.value ? 1u : 0u) << c.name;
    if (c.value) {
      EXPECT_EQ(rows[0].value, *c.value) << c.name;
      EXPECT_EQ(rows[0].total, static_cast<int>(c.trends.size())) << c.name;
    }
  }
}

TEST(DominantConditions, SortedByShareAndFilteredBySpecies) {
  std::vector<CatchRecord> catches;
  for (int i = 0; i < 4; ++i) {
    CatchConditions stamp = baro(i < 3 ? "falling" : "rising");
    stamp.wind_dir = "ne";
    catches.push_back(stamped(std::to_string(i), stamp));
  }
  catches.push_back(stamped("redfish", baro("rising")));
  catches.back().species = "redfish";
  const auto rows = dominantConditions(catches, 4, "snook");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].dimension, "wind_dir");  // 4 of 4 beats 3 of 4
  EXPECT_EQ(rows[1].dimension, "baro_trend");
}

TEST(LiftPatterns, FingerprintsAboveTheAverage) {
  std::vector<LiftTripRow> rows;
  // Six incoming trips at 70-75 F on a waxing moon with 3 fish each, six blank outgoing ones.
  for (int i = 0; i < 6; ++i) {
    rows.push_back({"incoming", 70.4 + i * 0.5, i % 2 ? "first-quarter" : "waxing-crescent", 3});
    rows.push_back({"outgoing", 70.4, "full", 0});
  }
  const auto patterns = liftPatterns(rows);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns[0].fingerprint, (LiftFingerprint{"incoming", "70-75", "waxing"}));
  EXPECT_EQ(patterns[0].sample_count, 6);
  EXPECT_DOUBLE_EQ(patterns[0].avg_catch, 3);
  EXPECT_DOUBLE_EQ(patterns[0].lift, 2);
  EXPECT_EQ(patterns[0].confidence_label, "Pattern forming");

  EXPECT_TRUE(liftPatterns({}).empty());
  const std::vector<LiftTripRow> blank(6, LiftTripRow{"incoming", 80, "new", 0});
  EXPECT_TRUE(liftPatterns(blank).empty());  // lift 0 when the average is 0
}

TEST(LiftPatterns, ConfidenceByRowCount) {
  struct Case {
    int rows;
    const char* label;
  };
  for (const Case& c :
       {Case{3, "Anecdotal - keep logging"}, Case{10, "Pattern forming"},
        Case{11, "Strong pattern"}, Case{24, "Strong pattern"}, Case{25, "Repeatable pattern"}}) {
    std::vector<LiftTripRow> rows(c.rows, LiftTripRow{"incoming", 80, "new", 2});
    rows.push_back({"outgoing", 60, "full", 0});
    const auto patterns = liftPatterns(rows, 3);
    ASSERT_EQ(patterns.size(), 1u) << c.rows;
    EXPECT_EQ(patterns[0].confidence_label, c.label) << c.rows;
  }
}

TEST(LiftTripRows, NeedAFullStartStampAndCountFishInTheTripsHours) {
  CatchConditions full;
  full.tide_phase = "incoming";
  full.moon_phase = "full";
  full.water_temp_f = 74;
  CatchConditions noTemp = full;
  noTemp.water_temp_f.reset();
  CatchConditions oddTide = full;
  oddTide.tide_phase = "rising";
  TripRecord open = makeTrip("open", 1, 1, full);
  open.ended_at.reset();
  open.ended_at_ms.reset();
  const std::vector<TripRecord> trips = {makeTrip("a", 0, 4, full), makeTrip("b", 2, 4, noTemp),
                                         makeTrip("c", 3, 4, oddTide), open};
  const core::Instant start = kSeasonStart;
  std::vector<CatchRecord> catches = {
      makeCatch("in", "snook", start + 2 * core::kMsPerHour, {}, "other-device-trip"),
      makeCatch("edge", "snook", start + 4 * core::kMsPerHour),
      makeCatch("after", "snook", start + 5 * core::kMsPerHour),
      makeCatch("open", "snook", start + core::kMsPerDay + 3 * core::kMsPerHour),
  };
  const auto rows = liftTripRows(trips, catches, start + core::kMsPerDay + 5 * core::kMsPerHour);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].catch_count, 2);
  EXPECT_EQ(rows[1].catch_count, 1);
}

TEST(CatchPattern, MovingOrSlackAndTheCommonestBarometer) {
  auto stamp = [](const char* phase, const char* trend) {
    CatchConditions c;
    if (*phase) c.tide_phase = phase;
    if (*trend) c.baro_trend = trend;
    return c;
  };
  struct Case {
    const char* name;
    std::vector<CatchConditions> stamps;
    std::optional<std::string> tide;
    std::optional<std::string> baro;
  };
  const Case cases[] = {
      {"moving ties slack",
       {stamp("outgoing", "falling"), stamp("low-slack", "rising"), stamp("", "")},
       "moving",
       "rising"},
      {"slack wins",
       {stamp("high-slack", "steady"), stamp("low-slack", "steady"), stamp("incoming", "")},
       "slack",
       "steady"},
      {"baro only",
       {stamp("", "falling"), stamp("", "falling"), stamp("", "rising")},
       {},
       "falling"},
  };
  for (const Case& c : cases) {
    std::vector<CatchRecord> catches;
    for (const CatchConditions& s : c.stamps) {
      catches.push_back(stamped(std::to_string(catches.size()), s));
    }
    const auto pattern = catchPattern(catches);
    ASSERT_TRUE(pattern) << c.name;
    EXPECT_EQ(pattern->tide, c.tide) << c.name;
    EXPECT_EQ(pattern->baro, c.baro) << c.name;
  }
  const std::vector<CatchRecord> two = {stamped("a", stamp("incoming", "rising")),
                                        stamped("b", stamp("incoming", "rising"))};
  EXPECT_FALSE(catchPattern(two));
  const std::vector<CatchRecord> bare = {stamped("a", {}), stamped("b", {}), stamped("c", {})};
  EXPECT_FALSE(catchPattern(bare));
}

TEST(FeatureWeights, FromTheTopThreeAtThreeOrMoreStampedCatches) {
  CatchConditions stamp;
  stamp.tide_phase = "incoming";
  stamp.wind_dir = "ne";
  stamp.water_temp_f = 76;
  stamp.tide_range_ft = 2.1;
  std::vector<CatchRecord> catches = {stamped("a", stamp), stamped("b", stamp),
                                      makeCatch("unstamped", "snook", kSeasonStart)};
  EXPECT_FALSE(featureWeights(catches, -4));
  catches.push_back(stamped("c", stamp));
  const auto weights = featureWeights(catches, -4);
  ASSERT_TRUE(weights);
  // The same read three times: its top three features each appear at every catch.
  ASSERT_EQ(weights->size(), 3u);
  for (const auto& [id, weight] : *weights) EXPECT_DOUBLE_EQ(weight, 1.6) << id;
}

}  // namespace
}  // namespace tarrowind::records
