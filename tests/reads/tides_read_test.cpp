#include "reads/tides_read.hpp"

#include <gtest/gtest.h>

#include "model/local_clock.hpp"
#include "reads/read_fixture.hpp"

namespace tarrowind::reads {
namespace {

using testing::OfflineReads;
using testing::samplesNoon;
using testing::townCentre;

const catalogue::Town* townWithCurrentStation() {
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (catalogue::townTideStation(town.slug) &&
        catalogue::nearestCurrentStation(town.lat, town.lon, kCurrentStationMiles)) {
      return &town;
    }
  }
  return nullptr;
}

std::string todayKey(const catalogue::Town& town) {
  return model::localDateKey(samplesNoon(), town.lon);
}

TEST(TidesRead, GivesTheWeekCurvesTheStationNameAndTodaysFlowLane) {
  const catalogue::Town* town = townWithCurrentStation();
  ASSERT_NE(town, nullptr);
  OfflineReads reads;
  const TidesRead read = tidesRead(reads.at(townCentre(*town)), todayKey(*town));

  ASSERT_FALSE(read.week.empty());
  ASSERT_EQ(read.weekCurves.size(), read.week.size());
  for (const auto& heights : read.weekCurves) EXPECT_EQ(heights.size(), 145u);  // 10-minute steps
  EXPECT_TRUE(read.tideStationName);
  ASSERT_TRUE(read.day);
  EXPECT_TRUE(read.day->nowFrac);
  ASSERT_TRUE(read.currents.station);
  EXPECT_FALSE(read.dayFlow.runs.empty());
  for (const model::LaneRun& run : read.dayFlow.runs) {
    EXPECT_GE(run.from, 0);
    EXPECT_LE(run.to, 1);
  }

  const core::Json json = read;
  for (const char* member :
       {"week", "weekCurves", "currents", "day", "dayFlow", "tideStationName"}) {
    EXPECT_TRUE(json.contains(member)) << member;
  }
}

// A date years past the current span still gets its lane, from the station's own table.
TEST(TidesRead, DrawsTheFlowOfADayBeyondTheCurrentSpan) {
  const catalogue::Town* town = townWithCurrentStation();
  ASSERT_NE(town, nullptr);
  OfflineReads reads;
  const TidesRead read = tidesRead(reads.at(townCentre(*town)), "2029-03-14");

  ASSERT_TRUE(read.day);
  EXPECT_EQ(read.day->date, "2029-03-14");
  EXPECT_FALSE(read.day->nowFrac);
  EXPECT_FALSE(read.day->extrema.empty());
  ASSERT_FALSE(read.dayFlow.runs.empty());
  for (const model::LaneSlack& slack : read.dayFlow.slacks) {
    EXPECT_GE(slack.time, read.day->dayStart);
    EXPECT_LE(slack.time, read.day->dayEnd);
  }
}

TEST(TidesRead, ATownWithoutACurrentStationHasNoLane) {
  const catalogue::Town* town = testing::townWithoutCurrentStation();
  ASSERT_NE(town, nullptr);
  OfflineReads reads;
  const TidesRead read = tidesRead(reads.at(townCentre(*town)), todayKey(*town));

  EXPECT_FALSE(read.currents.station);
  EXPECT_TRUE(read.dayFlow.runs.empty());
  EXPECT_TRUE(read.dayFlow.slacks.empty());
}

}  // namespace
}  // namespace tarrowind::reads
