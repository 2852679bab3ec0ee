// The records tide and current predictions travel in: high and low waters, and the maximum-flood,
// maximum-ebb and slack events of a current station.
#pragma once

#include <string>

#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::model {

struct TideExtreme {
  core::Instant time = 0;
  double height_ft = 0;  // feet above MLLW, may be negative
  std::string type;      // "H" high water; anything else is read as a low ("L")
  friend bool operator==(const TideExtreme&, const TideExtreme&) = default;
};

struct CurrentPrediction {
  core::Instant time = 0;
  std::string type;        // "flood", "ebb" or "slack"
  double velocity_kt = 0;  // along the major axis: flood positive, ebb negative
  friend bool operator==(const CurrentPrediction&, const CurrentPrediction&) = default;
};

// {"time": whole-second ISO text, "height_ft", "type"}.
void to_json(core::Json& out, const TideExtreme& extreme);
// {"time": ISO text, "type", "velocity_kt"}.
void to_json(core::Json& out, const CurrentPrediction& prediction);

}  // namespace tarrowind::model
