#include "catalogue/candidate_water.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalogue/towns.hpp"
#include "core/schema.hpp"

namespace tarrowind::catalogue {
namespace {

std::string fixtureText() {
  std::ifstream file(TARROWIND_TEST_FIXTURES "/structures/candidate-water.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(CandidateWater, TheShippedFileLoadsEmpty) {
  std::span<const CandidateWater> rows;
  ASSERT_NO_THROW(rows = allCandidateWater());
  EXPECT_TRUE(rows.empty());
  const Town& sarasota = townBySlug("sarasota");
  EXPECT_TRUE(candidateWaterNear(sarasota.lat, sarasota.lon).empty());
}

TEST(CandidateWater, TheImportersOutputLoadsFieldForField) {
  const std::string text = fixtureText();
  const auto rows = parseCandidateWaterDocument(text, "fixture candidate-water.json");
  const core::Json source = core::parseJson(text, "fixture");
  ASSERT_EQ(rows.size(), source.at("rows").size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(core::Json(rows[i]), source.at("rows")[i]) << rows[i].id;
  }
}

TEST(CandidateWaterNear, ListsReefsWrecksRocksObstructionsAndPiersNearestFirst) {
  const auto rows = parseCandidateWaterDocument(fixtureText(), "fixture");
  const Town& sarasota = townBySlug("sarasota");
  std::vector<std::string> ids;
  double last = 0;
  for (const CandidateWater* row : candidateWaterNear(rows, sarasota.lat, sarasota.lon)) {
    ids.push_back(row->id);
    const double measure = core::townAreaMeasure(row->lat, row->lon, sarasota.lat, sarasota.lon);
    EXPECT_GE(measure, last) << row->id;
    last = measure;
  }
  // The fishing access point, breakwater and groyne near Sarasota are left out.
  EXPECT_EQ(ids, (std::vector<std::string>{"osm-way-2002", "osm-node-1001", "osm-node-1006",
                                           "osm-node-1007", "osm-node-1008"}));
}

TEST(CandidateWater, RowsThatDoNotFitStopTheLoad) {
  struct Case {
    const char* fault;
    const char* find;
    const char* replace;
  };
  const Case cases[] = {
      {"relation id", "\"osm-node-1001\"", "\"osm-relation-1001\""},
      {"repeated id", "\"osm-node-1003\"", "\"osm-node-1001\""},
      {"unknown kind", "\"kind\":\"wreck\"", "\"kind\":\"hulk\""},
      {"feature of another kind", "\"feature\":\"shadow-line\"", "\"feature\":\"channel-dropoff\""},
      {"label of another kind", "\"label\":\"Wreck\"", "\"label\":\"Reef / hard bottom\""},
      {"source", "\"source\":\"OSM\"", "\"source\":\"FWC\""},
      {"empty name", "\"name\":\"Test Wreck\"", "\"name\":\"\""},
  };
  const std::string good = fixtureText();
  for (const Case& c : cases) {
    std::string text = good;
    const auto at = text.find(c.find);
    ASSERT_NE(at, std::string::npos) << c.fault;
    text.replace(at, std::string(c.find).size(), c.replace);
    EXPECT_THROW(parseCandidateWaterDocument(text, "fixture"), core::schema::SchemaError)
        << c.fault;
  }
}

}  // namespace
}  // namespace tarrowind::catalogue
