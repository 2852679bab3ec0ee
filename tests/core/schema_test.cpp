#include "core/schema.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tarrowind::core::schema {
namespace {

TEST(PatternChecks, GiveTheDocumentedTexts) {
  struct Case {
    std::optional<std::string> (*check)(std::string_view);
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {checkSlug, "port-st-joe", true},
      {checkSlug, "red-drum-2", true},
      {checkSlug, "", false},
      {checkSlug, "Port-St-Joe", false},
      {checkSlug, "port st joe", false},
      {checkSlug, "port_st_joe", false},
      {checkMonthDay, "02-29", true},
      {checkMonthDay, "12-31", true},
      {checkMonthDay, "2-9", false},
      {checkMonthDay, "13-01", false},
      {checkMonthDay, "04-31", false},
      {checkDateKey, "2026-07-02", true},
      {checkDateKey, "2026-7-2", false},
      {checkDateKey, "2026-02-29", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!c.check(c.text).has_value(), c.ok) << c.text;
  EXPECT_EQ(checkSlug("A").value(), "slug must be lowercase alphanumeric with dashes");
  EXPECT_EQ(checkMonthDay("1-1").value(), "expected MM-DD");
  EXPECT_EQ(checkDateKey("2026/07/02").value(), "expected YYYY-MM-DD");
}

Rule ruleSetRule() {
  return objectOf({
      {"species", {.kind = Kind::Slug}},
      {"min_in", numberIn(0, 100)},
      {"bag", {.kind = Kind::Integer}, false},
      {"coast", oneOf({"gulf", "atlantic"})},
      {"season_open",
       arrayOf(objectOf({{"from", {.kind = Kind::MonthDay}}, {"to", {.kind = Kind::MonthDay}}})),
       false},
      {"effective_from", {.kind = Kind::DateKey}},
  });
}

TEST(Validate, ReportsEveryViolationWithItsPath) {
  const Json record = Json::parse(R"({
    "species": "Red Drum", "min_in": 120, "bag": 1.5, "coast": "pacific",
    "season_open": [{"from": "01-01", "to": "1-31"}, {"from": "03-01"}],
    "effective_from": "2026-7-02"
  })");
  const auto violations = validate(record, ruleSetRule());
  std::vector<std::string> lines;
  for (const auto& v : violations) lines.push_back(v.path + ": " + v.message);
  EXPECT_THAT(lines, ::testing::UnorderedElementsAre(
                         "species: slug must be lowercase alphanumeric with dashes",
                         "min_in: must be at most 100", "bag: expected an integer",
                         "coast: unknown value \"pacific\"", "season_open[0].to: expected MM-DD",
                         "season_open[1].to: required", "effective_from: expected YYYY-MM-DD"));
}

TEST(Validate, AcceptsAGoodRecordAndOptionalAbsences) {
  const Json record = Json::parse(
      R"({"species": "red-drum", "min_in": 18, "coast": "gulf", "effective_from": "2026-07-02"})");
  EXPECT_TRUE(validate(record, ruleSetRule()).empty());
  EXPECT_NO_THROW(requireValid(record, ruleSetRule(), "rule"));
}

TEST(Validate, RefusesWrongTypesAndNonFiniteNumbers) {
  EXPECT_EQ(validate(Json("x"), numberIn(0, 1)).at(0).message, "expected a number");
  EXPECT_EQ(validate(Json(std::nan("")), numberIn(0, 1)).size(), 1u);
  EXPECT_EQ(validate(Json::array(), objectOf({})).at(0).message, "expected an object");
}

TEST(RequireValid, ThrowsWithTheRecordNameAndEveryViolation) {
  try {
    requireValid(Json::parse(R"({"species": "X"})"), ruleSetRule(), "regulations.json");
    FAIL() << "expected a SchemaError";
  } catch (const SchemaError& error) {
    EXPECT_THAT(error.what(), ::testing::StartsWith("regulations.json failed validation:"));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("species: slug must be lowercase"));
    EXPECT_EQ(error.violations().size(), 4u);
  }
}

}  // namespace
}  // namespace tarrowind::core::schema
