// Snapshot places for curated spots and the fallback point.
#include "conditions/snapshot_place.hpp"

#include "catalogue/spots.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/towns.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::conditions {

namespace {
constexpr double kFallbackLat = 27.34;
constexpr double kFallbackLon = -82.53;
constexpr int kFallbackOffsetHours = -4;
}  // namespace

SnapshotPlace spotPlace(std::string_view spot_id, core::Instant at) {
  if (const catalogue::SpotRecord* spot = catalogue::spotById(spot_id)) {
    const double lat = spot->geometry.lat;
    const double lon = spot->geometry.lon;
    return {spot->id,
            spot->tide_station_id,
            lat,
            lon,
            std::string(catalogue::countyAt(lat, lon)),
            model::zoneOffsetHours(catalogue::zoneAt(lat, lon), at),
            {}};
  }
  return {std::string(spot_id),
          catalogue::nearestTideStation(kFallbackLat, kFallbackLon),
          kFallbackLat,
          kFallbackLon,
          "Sarasota",
          kFallbackOffsetHours,
          {}};
}

}  // namespace tarrowind::conditions
