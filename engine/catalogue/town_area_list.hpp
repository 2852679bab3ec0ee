// The list every "near the town" lookup shares: the records in the centre's town area, nearest
// first by the town-area measure, catalogue order kept between equals.
#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "core/geo.hpp"

namespace tarrowind::catalogue {

// `position(record)` gives the record's { lat, lon } as a pair of doubles.
template <typename Record, typename Position>
std::vector<const Record*> nearestInTownArea(std::span<const Record> records, double centre_lat,
                                             double centre_lon, Position position) {
  std::vector<std::pair<double, const Record*>> near;
  for (const Record& record : records) {
    const auto [lat, lon] = position(record);
    const double measure = core::townAreaMeasure(lat, lon, centre_lat, centre_lon);
    if (measure <= core::kTownAreaRadiusDegrees) near.emplace_back(measure, &record);
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Record*> result;
  result.reserve(near.size());
  for (const auto& [measure, record] : near) result.push_back(record);
  return result;
}

}  // namespace tarrowind::catalogue
