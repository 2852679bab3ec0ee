// Loads the built-in town list (data/towns.json), validates every record, and answers lookups.
#include "catalogue/towns.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "catalogue/counties.hpp"
#include "core/json.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view towns_json();
}

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kCoastLabels = {{
    {"panhandle", "Panhandle"},
    {"big-bend", "Big Bend / Nature Coast"},
    {"tampa-bay", "Tampa Bay"},
    {"southwest", "Southwest"},
    {"keys", "Florida Keys"},
    {"atlantic", "Atlantic"},
}};

constexpr double kSpotNameRadiusMiles = 0.5;
constexpr double kOffTownRadiusMiles = 12.0;

schema::Rule townRule() {
  std::vector<std::string> counties;
  for (const County& county : allCounties()) counties.emplace_back(county.name);
  std::vector<std::string> coasts;
  for (const auto& [coast, label] : kCoastLabels) coasts.emplace_back(coast);
  return schema::objectOf({
      {"slug", {.kind = schema::Kind::Slug}},
      {"name", {.kind = schema::Kind::Text}},
      // Florida's extent, generously.
      {"lat", schema::numberIn(24.0, 31.5)},
      {"lon", schema::numberIn(-88.0, -79.5)},
      {"county", schema::oneOf(std::move(counties))},
      {"coast", schema::oneOf(std::move(coasts))},
      {"zone", schema::oneOf({"America/New_York", "America/Chicago"})},
      {"tideless", {.kind = schema::Kind::Boolean}, false},
      {"approximate", {.kind = schema::Kind::Boolean}, false},
  });
}

std::vector<Town> loadTowns() {
  const core::Json document = core::parseJson(embedded::towns_json(), "towns.json");
  const core::Json& records = document.at("towns");
  schema::requireValid(records, schema::arrayOf(townRule()), "towns.json");

  std::vector<Town> towns;
  std::set<std::string> slugs;
  for (const core::Json& record : records) {
    Town town{
        .slug = record.at("slug").get<std::string>(),
        .name = record.at("name").get<std::string>(),
        .lat = record.at("lat").get<double>(),
        .lon = record.at("lon").get<double>(),
        .county = record.at("county").get<std::string>(),
        .coast = record.at("coast").get<std::string>(),
        .zone = model::Zone(record.at("zone").get<std::string>()),
        .tideless = core::optionalMember<bool>(record, "tideless").value_or(false),
        .approximate = core::optionalMember<bool>(record, "approximate").value_or(false),
    };
    if (!slugs.insert(town.slug).second) {
      throw std::runtime_error("towns.json: duplicate slug \"" + town.slug + "\"");
    }
    towns.push_back(std::move(town));
  }
  if (!slugs.contains(std::string(kDefaultTownSlug))) {
    throw std::runtime_error("towns.json: the default town is missing");
  }
  return towns;
}

const Town* findTown(std::string_view slug) {
  for (const Town& town : allTowns()) {
    if (town.slug == slug) return &town;
  }
  return nullptr;
}

}  // namespace

std::span<const Town> allTowns() {
  static const std::vector<Town> towns = loadTowns();
  return towns;
}

const Town& townBySlug(std::string_view slug) {
  if (const Town* town = findTown(slug)) return *town;
  return *findTown(kDefaultTownSlug);
}

std::string_view nearestTown(double lat, double lon) {
  std::string_view best = kDefaultTownSlug;
  double best_distance = std::numeric_limits<double>::infinity();
  const double cos_lat = std::cos(core::degreesToRadians(lat));
  for (const Town& town : allTowns()) {
    const double d = std::hypot(lat - town.lat, (lon - town.lon) * cos_lat);
    if (d < best_distance) {
      best_distance = d;
      best = town.slug;
    }
  }
  return best;
}

model::Zone zoneAt(double lat, double lon) {
  const Town* holder = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const Town& town : allTowns()) {
    const double measure = core::townAreaMeasure(lat, lon, town.lat, town.lon);
    if (measure <= core::kTownAreaRadiusDegrees && measure < best) best = measure, holder = &town;
  }
  return holder != nullptr ? holder->zone : model::Zone::atLongitude(lon);
}

std::string_view countyAt(double lat, double lon) {
  return townBySlug(nearestTown(lat, lon)).county;
}

std::optional<std::string_view> coastLabel(std::string_view coast) {
  for (const auto& [key, label] : kCoastLabels) {
    if (key == coast) return label;
  }
  return std::nullopt;
}

PlaceName nameForPoint(double lat, double lon, std::span<const SpotLocation> spots) {
  const SpotLocation* nearest_spot = nullptr;
  double spot_miles = std::numeric_limits<double>::infinity();
  for (const SpotLocation& spot : spots) {
    const double miles = core::greatCircleMiles(lat, lon, spot.lat, spot.lon);
    if (miles < spot_miles) spot_miles = miles, nearest_spot = &spot;
  }
  if (nearest_spot != nullptr && spot_miles <= kSpotNameRadiusMiles) {
    return {std::string(nearest_spot->name), "spot", std::string(nearest_spot->id)};
  }

  const Town* nearest = nullptr;
  double town_miles = std::numeric_limits<double>::infinity();
  for (const Town& town : allTowns()) {
    const double miles = core::greatCircleMiles(lat, lon, town.lat, town.lon);
    if (miles < town_miles) town_miles = miles, nearest = &town;
  }
  if (nearest != nullptr && town_miles <= kOffTownRadiusMiles) {
    return {"Off " + nearest->name, "town", std::nullopt};
  }

  char coords[64];
  std::snprintf(coords, sizeof coords, "%.4f, %.4f", lat, lon);
  return {coords, "coords", std::nullopt};
}

void to_json(core::Json& out, const Town& town) {
  out = core::Json::object();
  out["slug"] = town.slug;
  out["name"] = town.name;
  out["lat"] = town.lat;
  out["lon"] = town.lon;
  out["county"] = town.county;
  out["coast"] = town.coast;
  out["zone"] = town.zone.name();
  if (town.tideless) out["tideless"] = true;
  if (town.approximate) out["approximate"] = true;
}

}  // namespace tarrowind::catalogue
