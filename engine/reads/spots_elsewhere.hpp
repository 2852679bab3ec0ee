// For a town with no curated spots of its own: the nearest town that has some, so the Today
// screen can say why "Where to go now" is empty and where the ranked spots are.
#pragma once

#include <optional>
#include <string>

#include "core/json.hpp"

namespace tarrowind::reads {

struct SpotsElsewhere {
  std::string slug;
  std::string name;
  double distance_mi = 0;  // the town-area measure between the two centres, in miles
};

// Nothing when the point's own area holds a curated spot, or when no town has any.
std::optional<SpotsElsewhere> nearestTownWithSpots(double lat, double lon);

void to_json(core::Json& out, const SpotsElsewhere& elsewhere);

}  // namespace tarrowind::reads
