#include "api/read_routes.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "api/router.hpp"

namespace tarrowind::api {
namespace {

// Every live source points at a closed local port before the process settings are first read,
// so the reads answer from the built-in samples and nothing leaves the machine.
const bool kOffline = [] {
  for (const char* name :
       {"TARROWIND_SERVICE_BASE", "TARROWIND_NOAA_BASE", "TARROWIND_OPEN_METEO_BASE",
        "TARROWIND_MARINE_BASE", "TARROWIND_USGS_BASE", "TARROWIND_ERDDAP_GRIDDAP_BASE",
        "TARROWIND_FWC_BASE", "TARROWIND_NWS_BASE", "TARROWIND_IEM_BASE"}) {
    setenv(name, std::string_view(name) == "TARROWIND_SERVICE_BASE" ? "" : "http://127.0.0.1:1", 1);
  }
  return true;
}();

constexpr const char* kAt = "at=2026-06-27T16:00:00Z";

TEST(ReadRoutes, EachReadAnswersItsMembers) {
  ASSERT_TRUE(kOffline);
  struct Case {
    std::string target;
    std::vector<const char*> members;
  };
  const Case cases[] = {
      {"/engine/read/dashboard?town=sarasota&",
       {"current", "conditions", "briefing", "tideCurve", "tides", "windows", "windowsAhead"}},
      {"/engine/read/briefing?", {"spot_id", "headline", "conditions_summary", "top_targets"}},
      {"/engine/read/trip-summary?town=venice&", {"at", "topSpots", "bestWindows"}},
      {"/engine/read/ai-facts?", {"headline", "conditions", "water_temp_f", "tide"}},
      {"/engine/read/tides?town=naples&date=2026-06-28&", {"week", "day", "currents"}},
      {"/engine/read/compare?limit=3&", {"topSpots"}},
      {"/engine/read/regulations?town=fort-myers&", {"rules"}},
      {"/engine/read/forecast?town=sarasota&",
       {"daily", "timeline", "windows", "currentTurnsByDate"}},
      {"/engine/read/planner?days=2&", {"best", "byDay", "days"}},
      {"/engine/read/freshwater?species=peacock-bass&", {"ref", "report", "tomorrow", "waters"}},
      {"/engine/read/spot?", {"location", "tides", "windows", "lures", "marks"}},
      {"/engine/read/find?species=snook&", {"results", "scored", "lures", "colorAdvice"}},
  };
  for (const Case& c : cases) {
    const Response response = handle("GET", c.target + kAt);
    ASSERT_EQ(response.status, 200) << c.target << " " << response.body;
    const core::Json body = core::Json::parse(response.body);
    for (const char* member : c.members) EXPECT_TRUE(body.contains(member)) << c.target << member;
  }
  const Response kayak = handle("GET", std::string("/engine/read/paddle?") + kAt);
  ASSERT_EQ(kayak.status, 200) << kayak.body;
  EXPECT_TRUE(core::Json::parse(kayak.body)["spots"].is_array());
}

// Offline every source answers with its sample, so no live stamp is made for now; a fish logged
// three hours earlier gets the past-time stamp from the tide tables.
TEST(ReadRoutes, StampIsLeftOutWhileSamplesStandIn) {
  ASSERT_TRUE(kOffline);
  const Response now = handle("GET", std::string("/engine/read/stamp?") + kAt);
  ASSERT_EQ(now.status, 200) << now.body;
  EXPECT_FALSE(core::Json::parse(now.body).contains("stamp"));
  const Response earlier =
      handle("GET", std::string("/engine/read/stamp?logged=2026-06-27T13:00:00Z&") + kAt);
  ASSERT_EQ(earlier.status, 200) << earlier.body;
  EXPECT_TRUE(core::Json::parse(earlier.body)["stamp"].contains("tide_phase"));
}

TEST(ReadRoutes, BadParametersAreNamed) {
  struct Case {
    const char* target;
    const char* parameter;
  };
  const Case cases[] = {
      {"/engine/read/freshwater", "species"},
      {"/engine/read/freshwater?species=snook", "species"},
      {"/engine/read/find?mode=biggest", "mode"},
      {"/engine/read/planner?days=0", "days"},
      {"/engine/read/stamp?logged=yesterday", "logged"},
      {"/engine/read/tides?date=28-06-2026", "date"},
      // Outside the accepted years, 1900 to 2099.
      {"/engine/read/tides?town=sarasota&date=9999-12-31", "date"},
      {"/engine/read/tides?date=2100-01-01", "date"},
      {"/engine/read/tides?date=1899-12-31", "date"},
      {"/engine/read/tides?date=10000-01-01", "date"},
      {"/engine/read/tides?at=9999-12-31T00:00:00Z", "at"},
      {"/engine/read/dashboard?at=2100-01-01T00:00:00Z", "at"},
      {"/engine/read/planner?at=1899-12-31T23:59:59.999Z", "at"},
      {"/engine/read/stamp?logged=2100-01-01T00:00:00Z", "logged"},
      {"/engine/read/compare?limit=0", "limit"},
      {"/engine/read/find?personal=%%%", "personal"},
      {"/engine/read/find?personal=e30", "personal"},  // {} has no dimensions
      {"/engine/read/find?bias=eyJhIjotMX0", "bias"},  // {"a":-1}
  };
  for (const Case& c : cases) {
    const Response response = handle("GET", c.target);
    EXPECT_EQ(response.status, 400) << c.target;
    EXPECT_EQ(core::Json::parse(response.body).value("parameter", ""), c.parameter) << c.target;
  }
}

TEST(ReadRoutes, TidesAnswerAtBothEdgesOfTheAcceptedYears) {
  for (const char* target : {"/engine/read/tides?date=2099-12-31&at=2099-12-31T23:59:59.999Z",
                             "/engine/read/tides?date=1900-01-01&at=1900-01-01T00:00:00Z"}) {
    const Response response = handle("GET", target);
    ASSERT_EQ(response.status, 200) << target << " " << response.body;
    EXPECT_TRUE(core::Json::parse(response.body).contains("day")) << target;
  }
}

std::string base64Url(const std::string& text) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (unsigned char c : text) {
    bits = (bits << 8) | c;
    held += 8;
    while (held >= 6) out.push_back(kDigits[(bits >> (held -= 6)) & 63]);
  }
  if (held > 0) out.push_back(kDigits[(bits << (6 - held)) & 63]);
  return out;
}

core::Json readJson(const std::string& target) {
  const Response response = handle("GET", target + "&" + kAt);
  EXPECT_EQ(response.status, 200) << target << " " << response.body;
  return core::Json::parse(response.body);
}

// The angler's model and weights come back from the analytics route as parameters and move the
// rankings: a model that says every tide catches at 0.6 of the angler's average lowers every spot.
TEST(ReadRoutes, PersonalModelAndBiasMoveTheRankings) {
  ASSERT_TRUE(kOffline);
  core::Json rows = core::Json::array();
  for (const char* phase : {"incoming", "outgoing", "high-slack", "low-slack"}) {
    rows.push_back({{"value", phase}, {"multiplier", 0.6}, {"hours", 40}});
  }
  const core::Json model = {{"dimensions", {{"tide_phase", rows}}}, {"totalHours", 160}};
  int plainTotal = 0;
  int tunedTotal = 0;
  const auto plainSpots = readJson("/engine/read/compare?limit=5")["topSpots"];
  for (const auto& spot : plainSpots) plainTotal += spot["score"].get<int>();
  const auto tuned =
      readJson("/engine/read/compare?limit=5&personal=" + base64Url(model.dump()))["topSpots"];
  for (const auto& spot : tuned) tunedTotal += spot["score"].get<int>();
  ASSERT_FALSE(tuned.empty());
  EXPECT_LT(tunedTotal, plainTotal);

  const auto plain = readJson("/engine/read/find?species=snook")["read"]["features"];
  ASSERT_GE(plain.size(), 2u);
  const std::string weakest = plain.back()["id"];
  const core::Json bias = {{weakest, 50.0}};
  const auto biased = readJson("/engine/read/find?species=snook&bias=" +
                               base64Url(bias.dump()))["read"]["features"];
  EXPECT_EQ(biased.front()["score"], 5);
  EXPECT_LT(plain.back()["score"].get<int>(), 5);
  bool found = false;
  for (const auto& feature : biased) {
    if (feature["id"] == weakest) found = feature["score"] == 5;
  }
  EXPECT_TRUE(found) << weakest;
}

}  // namespace
}  // namespace tarrowind::api
