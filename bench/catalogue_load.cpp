// How long the whole built-in catalogue takes to be ready in a fresh process, and the memory it
// holds: every collection is loaded (parsed and validated) once, as the first reader would.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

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

namespace {

long maxResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  using namespace tarrowind::catalogue;
  const long before_kb = maxResidentKb();
  const auto start = std::chrono::steady_clock::now();
  const std::size_t records =
      allTowns().size() + allCounties().size() + searchTowns("warm").size() +
      allTideStations().size() + allCurrentStations().size() + tideStationDirectory().size() +
      allSpecies().size() + allForage().size() + allRules().size() + allRegions().size() +
      allRamps().size() + builtInZones().size() + allSpots().size() + allStructures().size() +
      allCandidateWater().size() + allSpotHabitat().size();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("catalogue ready in %.1f ms (%zu records); peak resident memory grew by %.1f MB\n",
              ms, records, static_cast<double>(maxResidentKb() - before_kb) / 1024);
  return 0;
}
