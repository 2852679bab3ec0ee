#include "catalogue/town_search.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarrowind::catalogue {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::string> namesFor(std::string_view query, std::size_t limit = kDefaultSearchLimit) {
  std::vector<std::string> names;
  for (const Town* town : searchTowns(query, limit)) names.push_back(town->name);
  return names;
}

TEST(NormaliseSearchText, AppliesTheRulesInOrder) {
  struct Case {
    const char* text;
    const char* normalised;
  };
  const Case cases[] = {
      {"  St. Pete  ", "st pete"},
      {"Saint   Augustine", "st augustine"},
      {"FORT Myers", "ft myers"},
      {"fortune", "fortune"},
      {"saint-pete", "st-pete"},
      {"...", ""},
      {"Ft.\tMyers\nBeach", "ft myers beach"},
  };
  for (const auto& c : cases) EXPECT_EQ(normaliseSearchText(c.text), c.normalised) << c.text;
}

TEST(SearchTowns, RanksNameThenWordThenContainsThenCounty) {
  EXPECT_THAT(namesFor("wakulla"), ElementsAre("Panacea", "Shell Point", "St. Marks"));
  EXPECT_THAT(namesFor("saint pete"), ElementsAre("St. Pete Beach", "St. Petersburg"));
  EXPECT_THAT(namesFor("st. pete"), ElementsAre("St. Pete Beach", "St. Petersburg"));
  EXPECT_THAT(namesFor("ft my"), ElementsAre("Fort Myers", "Fort Myers Beach"));
  EXPECT_THAT(namesFor("mia"),
              ElementsAre("Miami", "Miami Beach", "Homestead", "Kendall", "Key Biscayne"));
}

TEST(SearchTowns, StListsSaintTownsThenOtherStartsThenWordsThenContains) {
  const auto names = namesFor("st", 122);
  const std::vector<std::string> leading = {
      "St. Augustine",  "St. George Island", "St. James City", "St. Marks",
      "St. Pete Beach", "St. Petersburg",    "Steinhatchee",   "Stuart",
      "Port St. Joe",   "Crystal River",     "Destin",         "Eastpoint"};
  ASSERT_GE(names.size(), leading.size());
  EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 12),
              ElementsAreArray(leading));
  EXPECT_EQ(namesFor("st").size(), 12u);
}

TEST(SearchTowns, BeachGivesTwelveWordMatchesAlphabetically) {
  const auto names = namesFor("beach");
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "Apollo Beach");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(SearchTowns, EmptyQueriesListTheFirstTownsInOrder) {
  for (const char* query : {"", "...", "   "}) {
    const auto towns = searchTowns(query);
    ASSERT_EQ(towns.size(), 12u) << query;
    EXPECT_EQ(towns[0]->slug, "perdido-key");
    EXPECT_EQ(towns[11]->slug, "port-st-joe");
  }
  EXPECT_EQ(searchTowns("", 122).size(), 122u);
  EXPECT_TRUE(searchTowns("zzz").empty());
}

}  // namespace
}  // namespace tarrowind::catalogue
