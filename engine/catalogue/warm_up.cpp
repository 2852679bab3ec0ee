// Start-up loading of the whole catalogue on two threads.
#include "catalogue/warm_up.hpp"

#include <future>

#include "catalogue/candidate_water.hpp"
#include "catalogue/counties.hpp"
#include "catalogue/forage.hpp"
#include "catalogue/ramps.hpp"
#include "catalogue/regulations.hpp"
#include "catalogue/species.hpp"
#include "catalogue/speed_zones.hpp"
#include "catalogue/spots.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/stations.hpp"
#include "catalogue/structures.hpp"
#include "catalogue/town_search.hpp"
#include "catalogue/towns.hpp"

namespace tarrowind::catalogue {

std::size_t warmUpCatalogue() {
  auto tideStations = std::async(std::launch::async, [] { return allTideStations().size(); });
  const std::size_t rest = allTowns().size() + allCounties().size() + searchTowns("warm").size() +
                           allCurrentStations().size() + allSpecies().size() + allForage().size() +
                           allRules().size() + allRegions().size() + allRamps().size() +
                           builtInZones().size() + allSpots().size() + allStructures().size() +
                           allCandidateWater().size() + allSpotHabitat().size();
  // The directory pairs towns with tide stations, so it waits for both.
  const std::size_t stations = tideStations.get();
  return rest + stations + tideStationDirectory().size();
}

}  // namespace tarrowind::catalogue
