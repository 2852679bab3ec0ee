#include "catalogue/spots.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalogue/candidate_water.hpp"
#include "catalogue/stations.hpp"
#include "catalogue/structures.hpp"
#include "catalogue/towns.hpp"
#include "core/geo.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view spots_json();
}

namespace tarrowind::catalogue {
namespace {

std::string fixtureText(const std::string& name) {
  std::ifstream file(TARROWIND_TEST_FIXTURES "/structures/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> idsOf(const std::vector<const SpotRecord*>& spots) {
  std::vector<std::string> ids;
  for (const SpotRecord* spot : spots) ids.push_back(spot->id);
  return ids;
}

SpotRecord spotAt(std::string id, double lat, double lon) {
  SpotRecord spot;
  spot.id = std::move(id);
  spot.geometry = {lat, lon};
  return spot;
}

TEST(Spots, TheShippedSpotsLoadInCatalogueOrderAndRoundTrip) {
  const std::vector<std::string> expected = {
      "big-pass-south-jetty", "new-pass-sarasota",         "venice-jetty",
      "stump-pass-englewood", "boca-grande-pass",          "bird-key-flats",
      "city-island-flats",    "buttonwood-flats-longboat", "terra-ceia-flats",
      "lemon-bay-flats",      "bishop-harbor-backcountry", "phillippi-creek-mouth",
      "skyway-bridge-rubble"};
  std::span<const SpotRecord> spots;
  ASSERT_NO_THROW(spots = allSpots());
  ASSERT_EQ(spots.size(), expected.size());
  const core::Json source = core::parseJson(embedded::spots_json(), "spots.json");
  for (std::size_t i = 0; i < spots.size(); ++i) {
    EXPECT_EQ(spots[i].id, expected[i]);
    EXPECT_EQ(core::Json(spots[i]), source.at("spots")[i]) << spots[i].id;
    EXPECT_NE(tideStationById(spots[i].tide_station_id), nullptr) << spots[i].id;
    EXPECT_TRUE(spots[i].verified);
    EXPECT_TRUE(spots[i].position) << spots[i].id;
  }
  EXPECT_EQ(spotById("skyway-bridge-rubble")->best_when.wind, std::vector<std::string>{});
  EXPECT_EQ(spotById("atlantis"), nullptr);
}

TEST(Spots, AnyFaultOfARecordStopsTheLoad) {
  struct Case {
    const char* fault;
    const char* find;
    const char* replace;
    const char* path;
  };
  const Case cases[] = {
      {"unknown species", "\"tarpon\"", "\"marlin\"", "spots[0].target_species"},
      {"no species", "[\"snook\", \"tarpon\", \"flounder\", \"mangrove-snapper\", \"tripletail\"]",
       "[]", "spots[0].target_species"},
      {"unknown station", "\"8726034\"", "\"0000000\"", "spots[0].tide_station_id"},
      {"depths reversed", "[6, 18]", "[18, 6]", "spots[0].depth_ft"},
      {"not a pair", "[6, 18]", "[6]", "spots[0].depth_ft"},
      {"no zone", "2026-06-27T12:00:00Z", "2026-06-27T12:00:00", "spots[0].created_at"},
      {"unknown wind", "[\"e\", \"se\", \"ne\"]", "[\"east\"]", "spots[0].best_when.wind[0]"},
      {"unknown water", "\"sarasota-bay\"", "\"tampa-bay\"", "spots[0].water_body_id"},
      {"bad slug", "\"big-pass-south-jetty\"", "\"Big Pass\"", "spots[0].id"},
      {"repeated id", "\"new-pass-sarasota\"", "\"big-pass-south-jetty\"", "spots[1].id"},
  };
  const std::string good(embedded::spots_json());
  for (const Case& c : cases) {
    std::string text = good;
    const auto at = text.find(c.find);
    ASSERT_NE(at, std::string::npos) << c.fault;
    text.replace(at, std::string(c.find).size(), c.replace);
    try {
      parseSpotDocument(text, "spots.json");
      ADD_FAILURE() << c.fault << ": no error";
    } catch (const core::schema::SchemaError& error) {
      EXPECT_EQ(error.violations().front().path, c.path) << c.fault << ": " << error.what();
    }
  }
}

TEST(SpotsNear, NearestFirstInsideTheAreaWithCatalogueOrderBetweenEquals) {
  const double centre_lat = 27.0;
  const double centre_lon = -82.0;
  const SpotRecord spots[] = {
      spotAt("far", 27.5, -82.0),    spotAt("edge", 27.36, -82.0),  // exactly 0.36: inside
      spotAt("twin-a", 27.1, -82.0), spotAt("near", 27.05, -82.0), spotAt("twin-b", 27.1, -82.0),
  };
  EXPECT_EQ(idsOf(spotsNear(spots, centre_lat, centre_lon)),
            (std::vector<std::string>{"near", "twin-a", "twin-b", "edge"}));
  // The shipped Stump Pass and Lemon Bay marks share a point; the earlier spot comes first.
  const Town& englewood = townBySlug("englewood");
  const auto ids = idsOf(spotsNear(englewood.lat, englewood.lon));
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[0], "stump-pass-englewood");
  EXPECT_EQ(ids[1], "lemon-bay-flats");
}

TEST(SpotListNear, TheFirstCountOfTheSpotsNear) {
  const Town& sarasota = townBySlug("sarasota");
  const auto near = spotsNear(sarasota.lat, sarasota.lon);
  ASSERT_GT(near.size(), 6u);
  for (const std::size_t count : {std::size_t{6}, std::size_t{2}, std::size_t{100}}) {
    const auto list = count == 6 ? spotListNear(sarasota.lat, sarasota.lon)
                                 : spotListNear(sarasota.lat, sarasota.lon, count);
    ASSERT_EQ(list.size(), std::min(count, near.size())) << count;
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].id, near[i]->id);
      EXPECT_EQ(list[i].name, near[i]->name);
      EXPECT_EQ(list[i].lat, near[i]->geometry.lat);
    }
  }
}

TEST(MilesFromCentre, SixtyNineTimesTheTownAreaMeasure) {
  EXPECT_NEAR(milesFromCentre(27.1, -82.0, 27.0, -82.0), 6.9, 1e-9);
  // The cosine is the centre's: a degree of longitude at 60 N is half a degree of latitude.
  EXPECT_NEAR(milesFromCentre(60.0, -81.0, 60.0, -82.0), 34.5, 1e-9);
}

TEST(NameForPoint, NamesTheCuratedSpotWithinHalfAMile) {
  const SpotRecord& new_pass = *spotById("new-pass-sarasota");
  const double mile_lat = 1.0 / (core::kEarthDiameterMiles * core::kPi / 360.0);
  const auto locations = curatedSpotLocations();
  ASSERT_EQ(locations.size(), allSpots().size());

  const auto at =
      nameForPoint(new_pass.geometry.lat + 0.4 * mile_lat, new_pass.geometry.lon, locations);
  EXPECT_EQ(at.name, "New Pass - Sarasota");
  EXPECT_EQ(at.kind, "spot");
  EXPECT_EQ(at.spotId, "new-pass-sarasota");

  const auto beyond =
      nameForPoint(new_pass.geometry.lat + 0.6 * mile_lat, new_pass.geometry.lon - 0.02, locations);
  EXPECT_EQ(beyond.kind, "town");
}

TEST(KeysTown, NoCuratedSpotButStructuresAndCandidateWaterStillList) {
  const Town& key_west = townBySlug("key-west");
  EXPECT_TRUE(spotsNear(key_west.lat, key_west.lon).empty());
  EXPECT_TRUE(spotListNear(key_west.lat, key_west.lon).empty());

  const auto rows = parseFwcReefDocument(fixtureText("fwc-reefs.json"), "fixture fwc-reefs.json");
  const auto reefs = buildFwcReefs(rows, curatedStructures());
  const auto structures = structuresNear(reefs, key_west.lat, key_west.lon);
  ASSERT_EQ(structures.size(), 1u);
  EXPECT_EQ(structures[0]->id, "fwc-test-reef-charlie");

  const auto water = parseCandidateWaterDocument(fixtureText("candidate-water.json"), "fixture");
  const auto near = candidateWaterNear(water, key_west.lat, key_west.lon);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0]->id, "osm-way-2013");  // the pier lies nearer the town point than the reef
  EXPECT_EQ(near[1]->id, "osm-node-1012");
}

TEST(SpotHabitat, TheShippedFileIsEmptyAndLoads) {
  EXPECT_TRUE(allSpotHabitat().empty());
  EXPECT_TRUE(spotHabitat().empty());
  EXPECT_EQ(habitatForSpot("bird-key-flats"), nullptr);
}

TEST(SpotHabitat, TheImportersOutputLoadsFieldForField) {
  const std::string text = fixtureText("spot-habitat.json");
  const SpotHabitatMap habitat = parseSpotHabitatDocument(text, "fixture", allSpots());
  const core::Json source = core::parseJson(text, "fixture");
  ASSERT_EQ(habitat.size(), 2u);
  for (const auto& [id, record] : habitat) {
    EXPECT_EQ(core::Json(record), source.at("spots").at(id)) << id;
  }
  const SpotHabitatRecord& skyway = habitat.at("skyway-bridge-rubble");
  EXPECT_FALSE(skyway.seagrass_edge.edge);
  EXPECT_EQ(skyway.bathy.deep_6ft_within_m, 150);
  EXPECT_EQ(skyway.survey.features.at(0).shallow_ft, 24);
  EXPECT_EQ(habitat.at("bird-key-flats").oyster.beds.size(), 3u);
}

TEST(SpotHabitat, FaultsOfTheSurveyRecordsStopTheLoad) {
  struct Case {
    const char* fault;
    const char* find;
    const char* replace;
  };
  const Case cases[] = {
      {"unknown spot", "\"bird-key-flats\":", "\"atlantis\":"},
      {"share above one", "\"grass_share\":0.62", "\"grass_share\":1.62"},
      {"six feet within 200 m", "\"deep_6ft_within_m\":400", "\"deep_6ft_within_m\":200"},
      {"beds not largest first", "\"area_m2\":900", "\"area_m2\":90"},
      {"unknown feature", "\"kind\":\"pothole\"", "\"kind\":\"hole\""},
      {"edge cover", "\"Discontinuous\"", "\"Patchy\""},
  };
  const std::string good = fixtureText("spot-habitat.json");
  for (const Case& c : cases) {
    std::string text = good;
    const auto at = text.find(c.find);
    ASSERT_NE(at, std::string::npos) << c.fault;
    text.replace(at, std::string(c.find).size(), c.replace);
    EXPECT_THROW(parseSpotHabitatDocument(text, "fixture", allSpots()), core::schema::SchemaError)
        << c.fault;
  }
}

}  // namespace
}  // namespace tarrowind::catalogue
