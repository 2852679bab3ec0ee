// Which station serves a town, a spot or a point: the town-to-tide-station table, the nearest
// tide and current stations, the spots' current stations, and the datum stations with their
// NAVD88-to-MLLW offsets.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/local_clock.hpp"

namespace tarrowind::catalogue {

struct StationRef {
  std::string id;
  std::string name;
};

// The place a tide read is made for: a town (by slug) or any point; a spot brings its own
// tide station.
struct Place {
  std::optional<std::string> slug;
  double lat = 0;
  double lon = 0;
  std::optional<std::string> station_id;
};

// The clock the place's days are read on: its town's zone, else that of the point.
model::Zone placeZone(const Place& place);

std::optional<StationRef> townTideStation(std::string_view slug);
// The name of the town's tide station; nothing without a town or station.
std::optional<std::string> tideStationName(const Place& place);
// 69 × hypot(Δlat, Δlon × cos(lat)) miles to a tide station; nothing for an unknown id.
std::optional<double> stationMiles(double lat, double lon, std::string_view station_id);
// The nearest of the towns' tide stations (first in directory order on a tie).
std::string nearestTideStation(double lat, double lon);
// The towns' tide stations, each once, in the order of the towns they serve.
std::span<const StationRef> tideStationDirectory();

struct CurrentStationHit {
  std::string id;
  std::string name;
  double lat = 0;
  double lon = 0;
  double distance_mi = 0;
};
// The nearest current station by great-circle distance within `max_miles`.
std::optional<CurrentStationHit> nearestCurrentStation(double lat, double lon,
                                                       double max_miles = 8);
// A current station's display name: NOAA's name, with a trailing ", off", ", near" or ", at"
// moved to the front in lower case ("off Golden Gate Point").
std::string currentStationName(std::string_view station_id);

struct SpotCurrentStation {
  std::string id;
  std::string name;
  double distance_mi = 0;
};
std::optional<SpotCurrentStation> spotCurrentStation(std::string_view spot_id);
// Spot types whose fishing turns on the flow ("pass", "inlet", "jetty", "bridge").
bool flowDependentSpotType(std::string_view spot_type);

struct GaugeHit {
  std::string id;
  std::string name;
  double lat = 0;
  double lon = 0;
  double distance_mi = 0;
  std::optional<double> navd88_minus_mllw_ft;
};
// kind "level" or "temp"; 69 × √(Δlat² + (Δlon × cos(mean latitude))²) miles, within the maximum.
std::optional<GaugeHit> nearestGauge(std::string_view kind, double lat, double lon,
                                     double max_miles = 30);
std::optional<GaugeHit> nearestDatumStation(double lat, double lon, double max_miles = 60);

}  // namespace tarrowind::catalogue
