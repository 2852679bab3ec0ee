#include "catalogue/season_status.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/instant.hpp"

namespace tarrowind::catalogue {
namespace {

using ::testing::ElementsAre;

const RegulationRule& ruleOf(const std::vector<RegulationRule>& rules, std::string_view species) {
  for (const RegulationRule& rule : rules) {
    if (rule.species == species) return rule;
  }
  throw std::logic_error("no rule for " + std::string(species));
}

std::vector<RegulationRule> regionalRules(const char* jurisdiction, const char* region) {
  return applyRegion(rulesForJurisdiction(jurisdiction), &regionByRef(region));
}

core::Instant at(const char* iso) { return *core::parseIso(iso); }

TEST(SeasonOpen, WindowsReadAsMonthDaysIncludingOnesOverTheNewYear) {
  const auto gulf = rulesForJurisdiction("fl-gulf-state");
  const auto panhandle = regionalRules("fl-gulf-state", "panhandle");
  const auto charlotte = regionalRules("fl-gulf-state", "charlotte-harbor");
  struct Case {
    const RegulationRule& rule;
    const char* label;
    const char* date;
    bool open;
  };
  const Case cases[] = {
      {ruleOf(panhandle, "speckled-trout"), "panhandle trout", "2027-02-15", false},
      {ruleOf(panhandle, "speckled-trout"), "panhandle trout", "2027-01-15", true},
      {ruleOf(panhandle, "speckled-trout"), "panhandle trout", "2027-01-31", true},
      {ruleOf(panhandle, "speckled-trout"), "panhandle trout", "2027-02-01", false},
      {ruleOf(panhandle, "speckled-trout"), "panhandle trout", "2028-02-29", false},
      {ruleOf(panhandle, "speckled-trout"), "panhandle trout", "2027-03-01", true},
      {ruleOf(gulf, "flounder"), "flounder", "2026-11-01", false},
      {ruleOf(gulf, "flounder"), "flounder", "2026-10-14", true},
      {ruleOf(gulf, "flounder"), "flounder", "2026-10-15", false},
      {ruleOf(gulf, "flounder"), "flounder", "2026-11-30", false},
      {ruleOf(gulf, "flounder"), "flounder", "2026-12-01", true},
      {ruleOf(gulf, "flounder"), "flounder", "2026-12-31", true},
      {ruleOf(gulf, "flounder"), "flounder", "2027-01-01", true},
      {ruleOf(gulf, "snook"), "gulf snook", "2026-09-15", true},
      {ruleOf(charlotte, "snook"), "charlotte harbor snook", "2026-09-15", false},
      {ruleOf(charlotte, "snook"), "charlotte harbor snook", "2026-10-01", true},
      {ruleOf(gulf, "snook"), "gulf snook", "2026-04-30", true},
      {ruleOf(gulf, "snook"), "gulf snook", "2026-05-01", false},
      {ruleOf(gulf, "snook"), "gulf snook", "2026-12-01", false},
      {ruleOf(gulf, "redfish"), "redfish, no windows", "2026-06-01", true},
      {ruleOf(gulf, "flounder"), "flounder, a time text", "2026-10-15T02:00:00.000Z", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(seasonOpen(c.rule, c.date), c.open) << c.label << " " << c.date;

  for (const char* bad : {"", "2026-9-15", "10-15", "2026-02-30"}) {
    EXPECT_THROW(seasonOpen(ruleOf(gulf, "flounder"), bad), std::invalid_argument) << bad;
  }
}

TEST(LegalCheck, ReleasedFishAreLegalAndKeptOnesCollectReasonsInOrder) {
  const auto gulf = rulesForJurisdiction("fl-gulf-state");
  RegulationRule half_inch = ruleOf(gulf, "speckled-trout");
  half_inch.min_length_in = 15.5;
  struct Case {
    const RegulationRule& rule;
    CatchFacts fish;
    bool legal;
    const char* season;
    std::vector<std::string> reasons;
  };
  const Case cases[] = {
      {ruleOf(gulf, "snook"),
       {"2026-06-01", true, 20},
       true,
       "closed",
       {"Released - always legal"}},
      {ruleOf(gulf, "snook"),
       {"2026-03-15", false, 34},
       false,
       "open",
       {"Over the 33 in slot maximum"}},
      {ruleOf(gulf, "snook"), {"2026-03-15", false, 33}, true, "open", {}},
      {ruleOf(gulf, "snook"), {"2026-03-15", false, 28}, true, "open", {}},
      {ruleOf(gulf, "snook"),
       {"2026-03-15", false, 27.5},
       false,
       "open",
       {"Under the 28 in minimum"}},
      {ruleOf(gulf, "snook"),
       {"2026-06-01", false, 20},
       false,
       "closed",
       {"snook season is closed on 2026-06-01", "Under the 28 in minimum"}},
      {ruleOf(gulf, "snook"),
       {"2026-06-01", false, std::nullopt},
       false,
       "closed",
       {"snook season is closed on 2026-06-01"}},
      {ruleOf(gulf, "jack-crevalle"), {"2026-06-01", false, 40}, true, "open", {}},
      // A bag of 0 allows no harvest, so a kept tarpon is never legal.
      {ruleOf(gulf, "tarpon"),
       {"2026-06-01", false, 60},
       false,
       "open",
       {"tarpon is catch and release only (bag limit 0)"}},
      {ruleOf(gulf, "tarpon"), {"2026-06-01", true, 60}, true, "open", {"Released - always legal"}},
      {half_inch, {"2026-06-01", false, 15}, false, "open", {"Under the 15.5 in minimum"}},
  };
  for (const auto& c : cases) {
    const std::string label = c.rule.species + " " + c.fish.date;
    const LegalVerdict verdict = legalCheck(c.rule, c.fish);
    EXPECT_EQ(verdict.legal, c.legal) << label;
    EXPECT_EQ(verdict.season_status, c.season) << label;
    EXPECT_EQ(verdict.reasons, c.reasons) << label;
  }
  EXPECT_EQ(core::Json(legalCheck(ruleOf(gulf, "snook"), {"2026-03-15", false, 34})),
            core::Json::parse(R"({"legal": false, "reasons": ["Over the 33 in slot maximum"],
                                  "season_status": "open"})"));
}

std::vector<std::string> describe(const std::vector<SeasonTurn>& turns) {
  std::vector<std::string> lines;
  for (const SeasonTurn& t : turns) {
    lines.push_back(t.species + " " + t.kind + " " + t.on + " in " + std::to_string(t.days) +
                    (t.lastOpenDay ? " last " + *t.lastOpenDay : ""));
  }
  return lines;
}

TEST(SeasonTurns, FirstChangeWithinTheHorizonSoonestFirst) {
  const auto gulf = rulesForJurisdiction("fl-gulf-state");
  const auto atlantic = rulesForJurisdiction("fl-atlantic-state");
  const auto panhandle = regionalRules("fl-gulf-state", "panhandle");
  const auto lagoon = regionalRules("fl-atlantic-state", "indian-river-lagoon");
  struct Case {
    const std::vector<RegulationRule>& rules;
    const char* label;
    const char* date;
    int horizon;
    std::vector<std::string> turns;
  };
  const Case cases[] = {
      {gulf, "gulf", "2026-10-10", 14, {"flounder closes 2026-10-15 in 5 last 2026-10-14"}},
      {gulf,
       "gulf",
       "2026-08-25",
       14,
       {"gag-grouper opens 2026-09-01 in 7", "snook opens 2026-09-01 in 7"}},
      {gulf,
       "gulf",
       "2026-11-20",
       14,
       {"flounder opens 2026-12-01 in 11", "snook closes 2026-12-01 in 11 last 2026-11-30"}},
      {atlantic, "atlantic", "2026-12-10", 14, {"snook closes 2026-12-15 in 5 last 2026-12-14"}},
      {atlantic, "atlantic, over the year end", "2026-12-28", 40, {"snook opens 2027-02-01 in 35"}},
      {lagoon,
       "indian river lagoon",
       "2026-10-25",
       14,
       {"speckled-trout closes 2026-11-01 in 7 last 2026-10-31"}},
      {panhandle,
       "panhandle",
       "2027-01-25",
       14,
       {"speckled-trout closes 2027-02-01 in 7 last 2027-01-31"}},
      {panhandle,
       "panhandle",
       "2027-02-20",
       14,
       {"snook opens 2027-03-01 in 9", "speckled-trout opens 2027-03-01 in 9"}},
      {panhandle,
       "panhandle, a leap year",
       "2028-02-20",
       14,
       {"snook opens 2028-03-01 in 10", "speckled-trout opens 2028-03-01 in 10"}},
      {gulf, "gulf, horizon 0", "2026-10-14", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(seasonTurns(c.rules, c.date, c.horizon)), c.turns)
        << c.label << " " << c.date;
  }
}

TEST(SeasonTurns, TheHorizonIsInclusiveAndNoHarvestRulesAreSkipped) {
  const auto gulf = rulesForJurisdiction("fl-gulf-state");
  EXPECT_THAT(describe(seasonTurns(gulf, "2026-10-01", 14)),
              ElementsAre("flounder closes 2026-10-15 in 14 last 2026-10-14"));
  EXPECT_TRUE(seasonTurns(gulf, "2026-10-01", 13).empty());
  EXPECT_THAT(describe(seasonTurns(gulf, "2026-10-01")),
              ElementsAre("flounder closes 2026-10-15 in 14 last 2026-10-14"));

  // Tarpon never turns, even with season windows: a bag of 0 is no harvest.
  RegulationRule tarpon = ruleOf(gulf, "tarpon");
  tarpon.season_open = {{"10-05", "12-31"}};
  EXPECT_TRUE(seasonTurns(std::vector{tarpon}, "2026-10-01").empty());
  const auto turns = seasonTurns(gulf, "2026-10-10");
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(core::Json(turns[0]), core::Json::parse(R"({"species": "flounder", "kind": "closes",
      "on": "2026-10-15", "lastOpenDay": "2026-10-14", "days": 5})"));
}

TEST(KeepersToday, HarvestableRulesInSeasonOnThePlacesLocalDay) {
  const auto fort_myers = rulesForPlace({"fort-myers", 26.6217, -81.8406});
  const auto keepers = keepersToday(fort_myers, at("2026-09-15T16:00:00Z"), -81.8406);
  std::vector<std::string> lines;
  for (const Keeper& k : keepers) lines.push_back(k.species + ": " + k.slot + ", " + k.bag);
  EXPECT_THAT(
      lines,
      ElementsAre("redfish: 18 to 27 in, 1 per day", "speckled-trout: 15 to 19 in, 3 per day",
                  "flounder: 14 in min, 5 per day", "sheepshead: 12 in min, 8 per day",
                  "mangrove-snapper: 10 in min, 5 per day", "black-drum: 14 to 24 in, 5 per day",
                  "pompano: 11 in fork min, 6 per day",
                  "spanish-mackerel: 12 in fork min, 15 per day",
                  "cobia: 36 in fork min, 1 per day", "tripletail: 18 in min, 2 per day",
                  "jack-crevalle: no size limit, 2 fish or 100 lb per day",
                  "gag-grouper: 24 in min, 2 per day"));
  EXPECT_EQ(
      core::Json(keepers.front()),
      core::Json::parse(R"({"species": "redfish", "bag": "1 per day", "slot": "18 to 27 in"})"));
}

TEST(KeepersToday, TheDayIsTheLocalDayAtTheGivenLongitude) {
  const auto gulf = rulesForJurisdiction("fl-gulf-state");
  const auto hasFlounder = [&](const char* iso, double lon) {
    for (const Keeper& k : keepersToday(gulf, at(iso), lon)) {
      if (k.species == "flounder") return true;
    }
    return false;
  };
  // 04:30 UTC on 15 October is 23:30 on the 14th in Central time and 00:30 on the 15th in Eastern.
  EXPECT_TRUE(hasFlounder("2026-10-15T04:30:00Z", -87.2));
  EXPECT_FALSE(hasFlounder("2026-10-15T04:30:00Z", -82.5));
}

TEST(SlotText, UnitsAndEachShapeOfLimit) {
  RegulationRule rule = rulesForJurisdiction("fl-gulf-state").front();
  struct Case {
    std::optional<double> min, max;
    const char* method;
    const char* text;
  };
  const Case cases[] = {
      {28, 33, "total", "28 to 33 in"},   {11, 20, "fork", "11 to 20 in fork"},
      {14, {}, "total", "14 in min"},     {{}, 20, "total", "20 in max"},
      {{}, 20, "fork", "20 in fork max"}, {{}, {}, "fork", "no size limit"},
      {15.5, {}, "total", "15.5 in min"},
  };
  for (const auto& c : cases) {
    rule.min_length_in = c.min;
    rule.max_length_in = c.max;
    rule.length_method = c.method;
    EXPECT_EQ(slotText(rule), c.text);
  }
  // No bag set and not the unregulated default: no bag limit at all.
  rule.bag_limit.reset();
  rule.special_rules.clear();
  rule.season_open.clear();
  const auto keepers = keepersToday(std::vector{rule}, at("2026-06-01T16:00:00Z"), -82.5);
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(keepers[0].bag, "no bag limit");
}

}  // namespace
}  // namespace tarrowind::catalogue
