// The nearest town with curated spots.
#include "reads/spots_elsewhere.hpp"

#include "catalogue/spots.hpp"
#include "catalogue/towns.hpp"
#include "core/geo.hpp"

namespace tarrowind::reads {

std::optional<SpotsElsewhere> nearestTownWithSpots(double lat, double lon) {
  if (!catalogue::spotsNear(lat, lon).empty()) return std::nullopt;
  const catalogue::Town* best = nullptr;
  double bestMeasure = 0;
  for (const catalogue::Town& town : catalogue::allTowns()) {
    const double measure = core::townAreaMeasure(town.lat, town.lon, lat, lon);
    if (best && measure >= bestMeasure) continue;
    if (catalogue::spotsNear(town.lat, town.lon).empty()) continue;
    best = &town;
    bestMeasure = measure;
  }
  if (!best) return std::nullopt;
  return SpotsElsewhere{best->slug, best->name, bestMeasure * core::kMilesPerDegree};
}

void to_json(core::Json& out, const SpotsElsewhere& elsewhere) {
  out = {
      {"slug", elsewhere.slug}, {"name", elsewhere.name}, {"distance_mi", elsewhere.distance_mi}};
}

}  // namespace tarrowind::reads
