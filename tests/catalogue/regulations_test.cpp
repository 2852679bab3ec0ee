#include "catalogue/regulations.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view regulations_json();
}

namespace tarrowind::catalogue {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr const char* kSpeciesOrder[] = {
    "snook",      "redfish",          "speckled-trout", "tarpon",     "flounder",
    "sheepshead", "mangrove-snapper", "black-drum",     "pompano",    "spanish-mackerel",
    "cobia",      "tripletail",       "jack-crevalle",  "gag-grouper"};
constexpr const char* kJurisdictionOrder[] = {"fl-gulf-state", "fl-atlantic-state", "fl-keys"};

const RegulationRule& builtIn(std::string_view species, std::string_view jurisdiction) {
  for (const RegulationRule& rule : allRules()) {
    if (rule.species == species && rule.jurisdiction == jurisdiction) return rule;
  }
  throw std::logic_error("no built-in rule for " + std::string(species));
}

const RegulationRule& ruleOf(const std::vector<RegulationRule>& rules, std::string_view species) {
  for (const RegulationRule& rule : rules) {
    if (rule.species == species) return rule;
  }
  throw std::logic_error("no rule for " + std::string(species));
}

std::vector<std::string> refsOf(const std::vector<const Region*>& regions) {
  std::vector<std::string> refs;
  for (const Region* region : regions) refs.push_back(region->ref);
  return refs;
}

std::string windowsText(const RegulationRule& rule) {
  std::string text;
  for (const SeasonWindow& w : rule.season_open)
    text += (text.empty() ? "" : ",") + w.from + ".." + w.to;
  return text.empty() ? "all year" : text;
}

TEST(Regulations, TheShippedSetLoadsInBuildOrderAndEveryRuleRevalidates) {
  const auto rules = allRules();
  ASSERT_EQ(rules.size(), 42u);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const RegulationRule& rule = rules[i];
    char id[64];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012zu", i + 1);
    EXPECT_EQ(rule.id, id);
    EXPECT_EQ(rule.species, kSpeciesOrder[i / 3]) << rule.id;
    EXPECT_EQ(rule.jurisdiction, kJurisdictionOrder[i % 3]) << rule.id;
    EXPECT_EQ(rule.region_id, "florida");
    EXPECT_EQ(rule.status, "live");
    EXPECT_EQ(rule.effective_from, "2026-07-02");
    EXPECT_EQ(rule.last_verified_at, "2026-09-26T00:00:00Z");
    EXPECT_EQ(rule.created_at, "2026-06-27T12:00:00Z");
    EXPECT_THAT(rule.source_url,
                ::testing::StartsWith("https://myfwc.com/fishing/saltwater/recreational/"));
    EXPECT_NO_THROW(validateRuleRecord(core::Json(rule), rule.id));
    for (const std::string& key : rule.special_rules) {
      EXPECT_TRUE(specialRuleText(key)) << rule.species << " " << key;
    }
  }
  EXPECT_EQ(rulesForJurisdiction("fl-keys").size(), 14u);
  EXPECT_TRUE(rulesForJurisdiction("federal").empty());
}

TEST(Regulations, RulesCarryTheTablesNumbers) {
  struct Case {
    const char* species;
    const char* jurisdiction;
    std::optional<double> min, max;
    const char* method;
    std::optional<int> bag, vessel;
    const char* seasons;
    std::vector<std::string> special_rules;
    const char* citation;
    const char* page;
  };
  const Case cases[] = {
      {"snook",
       "fl-gulf-state",
       28,
       33,
       "total",
       1,
       {},
       "03-01..04-30,09-01..11-30",
       {"snook-permit", "fall-opens-oct-1-south-of-venice"},
       "68B-21 F.A.C.",
       "snook/"},
      {"snook",
       "fl-atlantic-state",
       28,
       32,
       "total",
       1,
       {},
       "02-01..05-31,09-01..12-14",
       {"snook-permit"},
       "68B-21 F.A.C.",
       "snook/"},
      {"snook",
       "fl-keys",
       28,
       33,
       "total",
       1,
       {},
       "03-01..04-30,10-01..11-30",
       {"snook-permit"},
       "68B-21 F.A.C.",
       "snook/"},
      {"redfish",
       "fl-keys",
       18,
       27,
       "total",
       1,
       {},
       "all year",
       {"2-per-vessel"},
       "68B-22 F.A.C.",
       "red-drum/"},
      {"speckled-trout",
       "fl-atlantic-state",
       15,
       19,
       "total",
       3,
       {},
       "all year",
       {"one-over-slot-per-vessel", "bag-varies-by-region",
        "indian-river-lagoon-closed-nov-1-dec-31", "no-over-slot-fish-in-irl-and-northeast"},
       "68B-37 F.A.C.",
       "spotted-seatrout/"},
      {"tarpon",
       "fl-gulf-state",
       {},
       {},
       "total",
       0,
       {},
       "all year",
       {"catch-and-release", "harvest-tag-required"},
       "68B-46 F.A.C.",
       "tarpon/"},
      {"flounder",
       "fl-keys",
       14,
       {},
       "total",
       5,
       {},
       "12-01..10-14",
       {},
       "68B-54 F.A.C.",
       "flounder/"},
      {"mangrove-snapper",
       "fl-gulf-state",
       10,
       {},
       "total",
       5,
       {},
       "all year",
       {"10-snapper-aggregate"},
       "F.A.C. 68B",
       "snappers/"},
      {"pompano",
       "fl-atlantic-state",
       11,
       {},
       "fork",
       6,
       {},
       "all year",
       {},
       "F.A.C. 68B",
       "permit/"},
      {"cobia",
       "fl-keys",
       36,
       {},
       "fork",
       1,
       2,
       "all year",
       {"vessel-limit"},
       "F.A.C. 68B",
       "cobia/"},
      {"jack-crevalle",
       "fl-gulf-state",
       {},
       {},
       "total",
       {},
       {},
       "all year",
       {"unregulated-default-2-fish-or-100-lb-per-day"},
       "F.A.C. 68B",
       "unregulated/"},
      {"gag-grouper",
       "fl-gulf-state",
       24,
       {},
       "total",
       2,
       {},
       "09-01..09-30",
       {"4-grouper-aggregate", "season-set-annually-verify-dates"},
       "F.A.C. 68B",
       "groupers/"},
      {"gag-grouper",
       "fl-keys",
       24,
       {},
       "total",
       1,
       {},
       "05-01..08-01",
       {"atlantic-rules-apply-in-monroe", "gag-or-black-combined", "3-grouper-aggregate",
        "2-gag-per-vessel", "season-set-annually-verify-dates"},
       "F.A.C. 68B",
       "groupers/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.species) + " " + c.jurisdiction);
    const RegulationRule& rule = builtIn(c.species, c.jurisdiction);
    EXPECT_EQ(rule.min_length_in, c.min);
    EXPECT_EQ(rule.max_length_in, c.max);
    EXPECT_EQ(rule.length_method, c.method);
    EXPECT_EQ(rule.bag_limit, c.bag);
    EXPECT_EQ(rule.vessel_limit, c.vessel);
    EXPECT_EQ(windowsText(rule), c.seasons);
    EXPECT_EQ(rule.special_rules, c.special_rules);
    EXPECT_EQ(rule.citation, c.citation);
    EXPECT_EQ(rule.source_url,
              std::string("https://myfwc.com/fishing/saltwater/recreational/") + c.page);
  }
  EXPECT_EQ(jurisdictionLabel("fl-keys"), "Florida Keys state waters (Monroe)");
  EXPECT_EQ(jurisdictionLabel("federal"), std::nullopt);
  EXPECT_EQ(specialRuleText("2-gag-per-vessel"), "Two gag per vessel.");
}

TEST(Regulations, RuleJsonUsesTheDocumentedFieldsAndLeavesAbsentOnesOut) {
  const core::Json jack = builtIn("jack-crevalle", "fl-keys");
  std::vector<std::string> keys;
  for (const auto& [key, value] : jack.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("id", "region_id", "species", "jurisdiction", "length_method",
                                "special_rules", "status", "effective_from", "source_url",
                                "citation", "last_verified_at", "created_at"));
  const core::Json cobia = builtIn("cobia", "fl-gulf-state");
  EXPECT_EQ(cobia.at("vessel_limit"), 2);
  EXPECT_EQ(cobia.at("min_length_in"), 36);
  EXPECT_EQ(core::Json(builtIn("flounder", "fl-gulf-state")).at("season_open"),
            core::Json::parse(R"([{"from": "12-01", "to": "10-14"}])"));
}

TEST(Regulations, TheValidatorRejectsBrokenRules) {
  struct Case {
    const char* fault;
    std::function<void(core::Json&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"month 13",
       [](core::Json& r) {
         r["season_open"] = {{{"from", "13-01"}, {"to", "02-01"}}};
       },
       "season_open[0].from: expected MM-DD"},
      {"short date", [](core::Json& r) { r["effective_from"] = "2026-7-2"; },
       "effective_from: expected YYYY-MM-DD"},
      {"negative bag", [](core::Json& r) { r["bag_limit"] = -1; }, "bag_limit: must be at least 0"},
      {"half a fish", [](core::Json& r) { r["vessel_limit"] = 1.5; },
       "vessel_limit: expected an integer"},
      {"unknown water", [](core::Json& r) { r["jurisdiction"] = "fl-pacific"; },
       "jurisdiction: unknown value"},
      {"unknown method", [](core::Json& r) { r["length_method"] = "girth"; },
       "length_method: unknown value"},
      {"unknown species", [](core::Json& r) { r["species"] = "marlin"; }, "species: unknown value"},
      {"bad key", [](core::Json& r) { r["special_rules"] = {"Snook Permit"}; },
       "special_rules[0]: slug must be lowercase alphanumeric with dashes"},
      {"not a uuid", [](core::Json& r) { r["id"] = "snook-1"; }, "id: expected a version-4 UUID"},
      {"date, not a time", [](core::Json& r) { r["last_verified_at"] = "2026-09-26"; },
       "last_verified_at: expected an ISO date-time"},
      {"plain http", [](core::Json& r) { r["source_url"] = "myfwc.com"; },
       "source_url: expected an https address"},
      {"slot upside down", [](core::Json& r) { r["min_length_in"] = 40; },
       "max_length_in: must not be below min_length_in"},
      {"missing citation", [](core::Json& r) { r.erase("citation"); }, "citation: required"},
  };
  for (const auto& c : cases) {
    core::Json record = builtIn("snook", "fl-gulf-state");
    c.change(record);
    try {
      validateRuleRecord(record, "rule");
      ADD_FAILURE() << c.fault << ": accepted";
    } catch (const core::schema::SchemaError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.fault;
    }
  }
  core::Json federal = builtIn("snook", "fl-gulf-state");
  federal["jurisdiction"] = "federal";  // admitted, though no built-in rule uses it
  EXPECT_NO_THROW(validateRuleRecord(federal, "rule"));
}

TEST(Regulations, ABadDocumentStopsTheLoad) {
  const core::Json shipped = core::Json::parse(embedded::regulations_json());
  struct Case {
    const char* fault;
    std::function<void(core::Json&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"bad rule", [](core::Json& d) { d["rules"][5]["bag_limit"] = "one"; },
       "rules[5].bag_limit: expected an integer"},
      {"bad id", [](core::Json& d) { d["rules"][0]["id"] = "1"; }, "expected a version-4 UUID"},
      {"repeated id", [](core::Json& d) { d["rules"][1]["id"] = d["rules"][0]["id"]; },
       "duplicate rule id 00000000-0000-4000-8000-000000000001"},
      {"repeated region", [](core::Json& d) { d["regions"][1]["ref"] = "panhandle"; },
       "duplicate region panhandle"},
      {"regions out of order", [](core::Json& d) { std::swap(d["regions"][0], d["regions"][1]); },
       "the regions must be the nine in region order, panhandle at 0"},
      {"a region short", [](core::Json& d) { d["regions"].erase(8); },
       "the regions must be the nine in region order, northeast at 8"},
      {"unknown region", [](core::Json& d) { d["regional_rules"][0]["regions"][0] = "gulfstream"; },
       "unknown region gulfstream"},
      {"two rows, one region",
       [](core::Json& d) { d["regional_rules"][1]["regions"][0] = "panhandle"; },
       "two regional snook rules for panhandle"},
      {"regional tarpon", [](core::Json& d) { d["regional_rules"][0]["species"] = "tarpon"; },
       "regional_rules[0].species: unknown value"},
  };
  EXPECT_EQ(parseRegulationsDocument(shipped.dump(), "test").rules.size(), 42u);
  for (const auto& c : cases) {
    core::Json document = shipped;
    c.change(document);
    try {
      parseRegulationsDocument(document.dump(), "test");
      ADD_FAILURE() << c.fault << ": accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.fault;
    }
  }
}

TEST(Regions, NineInOrderAndAnUnknownRefFails) {
  std::vector<std::string> refs, names;
  for (const Region& region : allRegions()) {
    refs.push_back(region.ref);
    names.push_back(region.name);
    EXPECT_EQ(region.boundary_by, "Tarrowind");
    EXPECT_FALSE(region.boundary.empty());
  }
  EXPECT_THAT(refs,
              ElementsAre("panhandle", "big-bend", "tampa-bay", "sarasota-bay", "charlotte-harbor",
                          "southwest", "southeast", "indian-river-lagoon", "northeast"));
  EXPECT_THAT(names,
              ElementsAre("Panhandle", "Big Bend", "Tampa Bay", "Sarasota Bay", "Charlotte Harbor",
                          "Southwest", "Southeast", "Indian River Lagoon", "Northeast"));
  EXPECT_EQ(regionByRef("northeast").coast, "atlantic");
  try {
    regionByRef("mosquito-lagoon");
    ADD_FAILURE() << "an unknown region was found";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "unknown snook region mosquito-lagoon");
  }
  EXPECT_TRUE(hasRegionalRules("speckled-trout"));
  EXPECT_FALSE(hasRegionalRules("tarpon"));
}

TEST(RegionForPlace, CoastCountyAndTheBoundaryLines) {
  const double panhandle_lon = -(84 + 20.8 / 60);
  const double sarasota_bay_lat = 27 + 4.727 / 60;
  const double charlotte_harbor_lat = 26 + 15.227 / 60;
  struct Case {
    double lat, lon;
    const char* coast;
    std::optional<std::string> county;
    const char* region;  // nullptr: none
  };
  const Case cases[] = {
      {28.5, -81.4, "inland", "Orange", nullptr},
      {24.55, -81.78, "keys", "Monroe", "southwest"},
      {30.0, -81.0, "keys", std::nullopt, "southwest"},  // the Keys are Southwest wherever
      {29.0219, -80.93, "atlantic", "Volusia", "northeast"},
      {29.0218, -80.93, "atlantic", "Volusia", "indian-river-lagoon"},
      {29.0219, -80.93, "atlantic", " volusia", "northeast"},
      {30.5, -81.4, "atlantic", "Miami-Dade", "southeast"},  // the county decides, not latitude
      {25.5, -80.3, "atlantic", "st. johns", "northeast"},
      {29.0219, -81.0, "atlantic", std::nullopt, "northeast"},
      {26.9686, -80.1, "atlantic", std::nullopt, "indian-river-lagoon"},
      {26.9685, -80.1, "atlantic", "Atlantis", "southeast"},
      {24.0, panhandle_lon, "gulf", std::nullopt, "panhandle"},
      {29.9, panhandle_lon + 1e-6, "gulf", std::nullopt, "big-bend"},
      {28.1585, -82.7, "gulf", std::nullopt, "big-bend"},
      {28.1584, -82.7, "gulf", std::nullopt, "tampa-bay"},
      {27.4983, -82.6, "gulf", std::nullopt, "tampa-bay"},
      {27.4982, -82.6, "gulf", std::nullopt, "sarasota-bay"},
      {sarasota_bay_lat, -82.4, "gulf", std::nullopt, "sarasota-bay"},
      {sarasota_bay_lat - 1e-6, -82.4, "gulf", std::nullopt, "charlotte-harbor"},
      {charlotte_harbor_lat, -81.8, "gulf", std::nullopt, "charlotte-harbor"},
      {charlotte_harbor_lat - 1e-6, -81.8, "gulf", std::nullopt, "southwest"},
      {26.6217, -81.8406, "gulf", "Lee", "charlotte-harbor"},  // Fort Myers
      {30.4, -81.6, "", std::nullopt, "big-bend"},  // an unknown coast is read as the Gulf
  };
  for (const auto& c : cases) {
    const Region* region = regionForPlace({c.lat, c.lon, c.coast, c.county});
    const std::string where = std::to_string(c.lat) + ", " + std::to_string(c.lon) + " " + c.coast;
    if (c.region == nullptr) {
      EXPECT_EQ(region, nullptr) << where;
    } else {
      ASSERT_NE(region, nullptr) << where;
      EXPECT_EQ(region->ref, c.region) << where;
    }
  }
}

TEST(RegionsForCounty, SpecialCountiesAndTheRegionsOfTowns) {
  struct Case {
    const char* county;
    const char* coast;
    std::vector<std::string> regions;
  };
  const Case cases[] = {
      {"Orange", "inland", {}},
      {"Monroe", "keys", {"southwest"}},
      {"Volusia", "atlantic", {"northeast", "indian-river-lagoon"}},
      {" volusia ", "atlantic", {"northeast", "indian-river-lagoon"}},
      {"Duval", "atlantic", {"northeast"}},
      {"Brevard", "atlantic", {"indian-river-lagoon"}},
      {"Broward", "atlantic", {"southeast"}},
      {"Atlantis", "atlantic", {}},
      {"Jefferson", "gulf", {"big-bend"}},  // no town of its own
      {"Franklin", "gulf", {"panhandle", "big-bend"}},
      {"Wakulla", "gulf", {"panhandle", "big-bend"}},  // Panacea lies west of the line
      {"Escambia", "gulf", {"panhandle"}},
      {"Pasco", "gulf", {"big-bend"}},
      {"Manatee", "gulf", {"tampa-bay", "sarasota-bay"}},
      {"Sarasota", "gulf", {"sarasota-bay", "charlotte-harbor"}},  // Englewood
      {"Lee", "gulf", {"charlotte-harbor"}},
      {"Collier", "gulf", {"southwest"}},
      {"Atlantis", "gulf", {}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(refsOf(regionsForCounty(c.county, c.coast)), ElementsAreArray(c.regions))
        << c.county << " " << c.coast;
  }
}

TEST(RegionalRulesDiffer, OnlyWhenSomeRegionalRuleChanges) {
  struct Case {
    std::vector<const char*> regions;
    bool differ;
  };
  const Case cases[] = {
      {{}, false},
      {{"panhandle"}, false},
      {{"northeast", "indian-river-lagoon"}, true},  // Volusia
      {{"panhandle", "big-bend"}, true},             // Franklin: trout bag and season
      {{"tampa-bay", "sarasota-bay"}, false},        // Manatee
      {{"charlotte-harbor", "southwest"}, false},
      {{"sarasota-bay", "charlotte-harbor"}, true},  // snook's fall opening
      {{"tampa-bay", "sarasota-bay", "southeast"}, true},
  };
  for (const auto& c : cases) {
    std::vector<const Region*> regions;
    std::string names;
    for (const char* ref : c.regions) {
      regions.push_back(&regionByRef(ref));
      names += std::string(ref) + " ";
    }
    EXPECT_EQ(regionalRulesDiffer(regions), c.differ) << names;
  }
}

TEST(ApplyRegion, LaysTheRegionalRuleOverTheRegionalSpeciesOnly) {
  const auto gulf = rulesForJurisdiction("fl-gulf-state");
  EXPECT_EQ(applyRegion(gulf, nullptr), gulf);

  const auto charlotte = applyRegion(gulf, &regionByRef("charlotte-harbor"));
  const RegulationRule& snook = ruleOf(charlotte, "snook");
  EXPECT_EQ(snook.id, ruleOf(gulf, "snook").id);
  EXPECT_EQ(windowsText(snook), "03-01..04-30,10-01..11-30");
  EXPECT_THAT(snook.special_rules, ElementsAre("snook-permit"));
  EXPECT_EQ(ruleOf(charlotte, "redfish").vessel_limit, 2);
  for (const char* species : {"tarpon", "flounder", "cobia", "gag-grouper"}) {
    EXPECT_EQ(ruleOf(charlotte, species), ruleOf(gulf, species)) << species;
  }

  const auto lagoon =
      applyRegion(rulesForJurisdiction("fl-atlantic-state"), &regionByRef("indian-river-lagoon"));
  const RegulationRule& redfish = ruleOf(lagoon, "redfish");
  EXPECT_EQ(redfish.bag_limit, 0);
  EXPECT_EQ(redfish.vessel_limit, std::nullopt);
  EXPECT_THAT(redfish.special_rules, ElementsAre("indian-river-lagoon-catch-and-release-only"));
  const RegulationRule& trout = ruleOf(lagoon, "speckled-trout");
  EXPECT_EQ(trout.bag_limit, 2);
  EXPECT_EQ(windowsText(trout), "01-01..10-31");

  const auto keys = applyRegion(rulesForJurisdiction("fl-keys"), &regionByRef("southwest"));
  EXPECT_EQ(ruleOf(keys, "redfish").vessel_limit, 2);
  EXPECT_THAT(ruleOf(keys, "redfish").special_rules, ElementsAre("vessel-limit-varies-by-region"));
}

TEST(ApplyRegion, ClearsWhatTheRegionLeavesUnsetAndRevalidates) {
  RegulationRule redfish = builtIn("redfish", "fl-atlantic-state");
  redfish.vessel_limit = 9;
  redfish.aggregate_group = "drum";
  redfish.season_open = {{"01-01", "06-30"}};
  redfish.source_url = "https://myfwc.com/fishing/saltwater/recreational/";
  redfish.last_verified_at = "2026-07-01T00:00:00Z";
  const auto applied = applyRegion(std::vector{redfish}, &regionByRef("indian-river-lagoon"));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].vessel_limit, std::nullopt);
  EXPECT_TRUE(applied[0].season_open.empty());
  EXPECT_EQ(applied[0].aggregate_group, "drum");  // not a regional field
  EXPECT_EQ(applied[0].source_url, "https://myfwc.com/fishing/saltwater/recreational/red-drum/");
  EXPECT_EQ(applied[0].last_verified_at, "2026-09-26T00:00:00Z");

  RegulationRule broken = builtIn("snook", "fl-gulf-state");
  broken.created_at = "yesterday";
  EXPECT_THROW(applyRegion(std::vector{broken}, &regionByRef("panhandle")),
               core::schema::SchemaError);
  // Without a region nothing is rebuilt, so nothing is checked again.
  EXPECT_NO_THROW(applyRegion(std::vector{broken}, nullptr));
}

TEST(RulesForPlace, CountyGivesTheWatersAndCoordinatesTheRegion) {
  struct Case {
    std::optional<std::string> slug;
    double lat, lon;
    const char* jurisdiction;
    const char* snook_seasons;
    std::optional<int> redfish_bag, redfish_vessel, trout_bag;
  };
  const Case cases[] = {
      {"fort-myers", 26.6217, -81.8406, "fl-gulf-state", "03-01..04-30,10-01..11-30", 1, 2, 3},
      {"sarasota", 27.3364, -82.5307, "fl-gulf-state", "03-01..04-30,09-01..11-30", 1, 2, 3},
      {"pensacola", 30.4213, -87.2169, "fl-gulf-state", "03-01..04-30,09-01..11-30", 1, 4, 3},
      {"cedar-key", 29.1386, -83.0351, "fl-gulf-state", "03-01..04-30,09-01..11-30", 1, 4, 5},
      {"daytona-beach", 29.2108, -81.0228, "fl-atlantic-state", "02-01..05-31,09-01..12-14", 1, 4,
       3},
      {"oak-hill", 28.8644, -80.8545, "fl-atlantic-state", "02-01..05-31,09-01..12-14", 0, {}, 2},
      {"miami", 25.7743, -80.1937, "fl-atlantic-state", "02-01..05-31,09-01..12-14", 1, 2, 3},
      {"key-west", 24.5552, -81.7816, "fl-keys", "03-01..04-30,10-01..11-30", 1, 2, 3},
      {"flamingo", 25.1417, -80.9233, "fl-keys", "03-01..04-30,10-01..11-30", 1, 2, 3},
      // No town: Gulf state waters, the region read from the coordinates on the Gulf lines.
      {std::nullopt, 26.6217, -81.8406, "fl-gulf-state", "03-01..04-30,10-01..11-30", 1, 2, 3},
      {"atlantis", 30.3322, -81.6557, "fl-gulf-state", "03-01..04-30,09-01..11-30", 1, 4, 5},
  };
  for (const auto& c : cases) {
    const std::string where = c.slug.value_or("no town");
    const auto rules = rulesForPlace({c.slug, c.lat, c.lon});
    ASSERT_EQ(rules.size(), 14u) << where;
    for (const RegulationRule& rule : rules) EXPECT_EQ(rule.jurisdiction, c.jurisdiction) << where;
    EXPECT_EQ(windowsText(ruleOf(rules, "snook")), c.snook_seasons) << where;
    EXPECT_EQ(ruleOf(rules, "redfish").bag_limit, c.redfish_bag) << where;
    EXPECT_EQ(ruleOf(rules, "redfish").vessel_limit, c.redfish_vessel) << where;
    EXPECT_EQ(ruleOf(rules, "speckled-trout").bag_limit, c.trout_bag) << where;
  }
}

TEST(SizeLimitsForPlace, OneEntryPerSpeciesOfTheLiveRules) {
  const auto limits = sizeLimitsForPlace({"oak-hill", 28.8644, -80.8545});
  ASSERT_EQ(limits.size(), 14u);
  struct Case {
    const char* species;
    std::optional<double> min, max;
    std::optional<int> bag;
  };
  const Case cases[] = {
      {"snook", 28, 32, 1},       {"redfish", 18, 27, 0},  {"speckled-trout", 15, 19, 2},
      {"tarpon", {}, {}, 0},      {"flounder", 14, {}, 5}, {"jack-crevalle", {}, {}, {}},
      {"gag-grouper", 24, {}, 1},
  };
  for (const auto& c : cases) {
    const SizeLimits& got = limits.at(c.species);
    EXPECT_EQ(got.min, c.min) << c.species;
    EXPECT_EQ(got.max, c.max) << c.species;
    EXPECT_EQ(got.bag, c.bag) << c.species;
  }
  EXPECT_EQ(core::Json(limits.at("flounder")), core::Json::parse(R"({"min": 14.0, "bag": 5})"));
  EXPECT_EQ(core::Json(limits.at("jack-crevalle")), core::Json::object());
}

}  // namespace
}  // namespace tarrowind::catalogue
