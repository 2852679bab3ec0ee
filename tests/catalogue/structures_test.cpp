#include "catalogue/structures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "catalogue/station_directory.hpp"
#include "catalogue/towns.hpp"
#include "core/geo.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view structures_json();
}

namespace tarrowind::catalogue {
namespace {

std::string fixtureText(const std::string& name) {
  std::ifstream file(TARROWIND_TEST_FIXTURES "/structures/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

FwcReefRow rowAt(std::string id, double lat, double lon) {
  return {.id = std::move(id),
          .name = "Synthetic Reef",
          .lat = lat,
          .lon = lon,
          .depth_ft = 22,
          .relief_ft = 4,
          .material = "Concrete",
          .county = "Sarasota",
          .coast = "gulf",
          .town = "sarasota",
          .deployments = 2};
}

std::vector<std::string> idsOf(const std::vector<StructureRecord>& records) {
  std::vector<std::string> ids;
  for (const StructureRecord& record : records) ids.push_back(record.id);
  return ids;
}

TEST(Structures, TheCuratedStructuresLoadAsListed) {
  struct Case {
    const char* id;
    const char* name;
    double depth_ft;
    const char* relief_class;
    bool nearshore;
  };
  const Case cases[] = {
      {"skyway-rubble-n", "Skyway Fishing Pier - North", 20, "high", false},
      {"skyway-rubble-s", "Skyway Fishing Pier - South", 20, "high", false},
      {"sarasota-nearshore-reef", "Lynn Silvertooth Reef (I-1)", 30, "high", true},
      {"hart-family-reef-bay", "Hart Family Reef (Bay)", 11, "moderate", false},
      {"walker-reef-bay", "Walker Reef (Bay)", 12, "moderate", false},
  };
  const auto curated = curatedStructures();
  ASSERT_EQ(curated.size(), std::size(cases));
  const core::Json source = core::parseJson(embedded::structures_json(), "structures.json");
  for (std::size_t i = 0; i < curated.size(); ++i) {
    const StructureRecord& s = curated[i];
    EXPECT_EQ(s.id, cases[i].id);
    EXPECT_EQ(s.name, cases[i].name);
    EXPECT_EQ(s.depth_ft, cases[i].depth_ft) << s.id;
    EXPECT_EQ(s.relief_class, cases[i].relief_class) << s.id;
    EXPECT_EQ(s.nearshore, cases[i].nearshore) << s.id;
    EXPECT_EQ(s.bottom_hardness, "hard");
    EXPECT_TRUE(s.verified);
    EXPECT_EQ(s.region_id, "sw-florida");
    EXPECT_EQ(core::Json(s), source.at("structures")[i]) << s.id;
    EXPECT_EQ(structureById(s.id), &s);
  }
  // The FWC rows ship empty until the import is run; the catalogue is the curated five.
  EXPECT_TRUE(fwcReefs().empty());
  EXPECT_EQ(allStructures().size(), curated.size());
  EXPECT_EQ(structureById("fwc-atlantis"), nullptr);
}

TEST(ReliefClass, NullIsModerateAndTheBoundsAreInclusive) {
  struct Case {
    std::optional<double> relief_ft;
    const char* relief_class;
  };
  const Case cases[] = {{std::nullopt, "moderate"},
                        {6, "high"},
                        {12, "high"},
                        {5.9, "moderate"},
                        {2, "moderate"},
                        {1.9, "low"},
                        {0, "low"}};
  for (const Case& c : cases) {
    EXPECT_EQ(reliefClass(c.relief_ft), c.relief_class)
        << (c.relief_ft ? std::to_string(*c.relief_ft) : "null");
  }
}

TEST(FwcReefNote, ClausesFollowTheRow) {
  struct Case {
    const char* county;
    std::optional<std::string> material;
    double depth_ft;
    std::optional<double> relief_ft;
    int deployments;
    const char* note;
  };
  const Case cases[] = {
      {"Manatee", "Module", 22, 10, 15,
       "FWC Manatee County artificial reef: module in ~22 ft, relief to 10 ft. 15 published "
       "deployments. FWC-published position; verify on the sounder."},
      {"Sarasota", "Rock", 30, std::nullopt, 1,
       "FWC Sarasota County artificial reef: rock in ~30 ft. FWC-published position; verify on "
       "the sounder."},
      {"Duval", std::nullopt, 35, 5.9, 2,
       "FWC Duval County artificial reef: reef material in ~35 ft, relief to 5.9 ft. 2 published "
       "deployments. FWC-published position; verify on the sounder."},
  };
  for (const Case& c : cases) {
    FwcReefRow row = rowAt("fwc-x", 27, -82);
    row.county = c.county;
    row.material = c.material;
    row.depth_ft = c.depth_ft;
    row.relief_ft = c.relief_ft;
    row.deployments = c.deployments;
    EXPECT_EQ(fwcReefNote(row), c.note);
  }
}

TEST(BuildFwcReefs, ARowBecomesACheckedReefRecord) {
  FwcReefRow row = rowAt("fwc-synthetic-reef", 27.2, -82.7);
  row.relief_ft = std::nullopt;
  FwcReefRow atlantic = rowAt("fwc-synthetic-east", 30.2, -81.25);
  atlantic.coast = "atlantic";
  atlantic.town = "jacksonville-beach";
  const FwcReefRow rows[] = {row, atlantic};
  const auto reefs = buildFwcReefs(rows, curatedStructures());
  ASSERT_EQ(reefs.size(), 2u);

  const StructureRecord& reef = reefs[0];
  EXPECT_EQ(reef.region_id, "florida");
  EXPECT_EQ(reef.source, "fwc-artificial-reef");
  EXPECT_EQ(reef.water_body_id, "gulf-nearshore");
  EXPECT_EQ(reef.type, "artificial-reef");
  EXPECT_FALSE(reef.relief_ft);
  EXPECT_FALSE(core::Json(reef).contains("relief_ft"));
  EXPECT_EQ(reef.relief_class, "moderate");
  EXPECT_EQ(reef.material, "Concrete");
  EXPECT_EQ(reef.tide_station_id, townTideStation("sarasota")->id);
  EXPECT_TRUE(reef.nearshore);
  EXPECT_TRUE(reef.verified);
  EXPECT_EQ(reef.created_at, "2026-07-02T00:00:00Z");
  EXPECT_EQ(reefs[1].water_body_id, "atlantic-nearshore");
  EXPECT_EQ(reefs[1].tide_station_id, townTideStation("jacksonville-beach")->id);
}

TEST(BuildFwcReefs, RowsOnACuratedStructureOrWithoutATideStationAreDropped) {
  const StructureRecord& silvertooth = *structureById("sarasota-nearshore-reef");
  const StructureRecord& hart = *structureById("hart-family-reef-bay");
  const StructureRecord& walker = *structureById("walker-reef-bay");
  // Offsets in longitude that give a town-area measure of `d` at the row's latitude.
  const auto east = [](const StructureRecord& s, double d) {
    return s.lon + d / std::cos(core::degreesToRadians(s.lat));
  };
  FwcReefRow no_station = rowAt("fwc-lost", 27.2, -82.7);
  no_station.town = "atlantis";
  const FwcReefRow rows[] = {
      rowAt("fwc-lynn-silvertooth", silvertooth.lat, silvertooth.lon),
      rowAt("fwc-hart-family", hart.lat + 0.004, hart.lon),
      rowAt("fwc-walker", walker.lat, east(walker, 0.0059)),
      rowAt("fwc-beyond-walker", walker.lat, east(walker, 0.0061)),
      no_station,
  };
  EXPECT_EQ(idsOf(buildFwcReefs(rows, curatedStructures())),
            std::vector<std::string>{"fwc-beyond-walker"});
}

TEST(BuildFwcReefs, ARecordThatFailsItsSchemaThrows) {
  FwcReefRow row = rowAt("fwc-bad", 27.2, -82.7);
  row.depth_ft = -3;
  const FwcReefRow rows[] = {row};
  EXPECT_THROW(buildFwcReefs(rows, curatedStructures()), core::schema::SchemaError);
}

TEST(BuildFwcReefs, TheImportersOutputBuildsIntoReefs) {
  const auto rows = parseFwcReefDocument(fixtureText("fwc-reefs.json"), "fixture fwc-reefs.json");
  ASSERT_EQ(rows.size(), 6u);
  const auto reefs = buildFwcReefs(rows, curatedStructures());
  ASSERT_EQ(reefs.size(), rows.size());
  EXPECT_EQ(reefs[0].id, "fwc-test-reef-alpha");
  EXPECT_EQ(*reefs[0].note,
            "FWC Manatee County artificial reef: module in ~22 ft, relief to 10 ft. 3 published "
            "deployments. FWC-published position; verify on the sounder.");
  EXPECT_EQ(reefs[1].relief_class, "moderate");  // null relief
  EXPECT_EQ(reefs[4].relief_class, "moderate");  // "Other" material, null relief
  EXPECT_EQ(*reefs[5].note,
            "FWC Duval County artificial reef: vessel in ~35 ft, relief to 1.5 ft. FWC-published "
            "position; verify on the sounder.");
  EXPECT_EQ(reefs[5].relief_class, "low");
}

TEST(ParseFwcReefDocument, RowsThatDoNotFitStopTheLoad) {
  struct Case {
    const char* fault;
    const char* find;
    const char* replace;
  };
  const Case cases[] = {
      {"id without prefix", "\"id\":\"fwc-test-reef-bravo\"", "\"id\":\"test-reef-bravo\""},
      {"repeated id", "\"id\":\"fwc-test-reef-bravo\"", "\"id\":\"fwc-test-reef-alpha\""},
      {"deeper than 45 ft", "\"depth_ft\":22", "\"depth_ft\":46"},
      {"coast", "\"coast\":\"gulf\"", "\"coast\":\"keys\""},
      {"no deployment", "\"deployments\":3", "\"deployments\":0"},
      {"material", "\"material\":\"Module\"", "\"material\":\"Tires\""},
  };
  const std::string good = fixtureText("fwc-reefs.json");
  for (const Case& c : cases) {
    std::string text = good;
    const auto at = text.find(c.find);
    ASSERT_NE(at, std::string::npos) << c.fault;
    text.replace(at, std::string(c.find).size(), c.replace);
    EXPECT_THROW(parseFwcReefDocument(text, "fixture"), core::schema::SchemaError) << c.fault;
  }
}

TEST(StructuresNear, NeverMoreThanThirtyNearestFirst) {
  std::vector<StructureRecord> many;
  for (int i = 40; i >= 1; --i) {
    StructureRecord s;
    s.id = "s" + std::to_string(i);
    s.lat = 27.0 + i * 0.005;
    s.lon = -82.0;
    many.push_back(s);
  }
  StructureRecord outside;
  outside.id = "outside";
  outside.lat = 27.5;
  outside.lon = -82.0;
  many.push_back(outside);

  const auto near = structuresNear(many, 27.0, -82.0);
  ASSERT_EQ(near.size(), kMaxStructuresNear);
  for (std::size_t i = 0; i < near.size(); ++i) EXPECT_EQ(near[i]->id, "s" + std::to_string(i + 1));

  const Town& sarasota = townBySlug("sarasota");
  EXPECT_LE(structuresNear(sarasota.lat, sarasota.lon).size(), kMaxStructuresNear);
}

}  // namespace
}  // namespace tarrowind::catalogue
