#include "catalogue/season_calendars.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarrowind::catalogue {
namespace {

using ::testing::ElementsAre;

std::string joined(const std::array<std::string, 12>& months) {
  std::string text;
  for (const std::string& word : months) text += (text.empty() ? "" : " ") + word;
  return text;
}

TEST(MonthlyActivityGrid, OneRowPerSpeciesJanuaryFirst) {
  const auto grid = monthlyActivityGrid();
  ASSERT_EQ(grid.size(), 14u);
  EXPECT_EQ(grid[0].ref, "snook");
  EXPECT_EQ(joined(grid[0].months), "low low medium peak peak peak peak peak peak medium low low");
  EXPECT_EQ(grid[13].ref, "cobia");
  EXPECT_EQ(core::Json(grid[4]).dump(),
            R"({"ref":"tarpon","months":["low","low","low","medium","peak","peak","peak",)"
            R"("low","low","low","low","low"]})");
}

TEST(MonthlyActivityGrid, MissingMonthsReadNone) {
  SpeciesProfile sparse{.ref = "sparse"};
  sparse.monthly_activity[0] = "peak";
  sparse.monthly_activity[11] = "low";
  const SpeciesProfile profiles[] = {sparse};
  const auto grid = monthlyActivityGrid(profiles);
  ASSERT_EQ(grid.size(), 1u);
  EXPECT_EQ(joined(grid[0].months), "peak none none none none none none none none none none low");
}

TEST(SpawnCalendar, PeakOverSpawnOverNone) {
  const auto calendar = spawnCalendar();
  std::vector<std::string> refs;
  for (const auto& row : calendar) refs.push_back(row.ref);
  EXPECT_THAT(refs, ElementsAre("snook", "redfish", "speckled-trout", "tarpon", "mangrove-snapper",
                                "sheepshead", "black-drum"));

  struct Case {
    std::size_t row;
    const char* where;
    const char* months;
  };
  const Case cases[] = {
      {0, "the passes, inlets, and beaches",
       "none none none none spawn peak peak peak spawn none none none"},
      {1, "the passes and beaches (bull schools)",
       "none none none none none none none spawn peak peak spawn none"},
      {3, "the passes and beaches (hill tides)",
       "none none none none spawn peak spawn none none none none none"},
      {5, "the nearshore rocks, jetties, and passes",
       "none spawn peak spawn none none none none none none none none"},
      {6, "the bridges, passes, and deep docks",
       "spawn peak peak spawn none none none none none none none none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calendar[c.row].where, c.where) << c.row;
    EXPECT_EQ(joined(calendar[c.row].months), c.months) << calendar[c.row].ref;
  }
}

TEST(SpawnCalendar, LeavesOutSpeciesWithoutASpawn) {
  SpeciesProfile offshore{.ref = "offshore"};
  SpeciesProfile inshore{.ref = "inshore"};
  inshore.spawn = SpawnRecord{.months = {"dec", "jan"}, .peak_months = {"jan"}, .where = "here"};
  const SpeciesProfile profiles[] = {offshore, inshore};
  const auto calendar = spawnCalendar(profiles);
  ASSERT_EQ(calendar.size(), 1u);
  EXPECT_EQ(joined(calendar[0].months),
            "peak none none none none none none none none none none spawn");
}

TEST(MonthInitials, AreTheTwelveLetters) {
  EXPECT_THAT(monthInitials(),
              ElementsAre("J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"));
}

}  // namespace
}  // namespace tarrowind::catalogue
