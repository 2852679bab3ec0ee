#include "catalogue/ramps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalogue/towns.hpp"
#include "core/schema.hpp"

namespace tarrowind::catalogue {
namespace {

// The ramp importer's output for its synthetic inventory export (tests/fixtures/ramps/).
std::string fixtureText() {
  std::ifstream file(TARROWIND_TEST_FIXTURES "/ramps/ramps.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> idsOf(const std::vector<const RampRecord*>& ramps) {
  std::vector<std::string> ids;
  for (const RampRecord* ramp : ramps) ids.push_back(ramp->id);
  return ids;
}

TEST(Ramps, TheShippedListLoadsAndEachLaunchIsInItsTownsArea) {
  std::span<const RampRecord> ramps;
  ASSERT_NO_THROW(ramps = allRamps());
  for (const RampRecord& ramp : ramps) {
    const Town& town = townBySlug(ramp.town);
    const auto near = rampsNear(town.lat, town.lon);
    EXPECT_NE(std::find(near.begin(), near.end(), &ramp), near.end()) << ramp.id;
  }
  const auto paddle = std::count_if(
      ramps.begin(), ramps.end(), [](const RampRecord& ramp) { return ramp.kind == kPaddleKind; });
  EXPECT_EQ(paddleLaunches().size(), static_cast<std::size_t>(paddle));
}

TEST(Ramps, TheImportersOutputLoadsFieldForField) {
  const std::string text = fixtureText();
  const auto ramps = parseRampDocument(text, "fixture ramps.json");
  const core::Json source = core::parseJson(text, "fixture");
  ASSERT_EQ(ramps.size(), source.at("ramps").size());
  for (std::size_t i = 0; i < ramps.size(); ++i) {
    EXPECT_EQ(core::Json(ramps[i]), source.at("ramps")[i]) << ramps[i].id;
  }
  EXPECT_EQ(ramps[1].lanes, std::nullopt);
  EXPECT_EQ(ramps[0].fee_amount, 7.5);
}

TEST(RampsNear, AKeysTownListsTheLaunchesInItsAreaWhateverTownTheyAreFiledUnder) {
  const auto ramps = parseRampDocument(fixtureText(), "fixture ramps.json");
  struct Case {
    const char* town;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      // Bravo is filed under Big Pine Key but lies in Marathon's area; Charlie does not.
      {"marathon",
       {"ramp-fixture-launch-alpha", "ramp-fixture-launch-alpha-2", "ramp-fixture-launch-bravo"}},
      {"big-pine-key",
       {"ramp-fixture-launch-bravo", "ramp-fixture-launch-alpha", "ramp-fixture-launch-alpha-2"}},
      {"key-west", {"ramp-fixture-launch-charlie"}},
      {"key-largo", {}},
  };
  for (const Case& c : cases) {
    const Town& town = townBySlug(c.town);
    ASSERT_EQ(town.slug, c.town);
    EXPECT_EQ(idsOf(rampsNear(ramps, town.lat, town.lon)), c.ids) << c.town;
  }
}

TEST(PaddleLaunches, KeepsOnlyPaddleCraftLaunches) {
  const auto ramps = parseRampDocument(fixtureText(), "fixture ramps.json");
  EXPECT_EQ(idsOf(paddleLaunches(ramps)), std::vector<std::string>{"ramp-fixture-launch-alpha-2"});
}

TEST(ParseRampDocument, ABadRecordStopsTheLoad) {
  struct Case {
    const char* fault;
    std::function<void(core::Json&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"missing field", [](core::Json& r) { r[0].erase("city"); }, "ramps[0].city: missing"},
      {"unknown kind", [](core::Json& r) { r[0]["kind"] = "marina"; }, "ramps[0].kind: unknown"},
      {"duplicate id", [](core::Json& r) { r[1]["id"] = r[0]["id"]; }, "ramps[1].id: duplicate"},
      {"id prefix", [](core::Json& r) { r[0]["id"] = "launch-a"; }, "must begin with \"ramp-\""},
      {"unknown town", [](core::Json& r) { r[0]["town"] = "atlantis"; }, "ramps[0].town: unknown"},
      {"no lanes", [](core::Json& r) { r[0]["lanes"] = 0; }, "ramps[0].lanes: must be at least 1"},
      {"fee word", [](core::Json& r) { r[0]["fee"] = "maybe"; }, "ramps[0].fee: unknown"},
      {"null county", [](core::Json& r) { r[0]["county"] = nullptr; }, "ramps[0].county: required"},
  };
  for (const Case& c : cases) {
    core::Json document = core::parseJson(fixtureText(), "fixture");
    c.damage(document["ramps"]);
    try {
      parseRampDocument(document.dump(), "damaged");
      ADD_FAILURE() << c.fault << ": loaded";
    } catch (const core::schema::SchemaError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.fault << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace tarrowind::catalogue
