// JSON forms of tide extremes and current predictions.
#include "model/water_types.hpp"

namespace tarrowind::model {

void to_json(core::Json& out, const TideExtreme& extreme) {
  out = {{"time", core::isoSecondsText(extreme.time)},
         {"height_ft", extreme.height_ft},
         {"type", extreme.type}};
}

void to_json(core::Json& out, const CurrentPrediction& prediction) {
  out = {{"time", core::isoText(prediction.time)},
         {"type", prediction.type},
         {"velocity_kt", prediction.velocity_kt}};
}

}  // namespace tarrowind::model
