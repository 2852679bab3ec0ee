// Loads the built-in station files once, checks that every subordinate's reference is there,
// and looks stations up by id.
#include "catalogue/stations.hpp"

#include <algorithm>
#include <stdexcept>

#include "catalogue/station_files.hpp"

namespace tarrowind::embedded {
std::string_view tide_stations_json();
std::string_view current_stations_json();
}  // namespace tarrowind::embedded

namespace tarrowind::catalogue {
namespace {

// Stations are sorted by id when this runs.
template <typename Station>
void checkReferences(const std::vector<Station>& stations, std::string_view what) {
  for (const Station& station : stations) {
    if (station.reference && station.constants.empty()) {
      throw std::runtime_error(std::string(what) + ": reference " + station.id +
                               " has no constants");
    }
    if (!station.reference) {
      const auto it =
          std::lower_bound(stations.begin(), stations.end(), station.reference_id,
                           [](const Station& s, const std::string& key) { return s.id < key; });
      if (it == stations.end() || it->id != station.reference_id || !it->reference) {
        throw std::runtime_error(std::string(what) + ": " + station.id +
                                 " refers to a missing reference " + station.reference_id);
      }
    }
  }
}

template <typename Station>
void sortById(std::vector<Station>& stations) {
  std::sort(stations.begin(), stations.end(),
            [](const Station& a, const Station& b) { return a.id < b.id; });
}

std::vector<TideStation> loadTideStations() {
  std::vector<TideStation> stations =
      readTideStations(embedded::tide_stations_json(), "tide-stations.json");
  sortById(stations);
  checkReferences(stations, "tide-stations.json");
  return stations;
}

std::vector<CurrentStation> loadCurrentStations() {
  std::vector<CurrentStation> stations =
      readCurrentStations(embedded::current_stations_json(), "current-stations.json");
  sortById(stations);
  checkReferences(stations, "current-stations.json");
  return stations;
}

template <typename Station>
const Station* findById(std::span<const Station> stations, std::string_view id) {
  const auto it =
      std::lower_bound(stations.begin(), stations.end(), id,
                       [](const Station& s, std::string_view key) { return s.id < key; });
  if (it == stations.end() || it->id != id) return nullptr;
  return &*it;
}

}  // namespace

std::span<const TideStation> allTideStations() {
  static const std::vector<TideStation> stations = loadTideStations();
  return stations;
}

std::span<const CurrentStation> allCurrentStations() {
  static const std::vector<CurrentStation> stations = loadCurrentStations();
  return stations;
}

const TideStation* tideStationById(std::string_view id) { return findById(allTideStations(), id); }

const CurrentStation* currentStationById(std::string_view id) {
  return findById(allCurrentStations(), id);
}

}  // namespace tarrowind::catalogue
