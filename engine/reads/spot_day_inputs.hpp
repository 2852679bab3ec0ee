// The water's own inputs to a spot's windows for one local day: the day's span on the spot's
// clock, its tide extremes, and the moon and light of that day at the spot. Find, the Spot screen
// and the planner all take them from here, so one water gets the same windows on every screen.
#pragma once

#include <optional>
#include <string>

#include "core/instant.hpp"
#include "intel/spot_windows.hpp"

namespace tarrowind::reads {

// Sets `zone`, `from`, `to` (the local day holding `at`, midnight to midnight), `tideExtrema`
// (whole local days around it from the spot's tide station, when it has one), `solunar` and `sun`
// (the day's, at local noon at the spot).
void setSpotDay(intel::SpotWindowsInput& input, double lat, double lon,
                const std::optional<std::string>& tide_station, core::Instant at);

}  // namespace tarrowind::reads
