#include "catalogue/forage.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/species.hpp"
#include "core/schema.hpp"

namespace tarrowind::catalogue {
namespace {

using core::Json;
using ::testing::ElementsAre;

std::vector<std::string> refsOf(const std::vector<const ForageRecord*>& rows) {
  std::vector<std::string> refs;
  for (const ForageRecord* row : rows) refs.push_back(row->ref);
  return refs;
}

TEST(Forage, TheShippedCalendarLoads) {
  const auto rows = allForage();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].ref, "mullet-run");
  EXPECT_EQ(rows[0].where, "Along the beaches and through the passes, moving south.");
  for (const ForageRecord& row : rows) {
    EXPECT_FALSE(row.note.empty()) << row.ref;
    for (const std::string& ref : row.species) EXPECT_NE(speciesByRef(ref), nullptr) << ref;
  }
  EXPECT_EQ(rows[4].ref, "pinfish");
  EXPECT_EQ(rows[4].months.size(), 12u);  // all year
}

TEST(ForageFor, PeakingFirstThenByName) {
  struct Case {
    const char* month;
    std::vector<std::string> refs;
    std::vector<bool> peaking;
  };
  const Case cases[] = {
      // Nothing peaks in March, so the list is by name.
      {"mar", {"crabs", "glass-minnows", "pinfish", "shrimp"}, {false, false, false, false}},
      // Whitebait is in season in September but peaks May to August: it follows the three
      // rows that do peak, and is not marked peaking.
      {"sep", {"crabs", "mullet-run", "pinfish", "whitebait"}, {true, true, true, false}},
      {"jun", {"crabs", "glass-minnows", "pinfish", "whitebait"}, {true, true, true, true}},
      {"oct",
       {"crabs", "mullet-run", "pinfish", "shrimp", "whitebait"},
       {true, true, false, false, false}},
      {"jan", {"shrimp", "pinfish"}, {true, false}},
      {"Mar", {}, {}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    const auto rows = forageFor(c.month);
    EXPECT_EQ(refsOf(rows), c.refs) << c.month;
    std::vector<bool> peaking;
    for (const ForageRecord* row : rows) {
      peaking.push_back(std::find(row->peak_months.begin(), row->peak_months.end(), c.month) !=
                        row->peak_months.end());
    }
    EXPECT_EQ(peaking, c.peaking) << c.month;
  }
}

TEST(ForageFor, NamesSortAsAReaderSortsThem) {
  // Byte order would put "Glass" before "crabs"; a reader does not.
  const std::vector<ForageRecord> rows = {
      {.ref = "glass", .name = "Glass minnows", .months = {"may"}},
      {.ref = "eels", .name = "eels", .months = {"may"}},
      {.ref = "crabs", .name = "crabs", .months = {"may"}},
      {.ref = "late", .name = "Anchovies", .months = {"jun"}},
  };
  EXPECT_THAT(refsOf(forageFor(rows, "may")), ElementsAre("crabs", "eels", "glass"));
}

TEST(ForageNow, TakesTheMonthOfTheLocalDate) {
  struct Case {
    const char* at;
    double lon;
    const char* first;
    bool first_peaking;
  };
  const Case cases[] = {
      // 23:00 on 31 March in Sarasota (EDT): still March, nothing peaking.
      {"2026-04-01T03:00:00Z", kDefaultCentreLon, "crabs", false},
      // Midnight in Sarasota: April, glass minnows peak.
      {"2026-04-01T04:00:00Z", kDefaultCentreLon, "glass-minnows", true},
      // 23:30 on 31 March in Pensacola (CDT): still March.
      {"2026-04-01T04:30:00Z", -87.21, "crabs", false},
      // New Year's Eve evening in Sarasota is December: shrimp peak.
      {"2027-01-01T04:30:00Z", kDefaultCentreLon, "shrimp", true},
  };
  for (const auto& c : cases) {
    const auto now = forageNow(*core::parseIso(c.at), c.lon);
    ASSERT_FALSE(now.empty()) << c.at;
    EXPECT_EQ(now[0].ref, c.first) << c.at;
    EXPECT_EQ(now[0].peaking, c.first_peaking) << c.at;
  }
  // The default longitude is Sarasota's.
  const core::Instant late_march = *core::parseIso("2026-04-01T03:00:00Z");
  EXPECT_EQ(forageNow(late_march).size(), forageNow(late_march, kDefaultCentreLon).size());
}

TEST(ForageNow, CarriesTheDocumentedFields) {
  const auto now = forageNow(*core::parseIso("2026-09-15T12:00:00Z"));
  ASSERT_EQ(now.size(), 4u);
  const Json row = now[1];
  std::vector<std::string> keys;
  for (const auto& [key, value] : row.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("ref", "name", "peaking", "where", "note", "species"));
  EXPECT_EQ(row["name"], "Mullet run");
  EXPECT_EQ(row["peaking"], true);
  EXPECT_EQ(row["species"][3], "jack-crevalle");
}

Json minimalForage() {
  return Json::parse(R"({
    "credit": {"who": "Tarrowind"},
    "forage": [{"ref": "crabs", "name": "Crabs", "months": ["mar", "apr"], "where": "here",
                "note": "One. Two.", "species": ["snook"]}]
  })");
}

TEST(ParseForageDocument, ABadRowStopsTheLoad) {
  const std::vector<std::string> known = {"snook", "tarpon"};
  EXPECT_EQ(parseForageDocument(minimalForage().dump(), "test", known)[0].peak_months.size(), 0u);

  struct Case {
    const char* fault;
    const char* field;
    Json value;
    const char* violation;
  };
  const Case cases[] = {
      {"unknown species",
       "species",
       {"snook", "bonefish"},
       "forage[0].species[1]: unknown species \"bonefish\""},
      {"nobody eats it", "species", Json::array(), "forage[0].species: must not be empty"},
      {"no months", "months", Json::array(), "forage[0].months: must not be empty"},
      {"peak outside",
       "peak_months",
       {"may"},
       "forage[0].peak_months[0]: peak month \"may\" is not one of the months"},
      {"month as a name", "months", {"March"}, "forage[0].months[0]: unknown value \"March\""},
      {"bad ref", "ref", "Blue Crabs",
       "forage[0].ref: slug must be lowercase alphanumeric with dashes"},
  };
  for (const auto& c : cases) {
    Json document = minimalForage();
    document["forage"][0][c.field] = c.value;
    try {
      parseForageDocument(document.dump(), "test", known);
      ADD_FAILURE() << c.fault << ": loaded";
    } catch (const core::schema::SchemaError& error) {
      std::vector<std::string> lines;
      for (const auto& v : error.violations()) lines.push_back(v.path + ": " + v.message);
      EXPECT_THAT(lines, ::testing::Contains(c.violation)) << c.fault;
    }
  }
}

}  // namespace
}  // namespace tarrowind::catalogue
