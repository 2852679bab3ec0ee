// Maximum-flood, maximum-ebb and slack events of a current station, from its harmonic constants
// (reference stations) or from a reference's events shifted and scaled (subordinate stations).
#pragma once

#include <functional>
#include <vector>

#include "model/tide_prediction.hpp"
#include "model/water_types.hpp"

namespace tarrowind::model {

// Slacks (the velocity crosses zero) and the strongest flood and ebb between them, in [from, to).
std::vector<CurrentPrediction> harmonicCurrentEvents(const HarmonicStation& station, Instant from,
                                                     Instant to);

struct SubordinateCurrentOffsets {
  double slack_before_flood_min = 0;
  double slack_before_ebb_min = 0;
  double flood_time_min = 0;
  double ebb_time_min = 0;
  double flood_speed_ratio = 1;
  double ebb_speed_ratio = 1;
};

std::vector<CurrentPrediction> subordinateCurrentEvents(
    const std::function<std::vector<CurrentPrediction>(Instant, Instant)>& reference_events,
    const SubordinateCurrentOffsets& offsets, Instant from, Instant to);

}  // namespace tarrowind::model
