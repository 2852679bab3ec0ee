// The day tables against the predictor over whole years: every extreme on exactly one local
// day, on every town's own clock, across clock changes and midnights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/station_directory.hpp"
#include "catalogue/station_predictions.hpp"
#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::catalogue {
namespace {

using core::CivilDate;
using core::kMsPerMinute;

Instant at(const char* iso) { return core::parseIso(iso).value(); }

Instant toMinute(Instant t) {
  return static_cast<Instant>(std::llround(static_cast<double>(t) / kMsPerMinute)) * kMsPerMinute;
}

TEST(StationDayTables, FileEveryExtremeOfTheYearOnceOnEachTownsClock) {
  std::set<std::pair<std::string, std::string>> checked;  // station and zone
  for (const Town& town : allTowns()) {
    const auto station = townTideStation(town.slug);
    if (!station || !checked.insert({station->id, std::string(town.zone.name())}).second) continue;
    for (const int year : {2026, 2027}) {
      const Instant start = model::localDayStart({year, 1, 1}, town.zone);
      const Instant end = model::localDayStart({year + 1, 1, 1}, town.zone);
      // What the predictor finds, at the minute the tables print.
      std::vector<Instant> predicted;
      for (const TideExtreme& e :
           stationTideExtremes(station->id, start - kMsPerMinute, end + kMsPerMinute)) {
        const Instant minute = toMinute(e.time);
        if (minute >= start && minute < end) predicted.push_back(minute);
      }
      std::vector<Instant> filed;
      int misfiled = 0;
      int repeated_kind = 0;
      std::string last_kind;
      for (CivilDate date{year, 1, 1}; date.year == year; date = core::addDays(date, 1)) {
        const std::string key = core::dateKey(date);
        for (const TideExtreme& e : stationDayTable(station->id, key, town.zone)) {
          misfiled += model::localDateKey(e.time, town.zone) != key;
          repeated_kind += e.type == last_kind;
          last_kind = e.type;
          filed.push_back(e.time);
        }
      }
      const std::string what =
          station->id + " on " + std::string(town.zone.name()) + " in " + std::to_string(year);
      const auto differ =
          std::mismatch(filed.begin(), filed.end(), predicted.begin(), predicted.end());
      EXPECT_TRUE(differ.first == filed.end() && differ.second == predicted.end())
          << what << ": an extreme is in no day or in two, first at "
          << core::isoText(differ.first != filed.end() ? *differ.first : *differ.second);
      EXPECT_EQ(misfiled, 0) << what;
      EXPECT_EQ(repeated_kind, 0) << what << ": two highs or two lows in a row";
    }
  }
}

TEST(StationDayTables, KeyWestsHighBeforeTheSpringChangeIsTabled) {
  // The high just before local midnight on 7 March 2026 (EST), the night the clocks go forward.
  const Town& key_west = townBySlug("key-west");
  const Place place{key_west.slug, key_west.lat, key_west.lon, std::nullopt};
  const auto around = windowExtremes(place, at("2026-03-08T04:30:00Z"), 6, 6);
  ASSERT_TRUE(around);
  bool high_near = false;
  for (const TideExtreme& e : *around) {
    high_near |=
        e.type == "H" && std::abs(e.time - at("2026-03-08T04:55:00Z")) <= 15 * kMsPerMinute;
  }
  EXPECT_TRUE(high_near);
  EXPECT_NE(model::tideAt(*around, at("2026-03-08T04:30:00Z")).phase, "outgoing");
}

TEST(TideDay, ClockChangeDaysRun23And25Hours) {
  const auto spring = tideDay("sarasota", "2026-03-08", 0);
  ASSERT_TRUE(spring);
  EXPECT_EQ(spring->dayEnd - spring->dayStart, 23 * core::kMsPerHour);
  EXPECT_EQ(spring->curve.size(), 23u * 6 + 1);
  const auto autumn = tideDay("port-st-joe", "2027-11-07", at("2027-11-08T04:00:00Z"));
  ASSERT_TRUE(autumn);
  EXPECT_EQ(core::isoText(autumn->dayStart), "2027-11-07T04:00:00.000Z");  // Eastern midnight
  EXPECT_EQ(autumn->dayEnd - autumn->dayStart, 25 * core::kMsPerHour);
  ASSERT_TRUE(autumn->nowFrac);
  EXPECT_NEAR(*autumn->nowFrac, 24.0 / 25.0, 1e-9);
  for (const auto& e : autumn->extrema) {
    EXPECT_GE(e.time, autumn->dayStart);
    EXPECT_LT(e.time, autumn->dayEnd);
  }
}

TEST(TideDay, AnswersNothingOutsideTheAcceptedRange) {
  EXPECT_TRUE(tideDay("sarasota", "2099-12-31", 0));
  EXPECT_TRUE(tideDay("sarasota", "1900-01-01", 0));
  EXPECT_FALSE(tideDay("sarasota", "2100-01-01", 0));
  EXPECT_FALSE(tideDay("sarasota", "1899-12-31", 0));
  EXPECT_TRUE(tideWeek("sarasota", at("2100-01-01T12:00:00Z")).empty());
  EXPECT_EQ(tideWeek("sarasota", at("2099-12-29T12:00:00Z")).size(), 3u);
}

}  // namespace
}  // namespace tarrowind::catalogue
