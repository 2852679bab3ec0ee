// Storm-cell requests, the reading of the attribute table and the track projection.
#include "conditions/storm_cells.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "conditions/answer_values.hpp"
#include "conditions/live_client.hpp"
#include "conditions/query_text.hpp"
#include "conditions/reading_bounds.hpp"
#include "core/geo.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;

constexpr core::Instant kStaleAfterMs = 30 * core::kMsPerMinute;
constexpr double kStrongDbz = 50;
constexpr double kOnUserMiles = 6;  // lightning range
constexpr double kSlowestMph = 2;
constexpr double kMaxEtaMin = 90;
constexpr double kMphPerKnot = 1.15078;

// A TVS or mesocyclone entry counts unless it is empty or says "NONE".
bool signature(const Json& properties, std::string_view key) {
  const Json* value = memberOf(properties, key);
  if (value == nullptr) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0;
  if (!value->is_string()) return false;
  std::string text = value->get<std::string>();
  if (text.empty()) return false;
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text != "NONE";
}

std::optional<StormCell> cellOf(const Json& feature) {
  const Json* geometry = memberOf(feature, "geometry");
  const Json* coordinates = geometry != nullptr ? listMember(*geometry, "coordinates") : nullptr;
  const Json* properties = memberOf(feature, "properties");
  if (coordinates == nullptr || coordinates->size() < 2 || properties == nullptr) {
    return std::nullopt;
  }
  const auto lon = within(numberAt(coordinates, 0), kLongitude);
  const auto lat = within(numberAt(coordinates, 1), kLatitude);
  const auto drct = within(numberMember(*properties, "drct"), kDegrees);
  const auto sknt = within(numberMember(*properties, "sknt"), kCellSpeedKt);
  const auto dbz = within(numberMember(*properties, "max_dbz"), kReflectivityDbz);
  const auto valid = textMember(*properties, "valid");
  if (!lon || !lat || !drct || !sknt || !dbz || !valid || valid->empty()) return std::nullopt;
  return StormCell{*lat,  *lon, *drct,
                   *sknt, *dbz, signature(*properties, "tvs") || signature(*properties, "meso"),
                   *valid};
}

// Degrees into -180..180.
double wrapSigned(double degrees) {
  double wrapped = std::fmod(degrees + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

std::optional<CellThreat> threatOf(double lat, double lon, const StormCell& cell,
                                   core::Instant now) {
  const auto valid = core::parseIso(cell.valid);
  // A cell stamped after now would never grow stale.
  if (!valid || *valid < now - kStaleAfterMs || !notAfter(*valid, now)) return std::nullopt;
  if (cell.max_dbz < kStrongDbz && !cell.rotation) return std::nullopt;
  const double d = core::greatCircleMiles(lat, lon, cell.lat, cell.lon);
  if (!(d <= kStormReachMiles)) return std::nullopt;

  CellThreat threat;
  threat.distance_mi = d;
  threat.bearing_deg = initialBearingDeg(lat, lon, cell.lat, cell.lon);
  threat.speed_mph = kMphPerKnot * std::max(0.0, cell.speed_kt);
  if (d <= kOnUserMiles) {
    threat.eta_min = 0;
    return threat;
  }
  if (threat.speed_mph < kSlowestMph) return std::nullopt;
  const double heading = std::fmod(std::fmod(cell.from_deg + 180.0, 360.0) + 360.0, 360.0);
  const double a =
      core::degreesToRadians(wrapSigned(initialBearingDeg(cell.lat, cell.lon, lat, lon) - heading));
  const double along = d * std::cos(a);
  const double cross = std::fabs(d * std::sin(a));
  if (along <= 0 || cross > kOnUserMiles) return std::nullopt;
  threat.eta_min = std::max(0.0, along - kOnUserMiles) / threat.speed_mph * 60;
  if (threat.eta_min > kMaxEtaMin) return std::nullopt;
  return threat;
}

}  // namespace

std::string stormCellsUrl(const core::Settings& settings, double lat, double lon) {
  if (settings.service_base.empty()) return settings.iem_base + "/geojson/nexrad_attr.geojson";
  QueryText query;
  query.add("lat", fixedDecimals(lat, 1)).add("lon", fixedDecimals(lon, 1));
  return serviceRoute(settings, std::string(kNexradRoute)) + query.text();
}

double initialBearingDeg(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = core::degreesToRadians(lat1);
  const double p2 = core::degreesToRadians(lat2);
  const double dl = core::degreesToRadians(lon2 - lon1);
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  const double degrees = std::fmod(core::radiansToDegrees(std::atan2(y, x)) + 360.0, 360.0);
  return degrees >= 360.0 ? 0.0 : degrees;
}

std::vector<StormCell> parseCells(const Json& document) {
  std::vector<StormCell> cells;
  const Json* features = listMember(document, "features");
  if (features == nullptr) return cells;
  for (const Json& feature : *features) {
    if (auto cell = cellOf(feature)) cells.push_back(std::move(*cell));
  }
  return cells;
}

std::vector<CellThreat> cellThreats(double lat, double lon, const std::vector<StormCell>& cells,
                                    core::Instant now) {
  std::vector<CellThreat> threats;
  for (const StormCell& cell : cells) {
    if (auto threat = threatOf(lat, lon, cell, now)) threats.push_back(*threat);
  }
  std::stable_sort(threats.begin(), threats.end(), [](const auto& a, const auto& b) {
    if (a.eta_min != b.eta_min) return a.eta_min < b.eta_min;
    return a.distance_mi < b.distance_mi;
  });
  return threats;
}

std::vector<CellThreat> fetchStormCells(const SourceAccess& access, double lat, double lon,
                                        core::Instant now) {
  const Json document = access.client.getJson(stormCellsUrl(access.settings, lat, lon));
  return cellThreats(lat, lon, parseCells(document), now);
}

void to_json(Json& out, const StormCell& cell) {
  out = {{"lat", cell.lat},           {"lon", cell.lon},         {"from_deg", cell.from_deg},
         {"speed_kt", cell.speed_kt}, {"max_dbz", cell.max_dbz}, {"rotation", cell.rotation},
         {"valid", cell.valid}};
}

}  // namespace tarrowind::conditions
