// Station lookups over the built-in station files and the town-to-tide-station table.
#include "catalogue/station_directory.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "catalogue/stations.hpp"
#include "catalogue/town_tide_note.hpp"
#include "catalogue/towns.hpp"
#include "core/geo.hpp"
#include "core/json.hpp"
#include "core/schema.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::embedded {
std::string_view town_tide_stations_json();
}

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;

struct TownStation {
  std::string slug;
  StationRef station;
  double distance_mi = 0;
  bool other_water = false;  // an ocean-side gauge miles from the town
};

std::vector<TownStation> loadTownStations() {
  const core::Json document =
      core::parseJson(embedded::town_tide_stations_json(), "town-tide-stations.json");
  const core::Json& rows = document.at("towns");
  schema::requireValid(
      rows,
      schema::arrayOf(schema::objectOf({{"slug", {.kind = schema::Kind::Slug}},
                                        {"id", {.kind = schema::Kind::Text}},
                                        {"name", {.kind = schema::Kind::Text}},
                                        {"distance_mi", schema::numberIn(0, 100)},
                                        {"other_water", {.kind = schema::Kind::Boolean}}})),
      "town-tide-stations.json");
  std::vector<TownStation> table;
  for (const core::Json& row : rows) {
    TownStation entry{row.at("slug").get<std::string>(),
                      {row.at("id").get<std::string>(), row.at("name").get<std::string>()},
                      row.at("distance_mi").get<double>(),
                      row.at("other_water").get<bool>()};
    if (tideStationById(entry.station.id) == nullptr) {
      throw std::runtime_error("town-tide-stations.json: unknown station " + entry.station.id);
    }
    table.push_back(std::move(entry));
  }
  for (const Town& town : allTowns()) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const TownStation& e) { return e.slug == town.slug; });
    if (it == table.end()) {
      throw std::runtime_error("town-tide-stations.json: no station for " + town.slug);
    }
  }
  return table;
}

const std::vector<TownStation>& townStations() {
  static const std::vector<TownStation> table = loadTownStations();
  return table;
}

std::vector<StationRef> buildDirectory() {
  std::vector<StationRef> directory;
  std::set<std::string> seen;
  for (const TownStation& entry : townStations()) {
    if (seen.insert(entry.station.id).second) directory.push_back(entry.station);
  }
  return directory;
}

// Datum stations: NOAA stations whose measured water levels gave them both an MLLW and a NAVD88
// datum. They stand as the water-level gauges as well.
std::vector<GaugeHit> buildDatumStations() {
  std::vector<GaugeHit> rows;
  for (const TideStation& station : allTideStations()) {
    if (!station.datums || !station.datums->navd88_ft || station.duplicate_of) continue;
    rows.push_back({station.id, station.name, station.lat, station.lon, 0,
                    *station.datums->navd88_ft - station.datums->mllw_ft});
  }
  return rows;
}

const std::vector<GaugeHit>& datumStations() {
  static const std::vector<GaugeHit> rows = buildDatumStations();
  return rows;
}

std::optional<GaugeHit> nearestOf(const std::vector<GaugeHit>& rows, double lat, double lon,
                                  double max_miles) {
  std::optional<GaugeHit> best;
  for (const GaugeHit& row : rows) {
    const double mean_lat = core::degreesToRadians((lat + row.lat) / 2);
    const double miles =
        core::kMilesPerDegree *
        std::sqrt(std::pow(row.lat - lat, 2) + std::pow((row.lon - lon) * std::cos(mean_lat), 2));
    if (miles > max_miles) continue;
    if (!best || miles < best->distance_mi) {
      best = row;
      best->distance_mi = miles;
    }
  }
  return best;
}

std::string lowered(std::string_view text) {
  std::string out;
  for (const char c : text)
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// The full NOAA name: the package keeps the part after the first comma apart, joined by " · ".
std::string fullCurrentName(const CurrentStation& station) {
  if (!station.name_context) return station.name;
  std::string context = *station.name_context;
  for (std::size_t at = context.find(" · "); at != std::string::npos; at = context.find(" · ")) {
    context.replace(at, std::string_view(" · ").size(), ", ");
  }
  return station.name + ", " + context;
}

struct SpotCurrentRow {
  std::string_view spot;
  std::string_view id;
  std::string_view name;
  double distance_mi;
};

constexpr std::array<SpotCurrentRow, 8> kSpotCurrentStations = {{
    {"new-pass-sarasota", "ACT8381", "New Pass", 0.1},
    {"venice-jetty", "ACT8351", "Venice Inlet", 0.1},
    {"big-pass-south-jetty", "ACT8371", "Big Sarasota Pass", 0.2},
    {"skyway-bridge-rubble", "t01010", "Sunshine Skyway Bridge", 0.2},
    {"boca-grande-pass", "ACT8316", "Boca Grande Pass, Charlotte Harbor", 0.3},
    {"bird-key-flats", "ACT8371", "Big Sarasota Pass", 0.9},
    {"city-island-flats", "ACT8381", "New Pass", 0.3},
    {"phillippi-creek-mouth", "ACT8376", "Sarasota Bay, south end, bridge", 1.6},
}};

}  // namespace

model::Zone placeZone(const Place& place) {
  if (place.slug) {
    for (const Town& town : allTowns()) {
      if (town.slug == *place.slug) return town.zone;
    }
  }
  return zoneAt(place.lat, place.lon);
}

std::optional<StationRef> townTideStation(std::string_view slug) {
  for (const TownStation& entry : townStations()) {
    if (entry.slug == slug) return entry.station;
  }
  return std::nullopt;
}

std::optional<std::string> townTideNote(std::string_view slug) {
  for (const TownStation& entry : townStations()) {
    if (entry.slug != slug) continue;
    if (!entry.other_water) return std::nullopt;
    return "Tides from " + entry.station.name + ", " + model::decimalText(entry.distance_mi, 1) +
           " mi away on the ocean side: not the water at " + townBySlug(slug).name + ".";
  }
  return std::nullopt;
}

std::optional<std::string> tideStationName(const Place& place) {
  if (!place.slug) return std::nullopt;
  if (auto station = townTideStation(*place.slug)) return station->name;
  return std::nullopt;
}

std::optional<double> stationMiles(double lat, double lon, std::string_view station_id) {
  const TideStation* station = tideStationById(station_id);
  if (station == nullptr) return std::nullopt;
  return core::kMilesPerDegree *
         std::hypot(station->lat - lat,
                    (station->lon - lon) * std::cos(core::degreesToRadians(lat)));
}

std::span<const StationRef> tideStationDirectory() {
  static const std::vector<StationRef> directory = buildDirectory();
  return directory;
}

std::string nearestTideStation(double lat, double lon) {
  std::string best;
  double best_miles = std::numeric_limits<double>::infinity();
  for (const StationRef& station : tideStationDirectory()) {
    const double miles = stationMiles(lat, lon, station.id).value_or(best_miles);
    if (miles < best_miles) best_miles = miles, best = station.id;
  }
  return best;
}

std::string currentStationName(std::string_view station_id) {
  const CurrentStation* station = currentStationById(station_id);
  if (station == nullptr) return "";
  const std::string full = fullCurrentName(*station);
  const std::size_t comma = full.rfind(',');
  if (comma != std::string::npos) {
    std::string_view tail(full);
    tail.remove_prefix(comma + 1);
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    const std::string word = lowered(tail);
    if (word == "off" || word == "near" || word == "at") return word + " " + full.substr(0, comma);
  }
  return full;
}

std::optional<CurrentStationHit> nearestCurrentStation(double lat, double lon, double max_miles) {
  const CurrentStation* best = nullptr;
  double best_miles = std::numeric_limits<double>::infinity();
  for (const CurrentStation& station : allCurrentStations()) {
    const double miles = core::greatCircleMiles(lat, lon, station.lat, station.lon);
    if (miles <= max_miles && miles < best_miles) best_miles = miles, best = &station;
  }
  if (best == nullptr) return std::nullopt;
  return CurrentStationHit{best->id, currentStationName(best->id), best->lat, best->lon,
                           best_miles};
}

std::optional<SpotCurrentStation> spotCurrentStation(std::string_view spot_id) {
  for (const SpotCurrentRow& row : kSpotCurrentStations) {
    if (row.spot == spot_id)
      return SpotCurrentStation{std::string(row.id), std::string(row.name), row.distance_mi};
  }
  return std::nullopt;
}

bool flowDependentSpotType(std::string_view spot_type) {
  return spot_type == "pass" || spot_type == "inlet" || spot_type == "jetty" ||
         spot_type == "bridge";
}

std::optional<GaugeHit> nearestGauge(std::string_view kind, double lat, double lon,
                                     double max_miles) {
  // No source lists the stations that measure water temperature, so that directory is empty
  // and callers fall back to the other water-temperature sources.
  if (kind != "level") return std::nullopt;
  return nearestOf(datumStations(), lat, lon, max_miles);
}

std::optional<GaugeHit> nearestDatumStation(double lat, double lon, double max_miles) {
  return nearestOf(datumStations(), lat, lon, max_miles);
}

}  // namespace tarrowind::catalogue
