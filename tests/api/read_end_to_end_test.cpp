// The screen reads end to end: through the router, the process's live client and libcurl to a real
// HTTP server on 127.0.0.1 that answers every source with its sample document, with `at` pinned.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "api/router.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/towns.hpp"
#include "conditions/sample_documents.hpp"
#include "core/settings.hpp"

namespace tarrowind::api {
namespace {

constexpr const char* kAt = "at=2026-06-27T16:00:00Z";

// Every source of the engine at one local address; answers are the sample documents for the
// request's address, 404 when none matches, and 500 for the weather forecast or the sea state while
// it is failing.
class SourcesUpstream {
 public:
  SourcesUpstream() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    base_ = "http://127.0.0.1:" + std::to_string(port_);
    core::Settings settings;
    for (auto field : {&core::Settings::noaa_base, &core::Settings::open_meteo_base,
                       &core::Settings::marine_base, &core::Settings::usgs_base,
                       &core::Settings::erddap_griddap_base, &core::Settings::fwc_base,
                       &core::Settings::nws_base, &core::Settings::iem_base}) {
      settings.*field = base_;
    }
    samples_ = std::make_unique<conditions::FixtureClient>(settings);
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      ++requests_;
      const std::string url = base_ + request.target;
      if ((failForecast && request.path.ends_with("/v1/forecast")) ||
          (failSeas && request.target.find("current=wave_height") != std::string::npos)) {
        response.status = 500;
        return;
      }
      if (const core::Json* sample = samples_->sampleFor(url)) {
        response.set_content(sample->dump(), "application/json");
      } else {
        response.status = 404;
      }
    });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~SourcesUpstream() {
    server_.stop();
    thread_.join();
  }

  const std::string& base() const { return base_; }
  int requests() const { return requests_; }
  std::atomic<bool> failForecast = false;
  std::atomic<bool> failSeas = false;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string base_;
  std::unique_ptr<conditions::FixtureClient> samples_;
  std::atomic<int> requests_ = 0;
};

// Started, and every source pointed at it, before the process settings are first read.
SourcesUpstream& upstream() {
  static SourcesUpstream* server = [] {
    auto* started = new SourcesUpstream();
    setenv("TARROWIND_SERVICE_BASE", "", 1);
    for (const char* name :
         {"TARROWIND_NOAA_BASE", "TARROWIND_OPEN_METEO_BASE", "TARROWIND_MARINE_BASE",
          "TARROWIND_USGS_BASE", "TARROWIND_ERDDAP_GRIDDAP_BASE", "TARROWIND_FWC_BASE",
          "TARROWIND_NWS_BASE", "TARROWIND_IEM_BASE"}) {
      setenv(name, started->base().c_str(), 1);
    }
    return started;
  }();
  return *server;
}
const bool kStarted = (upstream(), true);

core::Json readJson(const std::string& target) {
  const Response response = handle("GET", target + "&" + kAt);
  EXPECT_EQ(response.status, 200) << target << " " << response.body;
  return core::Json::parse(response.body);
}

TEST(ReadEndToEnd, TodayForSarasotaHasEveryMember) {
  ASSERT_TRUE(kStarted);
  const core::Json today = readJson("/engine/read/dashboard?town=sarasota");
  for (const char* member : {"current",    "flowLane",     "speciesWindows",
                             "forage",     "conditions",   "briefing",
                             "tideCurve",  "tides",        "bite",
                             "windows",    "windowsAhead", "observed",
                             "rivers",     "gatorToday",   "gatorTomorrow",
                             "topSpots",   "aiFacts",      "seas",
                             "waterTrend", "aiSignature",  "sun",
                             "rangeClass", "run",          "spawning",
                             "tideStation"}) {
    EXPECT_TRUE(today.contains(member)) << member;
  }
  EXPECT_GT(upstream().requests(), 0);
  EXPECT_TRUE(today["current"].contains("station"));
}

TEST(ReadEndToEnd, ATownWithoutACurrentStationReadsNoCurrent) {
  const catalogue::Town* without = nullptr;
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (!catalogue::nearestCurrentStation(town.lat, town.lon)) {
      without = &town;
      break;
    }
  }
  ASSERT_NE(without, nullptr);
  const core::Json today = readJson("/engine/read/dashboard?town=" + without->slug);
  EXPECT_EQ(today["current"], core::Json::parse(R"({"extrema": []})")) << without->slug;
  EXPECT_TRUE(today["speciesWindows"].empty()) << without->slug;
}

TEST(ReadEndToEnd, AFailingForecastEmptiesTheForecastButNotToday) {
  upstream().failForecast = true;
  const core::Json forecast = readJson("/engine/read/forecast?town=naples");
  const core::Json today = readJson("/engine/read/dashboard?town=naples");
  upstream().failForecast = false;
  EXPECT_TRUE(forecast["daily"].empty());
  EXPECT_TRUE(forecast["timeline"].empty());
  EXPECT_TRUE(today.contains("conditions") && today.contains("windows"));
}

TEST(ReadEndToEnd, WithOneSourceFailingExactlyItsPartsAreMarkedSample) {
  const core::Json live = readJson("/engine/read/dashboard?town=venice");
  EXPECT_EQ(live["sample"], false);
  EXPECT_EQ(live["sampledParts"], core::Json::array());
  EXPECT_EQ(live["conditions"]["sample"], false);

  upstream().failSeas = true;
  const core::Json today = readJson("/engine/read/dashboard?town=englewood");
  const core::Json compare = readJson("/engine/read/compare?town=englewood");
  upstream().failSeas = false;
  EXPECT_EQ(today["sample"], true);
  EXPECT_EQ(today["sampledParts"], core::Json::parse(R"(["run", "seas", "verdict"])"));
  EXPECT_EQ(today["conditions"]["sample"], false);
  EXPECT_EQ(compare["sampledParts"], core::Json::parse(R"(["seas"])"));
}

TEST(ReadEndToEnd, ThePlannerAsksNoLiveSource) {
  const int before = upstream().requests();
  const core::Json week = readJson("/engine/read/planner?town=venice&days=7");
  EXPECT_EQ(week["byDay"].size(), 7u);
  EXPECT_EQ(upstream().requests(), before);
}

}  // namespace
}  // namespace tarrowind::api
