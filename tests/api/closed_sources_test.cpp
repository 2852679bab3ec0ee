// Every read with every live source closed (each pointed at a port on 127.0.0.1 where nothing
// listens): each read either says `sample` at its top level or holds no sampled value, and what is
// stored or handed on (the trip summary, the AI facts, the catch stamp) takes no sampled value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "api/router.hpp"

namespace tarrowind::api {
namespace {

// December, half a year from the samples' June day: a sampled value cannot pass for today's.
constexpr const char* kAt = "at=2026-12-15T16:00:00Z";

// Set before the process settings are first read; nothing listens on port 1.
const bool kClosed = [] {
  setenv("TARROWIND_SERVICE_BASE", "", 1);
  for (const char* name :
       {"TARROWIND_NOAA_BASE", "TARROWIND_OPEN_METEO_BASE", "TARROWIND_MARINE_BASE",
        "TARROWIND_USGS_BASE", "TARROWIND_ERDDAP_GRIDDAP_BASE", "TARROWIND_FWC_BASE",
        "TARROWIND_NWS_BASE", "TARROWIND_IEM_BASE"}) {
    setenv(name, "http://127.0.0.1:1", 1);
  }
  return true;
}();

core::Json readJson(const std::string& target) {
  const Response response = handle("GET", target + "&" + kAt);
  EXPECT_EQ(response.status, 200) << target << " " << response.body;
  return core::Json::parse(response.body);
}

TEST(ClosedSources, EveryShownReadSaysSample) {
  ASSERT_TRUE(kClosed);
  struct Case {
    const char* target;
    const char* part;  // a member that must be named as sampled
  };
  const Case cases[] = {
      {"/engine/read/dashboard?town=sarasota", "conditions"},
      {"/engine/read/dashboard?town=sarasota", "seas"},
      {"/engine/read/dashboard?town=sarasota", "run"},
      {"/engine/read/briefing?town=naples", "headline"},
      {"/engine/read/compare?town=sarasota", "seas"},
      {"/engine/read/paddle?town=sarasota", "spots"},
      {"/engine/read/spot?id=big-pass-south-jetty", "conditions"},
      {"/engine/read/find?town=sarasota&species=snook", "results"},
      {"/engine/read/freshwater?town=miami&species=peacock-bass", "airTempF"},
  };
  for (const auto& c : cases) {
    const core::Json read = readJson(c.target);
    EXPECT_EQ(read["sample"], true) << c.target;
    const core::Json& parts = read["sampledParts"];
    EXPECT_NE(std::find(parts.begin(), parts.end(), c.part), parts.end())
        << c.target << " " << c.part;
  }
}

TEST(ClosedSources, ReadsNameOnlyMembersThatHoldASampledValue) {
  // The forecast's sample has no days: the days hold nothing sampled and are not named.
  const core::Json forecast = readJson("/engine/read/forecast?town=sarasota");
  EXPECT_EQ(forecast["sample"], true);
  EXPECT_TRUE(forecast["daily"].empty());
  for (const auto& part : forecast["sampledParts"]) {
    EXPECT_FALSE(forecast[part.get<std::string>()].empty()) << part;
  }
  // The tides and currents come from the built-in tables, which beat a sample of another day.
  const core::Json tides = readJson("/engine/read/tides?town=sarasota");
  EXPECT_EQ(tides["sample"], false);
  EXPECT_FALSE(tides["currents"]["extrema"].empty());
  const core::Json planner = readJson("/engine/read/planner?town=venice&days=2");
  EXPECT_EQ(planner["sample"], false);
}

TEST(ClosedSources, WhatIsStoredOrHandedOnTakesNoSampledValue) {
  // The samples' water (80 to 88.5 F) and wind (SE 9 mph) never reach them.
  const core::Json trip = readJson("/engine/read/trip-summary?town=sarasota");
  EXPECT_EQ(trip["sample"], false);
  EXPECT_EQ(trip["conditions"].get<std::string>().rfind("75F water, steady barometer", 0), 0u)
      << trip["conditions"];

  const core::Json facts = readJson("/engine/read/ai-facts?town=sarasota");
  EXPECT_EQ(facts["water_temp_f"], 75);
  EXPECT_EQ(facts["wind"], "unknown");
  EXPECT_EQ(facts["barometer"], "steady");
  EXPECT_FALSE(facts.contains("sample"));  // the record goes to the model as it is

  const core::Json today = readJson("/engine/read/dashboard?town=sarasota");
  EXPECT_EQ(today["aiFacts"], facts);
  EXPECT_EQ(today["aiSignature"].get<std::string>().find("|75|"), 10u) << today["aiSignature"];

  const core::Json stamp = readJson("/engine/read/stamp?town=sarasota");
  EXPECT_FALSE(stamp.contains("stamp"));
  EXPECT_EQ(stamp["sample"], true);
}

}  // namespace
}  // namespace tarrowind::api
