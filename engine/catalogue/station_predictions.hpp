// Predictions of the built-in stations for any date, computed from their harmonic constants.
#pragma once

#include <string_view>
#include <vector>

#include "core/instant.hpp"
#include "model/water_types.hpp"

namespace tarrowind::catalogue {

// Highs and lows in [from, to), heights in feet above MLLW; empty for an unknown station and for
// one whose phases (or whose reference's) the extraction found shifted by a clock offset.
std::vector<model::TideExtreme> stationTideExtremes(std::string_view station_id, core::Instant from,
                                                    core::Instant to);

// Slack, maximum-flood and maximum-ebb events in [from, to); empty for an unknown station.
std::vector<model::CurrentPrediction> stationCurrentEvents(std::string_view station_id,
                                                           core::Instant from, core::Instant to);

}  // namespace tarrowind::catalogue
