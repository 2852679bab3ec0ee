// Reads the speed-zone document and tests positions against its polygons. The document is a map
// layer, not a table of catalogue records: anything unreadable in it means fewer zones, never a
// failed load.
#include "catalogue/speed_zones.hpp"

#include <array>
#include <utility>

#include "core/json.hpp"

namespace tarrowind::embedded {
std::string_view manatee_zones_geojson();
}

namespace tarrowind::catalogue {
namespace {

using core::Json;

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLabels = {{
    {"slow-speed", "Slow speed"},
    {"speed-limit", "Posted speed limit"},
    {"idle-speed", "Idle speed"},
    {"no-entry", "No entry"},
    {"no-motor", "No motor"},
}};
constexpr std::string_view kRestrictedLabel = "Restricted speed";

bool readRing(const Json& positions, ZoneRing& ring) {
  if (!positions.is_array()) return false;
  for (const Json& position : positions) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() ||
        !position[1].is_number()) {
      return false;
    }
    ring.push_back({.lon = position[0].get<double>(), .lat = position[1].get<double>()});
  }
  return true;
}

bool readPolygon(const Json& rings, ZonePolygon& polygon) {
  if (!rings.is_array() || rings.empty()) return false;
  for (const Json& positions : rings) {
    ZoneRing ring;
    if (!readRing(positions, ring)) return false;
    polygon.push_back(std::move(ring));
  }
  return true;
}

// The feature's polygons, or nothing for any other geometry or a malformed one.
std::vector<ZonePolygon> readGeometry(const Json& geometry) {
  const auto type = core::optionalMember<std::string>(geometry, "type");
  if (!type || !geometry.contains("coordinates")) return {};
  const Json& coordinates = geometry.at("coordinates");
  std::vector<ZonePolygon> polygons;
  if (*type == "Polygon") {
    ZonePolygon polygon;
    if (!readPolygon(coordinates, polygon)) return {};
    polygons.push_back(std::move(polygon));
  } else if (*type == "MultiPolygon" && coordinates.is_array()) {
    for (const Json& rings : coordinates) {
      ZonePolygon polygon;
      if (!readPolygon(rings, polygon)) return {};
      polygons.push_back(std::move(polygon));
    }
  }
  return polygons;
}

std::string textProperty(const Json& properties, std::string_view key) {
  return core::optionalMember<std::string>(properties, key).value_or("");
}

// Even-odd rule: an edge toggles the answer when one end lies above the point's latitude and the
// other does not, and the edge crosses that latitude east of the point. A vertex exactly at the
// point's latitude thus counts for one of its two edges only.
bool ringContains(const ZoneRing& ring, double lon, double lat) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const ZonePoint& a = ring[i];
    const ZonePoint& b = ring[j];
    if ((a.lat > lat) == (b.lat > lat)) continue;
    const double crossing_lon = a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat);
    if (crossing_lon > lon) inside = !inside;
  }
  return inside;
}

bool polygonContains(const ZonePolygon& polygon, double lon, double lat) {
  if (polygon.empty() || !ringContains(polygon.front(), lon, lat)) return false;
  for (std::size_t hole = 1; hole < polygon.size(); ++hole) {
    if (ringContains(polygon[hole], lon, lat)) return false;
  }
  return true;
}

}  // namespace

std::vector<ZoneFeature> parseZoneDocument(std::string_view json_text) {
  const Json document = Json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) return {};
  const auto features = document.find("features");
  if (features == document.end() || !features->is_array()) return {};

  std::vector<ZoneFeature> zones;
  for (const Json& feature : *features) {
    if (!feature.is_object() || !feature.contains("geometry")) continue;
    std::vector<ZonePolygon> polygons = readGeometry(feature.at("geometry"));
    if (polygons.empty()) continue;
    const Json properties = feature.value("properties", Json::object());
    zones.push_back({
        .name = textProperty(properties, "name"),
        .zone_type = textProperty(properties, "zone_type"),
        .text = textProperty(properties, "text"),
        .citation = textProperty(properties, "citation"),
        .county = textProperty(properties, "county"),
        .polygons = std::move(polygons),
    });
  }
  return zones;
}

std::span<const ZoneFeature> builtInZones() {
  static const std::vector<ZoneFeature> zones =
      parseZoneDocument(embedded::manatee_zones_geojson());
  return zones;
}

bool zoneContains(const ZoneFeature& feature, double lon, double lat) {
  for (const ZonePolygon& polygon : feature.polygons) {
    if (polygonContains(polygon, lon, lat)) return true;
  }
  return false;
}

std::vector<const ZoneFeature*> zonesAt(double lon, double lat,
                                        std::span<const ZoneFeature> features) {
  std::vector<const ZoneFeature*> result;
  for (const ZoneFeature& feature : features) {
    if (zoneContains(feature, lon, lat)) result.push_back(&feature);
  }
  return result;
}

std::string_view zoneLabel(std::string_view zone_type) {
  for (const auto& [kind, label] : kLabels) {
    if (kind == zone_type) return label;
  }
  return kRestrictedLabel;
}

}  // namespace tarrowind::catalogue
