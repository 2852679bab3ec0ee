#include "catalogue/species.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/vocabularies.hpp"
#include "core/schema.hpp"
#include "model/local_clock.hpp"
#include "model/moon.hpp"

namespace tarrowind::catalogue {
namespace {

using core::Json;
using ::testing::Contains;
using ::testing::ElementsAre;

// "L L M P ..." for a year of activity, "-" where a month has no level.
std::string activityLetters(const MonthlyActivity& activity) {
  std::string letters;
  for (const auto& level : activity) {
    if (!letters.empty()) letters += ' ';
    letters += !level ? "-" : *level == "low" ? "L" : *level == "medium" ? "M" : "P";
  }
  return letters;
}

TEST(Species, TheShippedCatalogueLoadsInOrder) {
  const auto refs = speciesRefs();
  EXPECT_THAT(std::vector<std::string>(refs.begin(), refs.end()),
              ElementsAre("snook", "redfish", "speckled-trout", "flounder", "tarpon", "gag-grouper",
                          "mangrove-snapper", "sheepshead", "tripletail", "jack-crevalle",
                          "pompano", "black-drum", "spanish-mackerel", "cobia"));
  ASSERT_EQ(allSpecies().size(), 14u);
  EXPECT_EQ(fallbackSpecies().ref, "snook");
  EXPECT_EQ(speciesProseCredit().who, "Tarrowind");

  std::vector<std::string> gamefish;
  for (const SpeciesProfile* profile : gamefishSpecies()) gamefish.push_back(profile->ref);
  EXPECT_EQ(gamefish.size(), 13u);
  EXPECT_THAT(gamefish, ::testing::Not(Contains("jack-crevalle")));
  EXPECT_EQ(gamefish.front(), "snook");
  EXPECT_EQ(gamefish.back(), "cobia");
}

TEST(Species, EveryShippedProfileIsComplete) {
  std::vector<std::string> with_trophy;
  std::vector<std::string> with_spawn;
  for (const SpeciesProfile& profile : allSpecies()) {
    EXPECT_TRUE(profile.name && profile.scientific) << profile.ref;
    ASSERT_TRUE(profile.behavior) << profile.ref;
    for (const auto& level : profile.monthly_activity) EXPECT_TRUE(level) << profile.ref;
    EXPECT_FALSE(profile.light_sensitive) << profile.ref;
    EXPECT_EQ(profile.habitat_gate, 1.0) << profile.ref;
    EXPECT_EQ(profile.is_structure_target, profile.ref == "gag-grouper") << profile.ref;
    if (profile.trophy) {
      with_trophy.push_back(profile.ref);
      EXPECT_TRUE(profile.trophy->behavior) << profile.ref;
      EXPECT_EQ(profile.trophy->min_in_source, "FWC Saltwater Reel Big Fish qualifying length");
    }
    if (profile.spawn) with_spawn.push_back(profile.ref);
  }
  EXPECT_THAT(with_trophy, ElementsAre("snook", "redfish", "speckled-trout"));
  EXPECT_THAT(with_spawn, ElementsAre("snook", "redfish", "speckled-trout", "tarpon",
                                      "mangrove-snapper", "sheepshead", "black-drum"));
}

TEST(Species, ProfileNumbersAreTheDocumentedOnes) {
  struct Case {
    const char* ref;
    Band optimal;
    std::optional<Band> edge;
    std::optional<double> shutdown;
    const char* tide;
    const char* front;
    const char* activity;
  };
  const Case cases[] = {
      {"snook", {72, 88}, Band{62, 71}, 60, "outgoing", "shutdown", "L L M P P P P P P M L L"},
      {"redfish", {65, 85}, Band{55, 64}, 48, "incoming", "minimal", "M M M M M M M P P P P M"},
      {"speckled-trout",
       {62, 80},
       Band{54, 61},
       48,
       "outgoing",
       "minimal",
       "P P M M L L L L M P P P"},
      {"flounder", {58, 76}, Band{50, 57}, 48, "outgoing", "improves", "L L L L L L L M P P M L"},
      {"tarpon", {76, 90}, Band{70, 75}, 68, "any", "shutdown", "L L L M P P P L L L L L"},
      {"gag-grouper",
       {60, 72},
       std::nullopt,
       std::nullopt,
       "outgoing",
       "improves",
       "P P M L L L L L M P P P"},
      {"mangrove-snapper",
       {72, 88},
       Band{64, 71},
       60,
       "outgoing",
       "minimal",
       "L L M M P P P P P M L L"},
      {"sheepshead", {55, 72}, Band{50, 54}, 84, "incoming", "improves", "P P P M L L L L L M M P"},
      {"tripletail", {72, 88}, Band{66, 71}, 62, "any", "minimal", "L L M P P P P P P M L L"},
      {"jack-crevalle", {72, 90}, Band{66, 71}, 62, "any", "shutdown", "L L M P P P P P P M L L"},
      {"pompano", {65, 80}, Band{58, 64}, 55, "incoming", "minimal", "P P P M L L L L L M P P"},
      {"black-drum", {55, 80}, Band{50, 54}, 90, "incoming", "minimal", "P P P M M L L L M M M P"},
      {"spanish-mackerel",
       {68, 82},
       Band{64, 67},
       62,
       "any",
       "shutdown",
       "L L M P P M M M P P M L"},
      {"cobia", {68, 85}, Band{64, 67}, 62, "any", "shutdown", "L L M P P M L L M M L L"},
  };
  for (const auto& c : cases) {
    const SpeciesProfile* p = speciesByRef(c.ref);
    ASSERT_NE(p, nullptr) << c.ref;
    EXPECT_EQ(p->temp_optimal_f, c.optimal) << c.ref;
    EXPECT_EQ(p->temp_edge_f, c.edge) << c.ref;
    EXPECT_EQ(p->temp_shutdown_f, c.shutdown) << c.ref;
    EXPECT_EQ(p->prime_tide, c.tide) << c.ref;
    EXPECT_EQ(p->cold_front_response, c.front) << c.ref;
    EXPECT_EQ(activityLetters(p->monthly_activity), c.activity) << c.ref;
  }

  const SpeciesProfile& gag = *speciesByRef("gag-grouper");
  EXPECT_EQ(gag.temp_inshore_trigger_f, 72);
  EXPECT_EQ(gag.temp_offshore_exit_f, 75);
  EXPECT_EQ(gag.depth_band_ft, (Band{8, 45}));
  EXPECT_THAT(gag.structure_affinity, ElementsAre("artificial-reef", "bridge-rubble", "rock-pile",
                                                  "pass-jetty", "hard-bottom-ledge"));
  EXPECT_THAT(speciesByRef("black-drum")->prime_bottoms, ElementsAre("oyster", "mud", "sand"));
  EXPECT_FALSE(speciesByRef("jack-crevalle")->gamefish);
}

TEST(SpeciesByRef, RefsAreExact) {
  EXPECT_EQ(speciesByRef("cobia")->name, "Cobia");
  EXPECT_EQ(speciesByRef("Cobia"), nullptr);
  EXPECT_EQ(speciesByRef("red-grouper"), nullptr);
  EXPECT_EQ(speciesByRef(""), nullptr);
  EXPECT_FALSE(hasTrophy("flounder"));
  EXPECT_FALSE(hasTrophy("atlantis"));
  EXPECT_TRUE(hasTrophy("redfish"));
}

TEST(ProfileFor, LaysTheTrophyOverTheBase) {
  const auto trout = profileFor("speckled-trout", TargetMode::Trophy);
  ASSERT_TRUE(trout);
  EXPECT_EQ(trout->temp_optimal_f, (Band{68, 78}));
  EXPECT_EQ(trout->temp_edge_f, (Band{54, 67}));
  EXPECT_EQ(trout->prime_tide, "any");
  EXPECT_EQ(trout->habitat_gate, 0.8);
  EXPECT_TRUE(trout->light_sensitive);
  EXPECT_EQ(trout->temp_shutdown_f, 48);
  EXPECT_EQ(trout->cold_front_response, "minimal");
  EXPECT_EQ(trout->behavior, trout->trophy->behavior);
  EXPECT_EQ(activityLetters(trout->monthly_activity), "P P P P M L L L M P P P");

  const auto snook = profileFor("snook", TargetMode::Trophy);
  EXPECT_THAT(snook->prime_spot_types, ElementsAre("pass", "jetty", "bridge", "dock", "inlet"));
  EXPECT_THAT(snook->prime_bottoms, ElementsAre("rock", "sand"));
  EXPECT_EQ(snook->habitat_gate, 0.7);
  EXPECT_EQ(snook->prime_tide, "outgoing");  // not overridden

  const auto bull = profileFor("redfish", TargetMode::Trophy);
  EXPECT_EQ(bull->prime_tide, "outgoing");
  EXPECT_FALSE(bull->light_sensitive);
  EXPECT_EQ(bull->habitat_gate, 0.6);

  EXPECT_EQ(profileFor("flounder", TargetMode::Trophy), *speciesByRef("flounder"));
  EXPECT_EQ(profileFor("snook"), *speciesByRef("snook"));
  EXPECT_EQ(profileFor("atlantis", TargetMode::Trophy), std::nullopt);
}

TEST(HuntedProfile, OverlayRulesForGivenZeroesAndLightSensitivity) {
  SpeciesProfile base{.ref = "test-fish", .temp_optimal_f = {60, 70}, .prime_tide = "incoming"};
  base.temp_shutdown_f = 50;
  base.habitat_gate = 0.9;
  struct Case {
    const char* name;
    bool base_light_sensitive;
    TrophyRecord trophy;
    std::optional<double> shutdown;
    double gate;
    bool light_sensitive;
    const char* tide;
  };
  const Case cases[] = {
      {"nothing to lay over", false, {.label = "big"}, 50, 0.9, false, "incoming"},
      {"zero gate and shutdown count",
       false,
       {.label = "big", .temp_shutdown_f = 0, .habitat_gate = 0},
       0,
       0,
       false,
       "incoming"},
      {"trophy turns light sensitivity on",
       false,
       {.label = "big", .light_sensitive = true},
       50,
       0.9,
       true,
       "incoming"},
      {"trophy cannot turn it off",
       true,
       {.label = "big", .light_sensitive = false},
       50,
       0.9,
       true,
       "incoming"},
      {"tide laid over", false, {.label = "big", .prime_tide = "low"}, 50, 0.9, false, "low"},
  };
  for (const auto& c : cases) {
    SpeciesProfile profile = base;
    profile.light_sensitive = c.base_light_sensitive;
    profile.trophy = c.trophy;
    const SpeciesProfile hunted = huntedProfile(profile, TargetMode::Trophy);
    EXPECT_EQ(hunted.temp_shutdown_f, c.shutdown) << c.name;
    EXPECT_EQ(hunted.habitat_gate, c.gate) << c.name;
    EXPECT_EQ(hunted.light_sensitive, c.light_sensitive) << c.name;
    EXPECT_EQ(hunted.prime_tide, c.tide) << c.name;
    EXPECT_EQ(hunted.temp_optimal_f, base.temp_optimal_f) << c.name;
    EXPECT_EQ(huntedProfile(profile, TargetMode::Numbers), profile) << c.name;
  }
}

TEST(SpeciesLabelAndKey, ByModeAndForUnknownRefs) {
  struct Case {
    const char* ref;
    TargetMode mode;
    const char* label;
    const char* key;
  };
  const Case cases[] = {
      {"black-drum", TargetMode::Numbers, "black drum", "black-drum"},
      {"speckled-trout", TargetMode::Numbers, "spotted seatrout", "speckled-trout"},
      {"gag-grouper", TargetMode::Numbers, "gag grouper", "gag-grouper"},
      {"redfish", TargetMode::Trophy, "bull redfish", "redfish:trophy"},
      {"speckled-trout", TargetMode::Trophy, "gator trout", "speckled-trout:trophy"},
      {"snook", TargetMode::Trophy, "trophy snook", "snook:trophy"},
      {"snook", TargetMode::Numbers, "snook", "snook"},
      {"cobia", TargetMode::Trophy, "cobia", "cobia"},
      {"pompano", TargetMode::Trophy, "florida pompano", "pompano"},
      {"red-grouper", TargetMode::Numbers, "red grouper", "red-grouper"},
      {"red-grouper", TargetMode::Trophy, "red grouper", "red-grouper"},
      {"Bonnet-Head", TargetMode::Numbers, "bonnet head", "Bonnet-Head"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(speciesLabel(c.ref, c.mode), c.label) << c.ref;
    EXPECT_EQ(speciesKey(c.ref, c.mode), c.key) << c.ref;
  }
}

TEST(TrophyMinLengths, CoverTheThreeTrophySpecies) {
  const auto lengths = trophyMinLengths();
  EXPECT_EQ(lengths, (std::map<std::string, double, std::less<>>{
                         {"snook", 36}, {"redfish", 30}, {"speckled-trout", 24}}));
}

TEST(TargetModes, ParseOnlyTheDocumentedWords) {
  EXPECT_EQ(parseTargetMode("numbers"), TargetMode::Numbers);
  EXPECT_EQ(parseTargetMode("trophy"), TargetMode::Trophy);
  EXPECT_EQ(parseTargetMode("Trophy"), std::nullopt);
  EXPECT_EQ(parseTargetMode(""), std::nullopt);
  EXPECT_EQ(targetModeName(TargetMode::Trophy), "trophy");
}

TEST(Vocabularies, AgreeWithTheModelsNames) {
  for (std::size_t i = 0; i < kMoonPhases.size(); ++i) {
    EXPECT_EQ(kMoonPhases[i], model::moonPhaseName(45.0 * static_cast<double>(i))) << i;
  }
  for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
    EXPECT_EQ(kMonthKeys[i], model::monthKey(static_cast<int>(i) + 1)) << i;
    EXPECT_EQ(monthIndex(kMonthKeys[i]), i);
  }
  EXPECT_EQ(monthIndex("Jan"), std::nullopt);
  EXPECT_EQ(activityIn(speciesByRef("tarpon")->monthly_activity, "jun"), "peak");
  EXPECT_EQ(activityIn(speciesByRef("tarpon")->monthly_activity, "june"), "none");
}

TEST(SpeciesJson, ShippedProfilesSurviveARoundTrip) {
  const Json document = {
      {"credit", {{"who", "Tarrowind"}}},
      {"species", std::vector<SpeciesProfile>(allSpecies().begin(), allSpecies().end())}};
  const SpeciesDocument again = parseSpeciesDocument(document.dump(), "round trip");
  ASSERT_EQ(again.species.size(), allSpecies().size());
  for (std::size_t i = 0; i < again.species.size(); ++i) {
    EXPECT_EQ(again.species[i], allSpecies()[i]) << again.species[i].ref;
  }

  const Json snook = *speciesByRef("snook");
  EXPECT_EQ(snook["temp_optimal_f"], Json::array({72.0, 88.0}));
  EXPECT_EQ(snook["monthly_activity"]["jan"], "low");
  EXPECT_EQ(snook["trophy"]["light_sensitive"], true);
  EXPECT_EQ(snook["spawn"]["where"], "the passes, inlets, and beaches");
  EXPECT_FALSE(Json(*speciesByRef("gag-grouper")).contains("temp_edge_f"));
}

// ---- Loading: defaults and refusals -----------------------------------------------------------

Json minimalDocument() {
  return Json::parse(R"({
    "credit": {"who": "Tarrowind"},
    "species": [{
      "ref": "test-fish", "temp_optimal_f": [60, 70], "prime_tide": "any",
      "monthly_activity": {"jan": "low"}, "cold_front_response": "minimal",
      "spawn": {"months": ["may", "jun"], "spot_types": ["pass"], "where": "the pass"},
      "trophy": {"label": "big fish", "min_in": 30, "min_in_source": "a list"}
    }]
  })");
}

TEST(ParseSpeciesDocument, FillsInTheDefaults) {
  const auto parsed = parseSpeciesDocument(minimalDocument().dump(), "test");
  ASSERT_EQ(parsed.species.size(), 1u);
  const SpeciesProfile& p = parsed.species[0];
  EXPECT_TRUE(p.gamefish);
  EXPECT_FALSE(p.light_sensitive);
  EXPECT_EQ(p.habitat_gate, 1.0);
  EXPECT_FALSE(p.is_structure_target);
  EXPECT_TRUE(p.prime_spot_types.empty() && p.prime_bottoms.empty());
  EXPECT_TRUE(p.structure_affinity.empty());
  EXPECT_FALSE(p.name || p.scientific || p.behavior || p.temp_edge_f || p.temp_shutdown_f);
  EXPECT_EQ(activityLetters(p.monthly_activity), "L - - - - - - - - - - -");
  ASSERT_TRUE(p.spawn);
  EXPECT_TRUE(p.spawn->peak_months.empty() && p.spawn->moons.empty());
  EXPECT_FALSE(p.spawn->min_temp_f || p.spawn->prime_tide);
  ASSERT_TRUE(p.trophy);
  EXPECT_FALSE(p.trophy->habitat_gate || p.trophy->light_sensitive || p.trophy->prime_tide);
  EXPECT_EQ(speciesLabel("test-fish"), "test fish");  // not in the built-in catalogue
}

TEST(ParseSpeciesDocument, ABadRecordStopsTheLoad) {
  struct Case {
    const char* fault;
    std::function<void(Json&)> spoil;
    const char* violation;
  };
  const Case cases[] = {
      {"capital in ref", [](Json& p) { p["ref"] = "Test-Fish"; },
       "species[0].ref: slug must be lowercase alphanumeric with dashes"},
      {"empty ref", [](Json& p) { p["ref"] = ""; },
       "species[0].ref: slug must be lowercase alphanumeric with dashes"},
      {"band upside down",
       [](Json& p) {
         p["temp_optimal_f"] = {70, 60};
       },
       "species[0].temp_optimal_f: low must not exceed high"},
      {"band of one number", [](Json& p) { p["temp_edge_f"] = {55}; },
       "species[0].temp_edge_f: expected a pair (low, high)"},
      {"band of three numbers",
       [](Json& p) {
         p["depth_band_ft"] = {8, 20, 45};
       },
       "species[0].depth_band_ft: expected a pair (low, high)"},
      {"unknown tide", [](Json& p) { p["prime_tide"] = "slack"; },
       "species[0].prime_tide: unknown value \"slack\""},
      {"missing front response", [](Json& p) { p.erase("cold_front_response"); },
       "species[0].cold_front_response: required"},
      {"misspelt month", [](Json& p) { p["monthly_activity"]["janu"] = "low"; },
       "species[0].monthly_activity: unknown month key \"janu\""},
      {"unknown level", [](Json& p) { p["monthly_activity"]["feb"] = "high"; },
       "species[0].monthly_activity.feb: unknown value \"high\""},
      {"unknown spot type", [](Json& p) { p["prime_spot_types"] = {"flats"}; },
       "species[0].prime_spot_types[0]: unknown value \"flats\""},
      {"spot type as structure", [](Json& p) { p["structure_affinity"] = {"reef"}; },
       "species[0].structure_affinity[0]: unknown value \"reef\""},
      {"gate above one", [](Json& p) { p["habitat_gate"] = 1.2; },
       "species[0].habitat_gate: must be at most 1"},
      {"spawn without months", [](Json& p) { p["spawn"]["months"] = Json::array(); },
       "species[0].spawn.months: must not be empty"},
      {"spawn without spots", [](Json& p) { p["spawn"]["spot_types"] = Json::array(); },
       "species[0].spawn.spot_types: must not be empty"},
      {"peak outside the months",
       [](Json& p) {
         p["spawn"]["peak_months"] = {"jun", "oct"};
       },
       "species[0].spawn.peak_months[1]: peak month \"oct\" is not one of the months"},
      {"unknown moon", [](Json& p) { p["spawn"]["moons"] = {"blue"}; },
       "species[0].spawn.moons[0]: unknown value \"blue\""},
      {"trophy without length", [](Json& p) { p["trophy"].erase("min_in"); },
       "species[0].trophy.min_in: required"},
      {"trophy gate below zero", [](Json& p) { p["trophy"]["habitat_gate"] = -0.1; },
       "species[0].trophy.habitat_gate: must be at least 0"},
      {"trophy band upside down",
       [](Json& p) {
         p["trophy"]["temp_optimal_f"] = {78, 68};
       },
       "species[0].trophy.temp_optimal_f: low must not exceed high"},
      {"trophy misspelt month",
       [](Json& p) {
         p["trophy"]["monthly_activity"] = {{"sept", "low"}};
       },
       "species[0].trophy.monthly_activity: unknown month key \"sept\""},
      {"water too hot to be real", [](Json& p) { p["temp_shutdown_f"] = 840; },
       "species[0].temp_shutdown_f: must be at most 105"},
      {"gamefish as text", [](Json& p) { p["gamefish"] = "yes"; },
       "species[0].gamefish: expected a boolean"},
  };
  for (const auto& c : cases) {
    Json document = minimalDocument();
    c.spoil(document["species"][0]);
    try {
      parseSpeciesDocument(document.dump(), "test");
      ADD_FAILURE() << c.fault << ": loaded";
    } catch (const core::schema::SchemaError& error) {
      std::vector<std::string> lines;
      for (const auto& v : error.violations()) lines.push_back(v.path + ": " + v.message);
      EXPECT_THAT(lines, Contains(c.violation)) << c.fault;
    }
  }
}

TEST(ParseSpeciesDocument, RefusesDuplicateAndMissingSpecies) {
  Json twice = minimalDocument();
  twice["species"].push_back(twice["species"][0]);
  EXPECT_THROW(parseSpeciesDocument(twice.dump(), "test"), core::schema::SchemaError);

  Json none = minimalDocument();
  none["species"] = Json::array();
  EXPECT_THROW(parseSpeciesDocument(none.dump(), "test"), core::schema::SchemaError);

  EXPECT_THROW(parseSpeciesDocument("{\"species\": [", "test"), std::runtime_error);
}

}  // namespace
}  // namespace tarrowind::catalogue
