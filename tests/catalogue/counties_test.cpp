#include "catalogue/counties.hpp"

#include <gtest/gtest.h>

#include <map>

namespace tarrowind::catalogue {
namespace {

TEST(Counties, SixtySevenInFourCoastClasses) {
  std::map<std::string_view, int> per_coast;
  for (const County& county : allCounties()) ++per_coast[county.coast];
  EXPECT_EQ(allCounties().size(), 67u);
  EXPECT_EQ(per_coast, (std::map<std::string_view, int>{
                           {"gulf", 22}, {"keys", 1}, {"atlantic", 12}, {"inland", 32}}));
}

TEST(CountyInfo, TrimsAndIgnoresCaseAndAnswersInTheTablesSpelling) {
  struct Case {
    const char* query;
    const char* county;
    const char* coast;
    const char* jurisdiction;  // nullptr: none
  };
  const Case cases[] = {
      {"  sarasota ", "Sarasota", "gulf", "fl-gulf-state"},
      {"Orange", "Orange", "inland", nullptr},
      {"ST. JOHNS", "St. Johns", "atlantic", "fl-atlantic-state"},
      {"miami-dade", "Miami-Dade", "atlantic", "fl-atlantic-state"},
      {"Monroe", "Monroe", "keys", "fl-keys"},
  };
  for (const auto& c : cases) {
    const auto info = countyInfo(c.query);
    ASSERT_TRUE(info) << c.query;
    EXPECT_EQ(info->county, c.county);
    EXPECT_EQ(info->coast, c.coast);
    EXPECT_EQ(info->jurisdiction.has_value(), c.jurisdiction != nullptr) << c.query;
    if (c.jurisdiction) {
      EXPECT_EQ(*info->jurisdiction, c.jurisdiction);
    }
  }
  EXPECT_FALSE(countyInfo("St Johns"));  // no normalisation beyond case and blanks
  EXPECT_FALSE(countyInfo("Mobile"));
  EXPECT_FALSE(countyInfo(""));
}

}  // namespace
}  // namespace tarrowind::catalogue
