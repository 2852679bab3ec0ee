#include "conditions/red_tide.hpp"

#include <gtest/gtest.h>

#include "conditions/canned_client.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::Json;
using testing::CannedClient;
using testing::testSettings;

const Instant kNow = *core::parseIso("2026-06-27T12:00:00Z");
const Instant kDayMs = core::kMsPerDay;

Json feature(const char* abundance, Json sample_date) {
  Json attributes = {{"Abundance", abundance}, {"County", "Synthetic"}};
  if (!sample_date.is_null()) attributes["SampleDate_t"] = std::move(sample_date);
  return {{"attributes", attributes}};
}

TEST(RedTideUrl, RouteOrFeatureLayer) {
  const std::string layer =
      "https://fwc.test/z6TmTIyYXEYhuNM0/arcgis/rest/services/HAB_Current_Web_Layer/"
      "FeatureServer/0/query?";
  struct Case {
    std::string service_base;
    std::optional<double> lat;
    std::optional<double> lon;
    std::string county;
    std::string expected;
  };
  const Case cases[] = {
      {"https://service.test", 27.34, -82.53, "Sarasota",
       "https://service.test/api/redtide?county=Sarasota&lat=27.34&lon=-82.53"},
      {"https://service.test", std::nullopt, std::nullopt, "St. Lucie",
       "https://service.test/api/redtide?county=St.%20Lucie"},
      {"", 27.34, -82.53, "Sarasota",
       layer + "where=1%3D1&outFields=Abundance%2CCounty%2CSampleDate_t&returnGeometry=false&f=json"
               "&geometry=-82.53%2C27.34&geometryType=esriGeometryPoint&inSR=4326&distance=40000"
               "&units=esriSRUnit_Meter"},
      {"", std::nullopt, std::nullopt, "Sarasota",
       layer + "where=County%3D'Sarasota'&outFields=Abundance%2CCounty%2CSampleDate_t"
               "&returnGeometry=false&f=json"},
      // A quote in the county is doubled so it cannot end the literal early.
      {"", std::nullopt, std::nullopt, "X' OR '1'='1",
       layer + "where=County%3D'X''%20OR%20''1''%3D''1'&outFields=Abundance%2CCounty%2CSampleDate_t"
               "&returnGeometry=false&f=json"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(redTideUrl(testSettings(c.service_base), c.county, c.lat, c.lon), c.expected);
  }
}

TEST(RedTide, AbundanceClasses) {
  struct Case {
    const char* text;
    const char* cls;
  };
  const Case cases[] = {
      {"not present/background (0-1,000)", "none"},
      {"", "none"},
      {"very low (>1,000-10,000)", "low"},
      {"LOW (>10,000-100,000)", "low"},
      {"medium (>100,000-1,000,000)", "medium"},
      {"high (>1,000,000)", "high"},
      {"pending", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(abundanceClass(c.text), c.cls) << c.text;
}

TEST(RedTide, HighestRecentClass) {
  struct Case {
    const char* name;
    Json features;
    const char* status;
  };
  const double now_ms = static_cast<double>(kNow);
  const Case cases[] = {
      {"background and low",
       {feature("not present/background (0-1,000)", now_ms - 2 * kDayMs),
        feature("low (>10,000-100,000)", now_ms - kDayMs)},
       "low"},
      {"an 11-day-old high is ignored",
       {feature("low (>10,000-100,000)", now_ms),
        feature("high (>1,000,000)", now_ms - 11 * kDayMs)},
       "low"},
      {"exactly ten days still counts", {feature("medium (x)", now_ms - 10 * kDayMs)}, "medium"},
      {"a sample dated two days ahead would never grow stale",
       {feature("low (x)", now_ms), feature("high (x)", now_ms + 2 * kDayMs)},
       "low"},
      {"a day ahead is a local date written as UTC",
       {feature("medium (x)", now_ms + kDayMs)},
       "medium"},
      {"undated and unreadable dates count",
       {feature("medium (x)", nullptr), feature("high (x)", "last week")},
       "high"},
      {"date texts are read", {feature("high (x)", "2026-06-10T00:00:00Z")}, "none"},
      {"no features", Json::array(), "none"},
      {"malformed features are background", {Json(7), Json::object(), {{"attributes", 3}}}, "none"},
  };
  for (const auto& c : cases) {
    const RedTideStatus status = parseRedTide({{"features", c.features}}, "Sarasota", kNow);
    EXPECT_EQ(status.status, c.status) << c.name;
    EXPECT_EQ(status.county, "Sarasota");
  }
}

TEST(RedTide, AnswerWithoutFeaturesIsAFailureNotAnAllClear) {
  for (const char* text : {R"({})", R"({"error":{"code":400,"message":"Invalid query"}})",
                           R"({"features":"none"})", R"([])"}) {
    EXPECT_THROW(parseRedTide(Json::parse(text), "Sarasota", kNow), std::runtime_error) << text;
  }
  CannedClient client;
  const core::Settings s = testSettings();
  EXPECT_THROW(fetchRedTide({client, s}, "Sarasota", std::nullopt, std::nullopt, kNow),
               std::runtime_error);
}

}  // namespace
}  // namespace tarrowind::conditions
