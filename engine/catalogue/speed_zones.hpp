// The state manatee speed zones (data/ramps/manatee-zones.geojson, generalized from FWC's State
// Manatee Protection Zones): the parsed zone features, the test of which zones hold a position,
// and the display label of each zone kind. The map layer draws the same document as it is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowind::catalogue {

// A position as the document writes it, longitude first; treated as plane x and y.
struct ZonePoint {
  double lon = 0;
  double lat = 0;
};
using ZoneRing = std::vector<ZonePoint>;
// The outline first, then its holes.
using ZonePolygon = std::vector<ZoneRing>;

struct ZoneFeature {
  std::string name;                   // "Brevard County"
  std::string zone_type;              // "slow-speed", "idle-speed", ...; see zoneLabel
  std::string text;                   // the posted rule with its season, as published
  std::string citation;               // "FAC 68C-22.006(2)(d)1."
  std::string county;                 // as the source spells it ("St Lucie")
  std::vector<ZonePolygon> polygons;  // one for a Polygon, each part of a MultiPolygon
};

// The zone features of a GeoJSON FeatureCollection in document order. Text that is not such a
// document gives no zones; a feature without a readable Polygon or MultiPolygon is left out, and a
// missing or null property reads as empty text.
std::vector<ZoneFeature> parseZoneDocument(std::string_view json_text);

// The built-in zones, parsed on first use; none when the built-in document is unreadable.
std::span<const ZoneFeature> builtInZones();

// True when one of the feature's polygons holds the point: inside its outline by the even-odd
// rule and inside none of its holes.
bool zoneContains(const ZoneFeature& feature, double lon, double lat);

// The features whose area holds the point, in document order.
std::vector<const ZoneFeature*> zonesAt(double lon, double lat,
                                        std::span<const ZoneFeature> features);

// "Slow speed", "Posted speed limit", "Idle speed", "No entry", "No motor"; any other kind,
// "manatee" among them, is "Restricted speed".
std::string_view zoneLabel(std::string_view zone_type);

}  // namespace tarrowind::catalogue
