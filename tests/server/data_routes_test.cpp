// The data routes and chart tiles over HTTP, against local fake upstreams.
#include "server/data_routes.hpp"

#include <gtest/gtest.h>

#include "conditions/live_client.hpp"
#include "conditions/noaa_query.hpp"
#include "conditions/satellite_sst.hpp"
#include "server/chart_route.hpp"
#include "server_fixture.hpp"
#include "support/local_upstream.hpp"

namespace tarrowind::server {
namespace {

using core::Json;
using tarrowind::testing::LocalUpstream;
using testing::RunningServer;
using testing::TempDir;

constexpr const char* kRedTidePath =
    "/z6TmTIyYXEYhuNM0/arcgis/rest/services/HAB_Current_Web_Layer/FeatureServer/0/query";

class DataRoutesOverHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerOptions options;
    options.db = "sqlite:" + (dir_.path() / "sync.db").string();
    options.bundle = dir_.path() / "bundle";
    options.chart_cache_dir = dir_.path() / "tiles";
    for (std::string* base : {&options.settings.noaa_base, &options.settings.erddap_griddap_base,
                              &options.settings.fwc_base, &options.settings.iem_base}) {
      *base = upstream_.base();
    }
    options.settings.erddap_griddap_base += "/erddap/griddap";
    options.settings.chart_upstream = upstream_.base() + "/tiles/{z}/{x}/{y}.png";
    server_ = std::make_unique<RunningServer>(options);
  }

  Json getJson(const std::string& target, int expected_status = 200) {
    auto res = server_->client().Get(target.c_str());
    EXPECT_TRUE(res) << target;
    if (!res) return nullptr;
    EXPECT_EQ(res->status, expected_status) << target << " " << res->body;
    return Json::parse(res->body, nullptr, false);
  }

  TempDir dir_;
  LocalUpstream upstream_;
  std::unique_ptr<RunningServer> server_;
};

TEST_F(DataRoutesOverHttp, NoaaForwardsTheQueryUnchangedAndCachesTheAnswer) {
  upstream_.answer("/api/prod/datagetter", 200, R"({"predictions":[{"t":"2026-06-27 05:30"}]})");
  const std::string query =
      "product=predictions&application=tarrowind&begin_date=20260627&range=24&datum=MLLW"
      "&station=8726384&time_zone=gmt&units=english&interval=hilo&format=json";
  EXPECT_EQ(getJson("/api/noaa?" + query)["predictions"][0]["t"], "2026-06-27 05:30");
  EXPECT_EQ(upstream_.lastQuery("/api/prod/datagetter"), query);
  getJson("/api/noaa?" + query);
  EXPECT_EQ(upstream_.pathHits("/api/prod/datagetter"), 1);
}

TEST_F(DataRoutesOverHttp, UnreachableSourcesAnswerUnavailable) {
  upstream_.answer("/api/prod/datagetter", 503, "{}");
  upstream_.answer("/erddap/griddap/noaacwBLENDEDsstDNDaily.json", 200, "not json");
  upstream_.answer(kRedTidePath, 200, R"({"error":{"code":400}})");
  const Json unavailable = {{"_unavailable", true}};
  EXPECT_EQ(getJson("/api/noaa?product=water_level&station=8726384"), unavailable);
  EXPECT_EQ(getJson("/api/erddap?path=noaacwBLENDEDsstDNDaily.json&q=analysed_sst"), unavailable);
  EXPECT_EQ(getJson("/api/redtide?county=Sarasota"), unavailable);    // an error is no all-clear
  EXPECT_EQ(getJson("/api/nexrad?lat=27.3&lon=-82.5"), unavailable);  // no answer at all
}

TEST_F(DataRoutesOverHttp, ErddapReachesOnlyDatasets) {
  upstream_.answer("/erddap/griddap/noaacwBLENDEDsstDNDaily.json", 200, R"({"table":{}})");
  EXPECT_EQ(getJson("/api/erddap?path=noaacwBLENDEDsstDNDaily.json&q=analysed_sst%5B(last)%5D"),
            (Json{{"table", Json::object()}}));
  EXPECT_EQ(upstream_.lastQuery("/erddap/griddap/noaacwBLENDEDsstDNDaily.json"),
            "analysed_sst[(last)]");
  for (const char* path : {"", ".json", "noaacwBLENDEDsstDNDaily", "noaacwBLENDEDsstDNDaily.csv",
                           "..%2F..%2Fadmin.json", "x%2Fy.json", "%40evil.example%2Fa.json",
                           "http%3A%2F%2Fevil.example%2Fa.json", "a%3Fb.json"}) {
    EXPECT_TRUE(getJson(std::string("/api/erddap?q=x&path=") + path, 400).contains("error"))
        << path;
  }
}

TEST_F(DataRoutesOverHttp, RedTideAsksFwcForTheCountyOrThePoint) {
  upstream_.answer(kRedTidePath, 200, R"({"features":[{"attributes":{"Abundance":"low"}}]})");
  EXPECT_EQ(getJson("/api/redtide?county=Sarasota")["features"].size(), 1u);
  EXPECT_NE(upstream_.lastQuery(kRedTidePath).find("County%3D'Sarasota'"), std::string::npos)
      << upstream_.lastQuery(kRedTidePath);
  getJson("/api/redtide?county=Sarasota&lat=27.3&lon=-82.5");
  EXPECT_NE(upstream_.lastQuery(kRedTidePath).find("geometry"), std::string::npos);
  for (const char* bad : {"/api/redtide", "/api/redtide?county=Sarasota&lat=27.3",
                          "/api/redtide?county=Sarasota&lat=north&lon=-82.5"}) {
    EXPECT_TRUE(getJson(bad, 400).contains("error")) << bad;
  }
}

TEST_F(DataRoutesOverHttp, NexradKeepsTheCellsWithinReach) {
  const auto cell = [](const char* id, double lat, double lon) {
    return Json{{"type", "Feature"},
                {"geometry", {{"type", "Point"}, {"coordinates", {lon, lat}}}},
                {"properties",
                 {{"storm_id", id},
                  {"drct", 315},
                  {"sknt", 20},
                  {"max_dbz", 56},
                  {"valid", "2026-06-27T17:06:00Z"}}}};
  };
  const Json table = {
      {"type", "FeatureCollection"},
      {"features",
       {cell("near", 27.4, -82.4), cell("far", 30.4, -84.3), Json{{"type", "Feature"}}}}};
  upstream_.answer("/geojson/nexrad_attr.geojson", 200, table.dump());
  const Json near = getJson("/api/nexrad?lat=27.3&lon=-82.5");
  ASSERT_EQ(near["features"].size(), 1u);
  EXPECT_EQ(near["features"][0]["properties"]["storm_id"], "near");
  EXPECT_EQ(near["type"], "FeatureCollection");
  getJson("/api/nexrad?lat=30.4&lon=-84.3");  // another place reads the same cached table
  EXPECT_EQ(upstream_.pathHits("/geojson/nexrad_attr.geojson"), 1);
  for (const char* bad : {"/api/nexrad?lat=27.3", "/api/nexrad?lat=95&lon=-82.5",
                          "/api/nexrad?lat=27.3&lon=-82.5x"}) {
    EXPECT_TRUE(getJson(bad, 400).contains("error")) << bad;
  }
}

TEST_F(DataRoutesOverHttp, ChartTilesPassThroughOnceAndBadCoordinatesAre400) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "synthetic tile";
  upstream_.answer("/tiles/10/277/436.png",
                   tarrowind::testing::CannedAnswer{.body = png, .content_type = "image/png"});
  upstream_.answer("/tiles/10/278/436.png", 200, "<html>not a tile</html>");
  auto client = server_->client();
  for (int i = 0; i < 2; ++i) {
    auto tile = client.Get("/api/chart?z=10&x=277&y=436");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->status, 200);
    EXPECT_EQ(tile->body, png);
    EXPECT_EQ(tile->get_header_value("Content-Type"), "image/png");
  }
  EXPECT_EQ(upstream_.pathHits("/tiles/10/277/436.png"), 1);  // the second came from disk
  EXPECT_EQ(client.Get("/api/chart?z=10&x=278&y=436")->status, 502);

  for (const char* bad : {"z=19&x=0&y=0", "z=-1&x=0&y=0", "z=2&x=4&y=0", "z=2&x=0&y=-1",
                          "z=2&x=1.5&y=0", "z=2&x=0", "z=a&x=0&y=0", "z=2&x=0&y=0%2F..%2F.."}) {
    auto res = client.Get((std::string("/api/chart?") + bad).c_str());
    EXPECT_EQ(res->status, 400) << bad;
  }
}

// The engine's own live client, pointed at the service, reaches the sources with exactly the
// queries it would have sent them directly.
TEST_F(DataRoutesOverHttp, TheEnginesLiveClientRoutesThroughUnchanged) {
  upstream_.answer("/api/prod/datagetter", 200, R"({"data":[]})");
  upstream_.answer("/erddap/griddap/noaacwBLENDEDsstDNDaily.json", 200, R"({"table":{}})");
  core::Settings device;  // public source addresses, service base set
  device.noaa_base = "https://api.tidesandcurrents.noaa.gov";
  device.erddap_griddap_base = "https://coastwatch.noaa.gov/erddap/griddap";
  device.service_base = server_->origin();
  conditions::LiveClient live(device);

  const std::string noaa = conditions::noaaDataUrl(
      device, {{"product", "water_level"}, {"date", "latest"}, {"station", "8726384"}});
  const std::string sst = conditions::satelliteSstUrl(device, 27.3, -82.6);
  EXPECT_EQ(live.fetch(noaa).body, (Json{{"data", Json::array()}}));
  EXPECT_EQ(live.fetch(sst).body, (Json{{"table", Json::object()}}));
  EXPECT_EQ(upstream_.lastQuery("/api/prod/datagetter"), noaa.substr(noaa.find('?') + 1));
  EXPECT_EQ(upstream_.lastQuery("/erddap/griddap/noaacwBLENDEDsstDNDaily.json"),
            sst.substr(sst.find('?') + 1));
}

TEST(ErddapPath, OnlyDatasetIdsWithJson) {
  EXPECT_TRUE(isErddapDatasetPath("noaacwBLENDEDsstDNDaily.json"));
  EXPECT_TRUE(isErddapDatasetPath("jplMURSST41_v2.json"));
  for (const char* path : {"", ".json", "a.json.json", "a/b.json", "a.b.json", "a json.json"}) {
    EXPECT_FALSE(isErddapDatasetPath(path)) << path;
  }
}

}  // namespace
}  // namespace tarrowind::server
