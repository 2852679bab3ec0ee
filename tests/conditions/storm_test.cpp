#include <gtest/gtest.h>

#include <cmath>

#include "conditions/canned_client.hpp"
#include "conditions/storm_alerts.hpp"
#include "conditions/storm_cells.hpp"
#include "conditions/storm_status.hpp"
#include "core/geo.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::Json;
using testing::CannedClient;
using testing::testSettings;

const Instant kNow = *core::parseIso("2026-06-27T17:06:00Z");
constexpr double kUserLat = 27.0;  // a synthetic position on the Gulf
constexpr double kUserLon = -82.8;

// The point `miles` from the user along `bearing_deg`, on the sphere the engine measures on.
std::pair<double, double> fromUser(double bearing_deg, double miles) {
  const double r = core::kEarthDiameterMiles / 2;
  const double d = miles / r;
  const double b = core::degreesToRadians(bearing_deg);
  const double p1 = core::degreesToRadians(kUserLat);
  const double l1 = core::degreesToRadians(kUserLon);
  const double p2 =
      std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
  const double l2 = l1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(p1),
                                    std::cos(d) - std::sin(p1) * std::sin(p2));
  return {core::radiansToDegrees(p2), core::radiansToDegrees(l2)};
}

struct CellSetup {
  double bearing_from_user = 270;
  double miles = 20;
  double from_deg = 270;
  double speed_kt = 20;
  double max_dbz = 56;
  bool rotation = false;
  Instant valid = kNow;
};

StormCell cellAt(const CellSetup& setup) {
  const auto [lat, lon] = fromUser(setup.bearing_from_user, setup.miles);
  return {lat,
          lon,
          setup.from_deg,
          setup.speed_kt,
          setup.max_dbz,
          setup.rotation,
          core::isoText(setup.valid)};
}

TEST(CellThreats, TrackProjection) {
  struct Case {
    const char* name;
    CellSetup cell;
    std::optional<double> eta_min;
  };
  const Instant minute = core::kMsPerMinute;
  const Case cases[] = {
      {"5 miles away is on the user whatever its motion", {.miles = 5, .from_deg = 90}, 0.0},
      {"on the user even when stationary", {.miles = 5, .speed_kt = 0}, 0.0},
      {"20 miles west moving east at 20 kt", {}, 14 / (20 * 1.15078) * 60},
      {"the same moving north passes wide", {.from_deg = 180}, std::nullopt},
      {"moving away", {.from_deg = 90}, std::nullopt},
      {"too slow", {.speed_kt = 1.5}, std::nullopt},
      {"45 dBZ without rotation", {.max_dbz = 45}, std::nullopt},
      {"45 dBZ with rotation", {.max_dbz = 45, .rotation = true}, 14 / (20 * 1.15078) * 60},
      {"31 minutes old", {.valid = kNow - 31 * minute}, std::nullopt},
      {"30 minutes old", {.valid = kNow - 30 * minute}, 14 / (20 * 1.15078) * 60},
      {"stamped an hour ahead", {.valid = kNow + 60 * minute}, 14 / (20 * 1.15078) * 60},
      {"stamped past an hour ahead never grows stale", {.valid = kNow + 61 * minute}, std::nullopt},
      {"beyond 60 miles", {.miles = 61, .speed_kt = 60}, std::nullopt},
      {"arriving after 90 minutes", {.miles = 50}, std::nullopt},
      // Tracks aimed off the user: 20 sin a miles to the side, 20 cos a along.
      {"passing 5 miles wide still arrives",
       {.from_deg = 270 - 14.4775},
       (20 * std::cos(core::degreesToRadians(14.4775)) - 6) / (20 * 1.15078) * 60},
      {"passing 7 miles wide", {.from_deg = 270 - 20.487}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto threats = cellThreats(kUserLat, kUserLon, {cellAt(c.cell)}, kNow);
    if (!c.eta_min) {
      EXPECT_TRUE(threats.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(threats.size(), 1u) << c.name;
    EXPECT_NEAR(threats[0].eta_min, *c.eta_min, 0.05) << c.name;
    EXPECT_NEAR(threats[0].distance_mi, c.cell.miles, 1e-6) << c.name;
    EXPECT_NEAR(threats[0].speed_mph, std::max(0.0, c.cell.speed_kt) * 1.15078, 1e-9) << c.name;
  }
}

TEST(CellThreats, SortedByEtaThenDistanceWithBearings) {
  const std::vector<StormCell> cells = {
      cellAt({.bearing_from_user = 270, .miles = 20}),                   // ETA ~36.5
      cellAt({.bearing_from_user = 0, .miles = 4, .from_deg = 0}),       // on the user
      cellAt({.bearing_from_user = 90, .miles = 3, .from_deg = 90}),     // on the user, nearer
      cellAt({.bearing_from_user = 180, .miles = 12, .from_deg = 180}),  // ETA ~15.6
  };
  const auto threats = cellThreats(kUserLat, kUserLon, cells, kNow);
  ASSERT_EQ(threats.size(), 4u);
  EXPECT_NEAR(threats[0].bearing_deg, 90, 0.01);
  EXPECT_NEAR(threats[1].bearing_deg, 0, 0.01);
  EXPECT_NEAR(threats[2].bearing_deg, 180, 0.01);
  EXPECT_NEAR(threats[3].bearing_deg, 270, 0.01);
  EXPECT_NEAR(threats[2].eta_min, 6 / (20 * 1.15078) * 60, 0.05);
}

TEST(ParseCells, SkipsMalformedFeaturesAndReadsRotation) {
  const auto feature = [](Json coordinates, Json properties) {
    return Json{{"type", "Feature"},
                {"geometry", {{"type", "Point"}, {"coordinates", std::move(coordinates)}}},
                {"properties", std::move(properties)}};
  };
  const Json good = {
      {"drct", 315}, {"sknt", 20}, {"max_dbz", 56}, {"valid", "2026-06-27T17:06:00Z"}};
  const auto with = [&](const char* key, Json value) {
    Json p = good;
    if (value.is_discarded()) {
      p.erase(key);
    } else {
      p[key] = std::move(value);
    }
    return p;
  };
  const Json features = {
      feature({-82.5, 27.1}, good),
      feature({-82.5}, good),
      feature(nullptr, good),
      feature({"-82.5", 27.1}, good),
      feature({-82.5, 27.1}, with("drct", nullptr)),
      feature({-82.5, 27.1}, with("sknt", "20")),
      feature({-82.5, 27.1}, with("max_dbz", Json(Json::value_t::discarded))),
      feature({-82.5, 27.1}, with("valid", "")),
      feature({-82.5, 27.1}, with("valid", 1782579960000)),
      // Finite but impossible values are no readings either.
      feature({-82.5, 27.1}, with("sknt", 1.7e308)),
      feature({-82.5, 27.1}, with("sknt", -3)),
      feature({-82.5, 27.1}, with("drct", 361)),
      feature({-82.5, 27.1}, with("max_dbz", 1e6)),
      feature({-82.5, 95.0}, good),
      feature({-200.0, 27.1}, good),
      Json(5),
      feature({-82.4, 27.2, 0}, with("tvs", "TVS")),
      feature({-82.4, 27.2}, with("meso", "none")),
      feature({-82.4, 27.2}, with("meso", "2")),
  };
  const auto cells = parseCells({{"type", "FeatureCollection"}, {"features", features}});
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].lat, 27.1);
  EXPECT_EQ(cells[0].lon, -82.5);
  EXPECT_EQ(cells[0].from_deg, 315);
  EXPECT_FALSE(cells[0].rotation);
  EXPECT_TRUE(cells[1].rotation);
  EXPECT_FALSE(cells[2].rotation);
  EXPECT_TRUE(cells[3].rotation);

  for (const char* text : {R"({})", R"({"features":{}})", R"([])", R"("x")"}) {
    EXPECT_TRUE(parseCells(Json::parse(text)).empty()) << text;
  }
}

TEST(StormCells, DirectTableOrServiceRoute) {
  EXPECT_EQ(stormCellsUrl(testSettings(), 27.34, -82.56),
            "https://iem.test/geojson/nexrad_attr.geojson");
  EXPECT_EQ(stormCellsUrl(testSettings("https://service.test"), 27.34, -82.56),
            "https://service.test/api/nexrad?lat=27.3&lon=-82.6");

  CannedClient client;
  const core::Settings s = testSettings();
  const StormCell cell = cellAt({.miles = 5});
  client.answer(stormCellsUrl(s, kUserLat, kUserLon),
                {{"features",
                  {{{"geometry", {{"coordinates", {cell.lon, cell.lat}}}},
                    {"properties",
                     {{"drct", 270}, {"sknt", 20}, {"max_dbz", 56}, {"valid", cell.valid}}}}}}});
  const auto threats = fetchStormCells({client, s}, kUserLat, kUserLon, kNow);
  ASSERT_EQ(threats.size(), 1u);
  EXPECT_EQ(threats[0].eta_min, 0);
}

TEST(Alerts, ReadsFeatures) {
  EXPECT_EQ(alertsUrl(testSettings(), "FL"), "https://nws.test/alerts/active?area=FL");
  const auto alerts = parseAlerts(Json::parse(R"({"features":[
    {"properties":{"event":"Severe Thunderstorm Warning","severity":"Severe",
      "areaDesc":"Sarasota; Manatee ;; ","headline":"Severe Thunderstorm Warning issued",
      "expires":"2026-06-27T13:30:00-04:00"}},
    {"properties":{"event":"Rip Current Statement","severity":"Moderate","headline":""}},
    {"properties":{"severity":"Extreme"}},
    {"properties":{"event":"","severity":"Minor"}},
    {"properties":{"event":"Special Marine Warning","severity":"Unknown","expires":null}},
    {}
  ]})"));
  ASSERT_EQ(alerts.size(), 6u);
  EXPECT_EQ(alerts[0].severity, "warning");
  EXPECT_EQ(alerts[0].areas, (std::vector<std::string>{"Sarasota", "Manatee"}));
  EXPECT_EQ(alerts[0].expires, "2026-06-27T13:30:00-04:00");
  EXPECT_EQ(alerts[1].severity, "watch");
  EXPECT_EQ(alerts[1].headline, "Rip Current Statement");
  EXPECT_TRUE(alerts[1].areas.empty());
  EXPECT_EQ(alerts[2].severity, "critical");
  EXPECT_EQ(alerts[2].event, "Unknown");
  EXPECT_EQ(alerts[2].headline, "Weather alert");
  EXPECT_EQ(alerts[3].severity, "advisory");
  EXPECT_EQ(alerts[4].severity, "advisory");
  EXPECT_FALSE(alerts[4].expires);
  EXPECT_EQ(alerts[5].event, "Unknown");
}

TEST(Alerts, MalformedAnswersFail) {
  for (const char* text : {R"({})", R"({"features":{}})", R"({"title":"Bad Request"})"}) {
    EXPECT_THROW(parseAlerts(Json::parse(text)), std::runtime_error) << text;
  }
  EXPECT_THROW(
      parseAlerts(Json::parse(R"({"features":[{"properties":{"event":"X","expires":"soon"}}]})")),
      core::schema::SchemaError);
}

StormAlert warning(const char* event, std::vector<std::string> areas,
                   std::optional<std::string> expires = std::nullopt,
                   const char* severity = "warning") {
  return {event, severity, std::move(areas), event, std::move(expires)};
}

TEST(StormStatus, WarningsForTheCounty) {
  const StormAlert severe = warning("Severe Thunderstorm Warning", {"Sarasota", "Manatee"});
  const StormAlert tornado_elsewhere = warning("Tornado Warning", {"Lee"});
  struct Case {
    const char* name;
    std::vector<StormAlert> alerts;
    std::optional<std::string> county;
    std::vector<std::string> warnings;
    const char* recommendation;
  };
  const Case cases[] = {
      {"severe warning naming the county",
       {severe, tornado_elsewhere},
       "sarasota",
       {"Severe Thunderstorm Warning"},
       "Severe thunderstorm warning in effect. Leave the water now."},
      {"tornado warning for another county",
       {tornado_elsewhere},
       "Sarasota",
       {},
       "No active storm threats."},
      {"no county: every warning counts",
       {severe, tornado_elsewhere},
       std::nullopt,
       {"Severe Thunderstorm Warning", "Tornado Warning"},
       "Tornado warning in effect. Get off the water and seek sturdy shelter now."},
      {"expired warning",
       {warning("Tornado Warning", {"Sarasota"}, "2026-06-27T13:05:00-04:00")},
       "Sarasota",
       {},
       "No active storm threats."},
      {"not yet expired",
       {warning("Tornado Warning", {"Sarasota"}, "2026-06-27T13:07:00-04:00")},
       "Sarasota",
       {"Tornado Warning"},
       "Tornado warning in effect. Get off the water and seek sturdy shelter now."},
      {"critical counts, watch does not",
       {warning("Hurricane Warning", {"Sarasota"}, std::nullopt, "critical"),
        warning("Tornado Watch", {"Sarasota"}, std::nullopt, "watch")},
       "Sarasota",
       {"Hurricane Warning"},
       "Severe thunderstorm warning in effect. Leave the water now."},
  };
  for (const auto& c : cases) {
    const StormStatus status =
        stormStatus({.nwsAlerts = c.alerts, .county = c.county, .now = kNow});
    EXPECT_EQ(status.nws_warnings, c.warnings) << c.name;
    EXPECT_EQ(status.recommendation, c.recommendation) << c.name;
    EXPECT_EQ(status.active, !c.warnings.empty()) << c.name;
    EXPECT_EQ(status.strikes_10mi_5min, 0);
  }
}

TEST(StormStatus, NearestCellWording) {
  struct Case {
    std::vector<CellThreat> cells;
    const char* recommendation;
  };
  const Case cases[] = {
      {{{5.2, 268, 23, 0}}, "Storm cell 5 mi W, within lightning range now. Head in."},
      {{{9.5, 11.25, 23, 2}}, "Storm cell 10 mi NNE, within lightning range now. Head in."},
      {{{14.5, 200, 23, 19.5}, {9, 350, 23, 12.4}},
       "Storm cell 9 mi N, reaching you in about 12 min. Head in."},
      {{{20, 270, 23, 36.5}}, "No active storm threats."},
  };
  for (const auto& c : cases) {
    const StormStatus status = stormStatus({.now = kNow, .cells = c.cells});
    EXPECT_EQ(status.recommendation, c.recommendation);
    EXPECT_EQ(status.active, status.nearest_cell.has_value());
  }
  // A warning outranks a cell in the wording but the cell is still reported.
  const StormStatus both = stormStatus({.nwsAlerts = {warning("Severe Thunderstorm Warning", {})},
                                        .now = kNow,
                                        .cells = std::vector<CellThreat>{{3, 90, 20, 0}}});
  EXPECT_TRUE(both.nearest_cell);
  EXPECT_EQ(both.recommendation, "Severe thunderstorm warning in effect. Leave the water now.");
}

TEST(StormStatus, SixteenPointCompass) {
  struct Case {
    double degrees;
    const char* point;
  };
  const Case cases[] = {{0, "N"},       {11.24, "N"},    {11.25, "NNE"}, {180, "S"},
                        {247.5, "WSW"}, {348.74, "NNW"}, {348.75, "N"},  {359.9, "N"},
                        {-90, "W"},     {720, "N"},      {1e300, "N"}};
  for (const auto& c : cases) EXPECT_EQ(compassPoint16(c.degrees), c.point) << c.degrees;
}

}  // namespace
}  // namespace tarrowind::conditions
