// NOAA CO-OPS answers: high/low predictions, latest water temperature and level, six-minute
// heights and current predictions. Every value read must be a plausible reading.
#include "answer_fuzz.hpp"
#include "conditions/noaa_currents.hpp"
#include "conditions/noaa_gauges.hpp"
#include "conditions/noaa_tides.hpp"
#include "model/tide_curve.hpp"

namespace {

namespace conditions = tarrowind::conditions;
using tarrowind::fuzz::refusable;
using tarrowind::fuzz::require;
using tarrowind::fuzz::requireFinite;
using tarrowind::fuzz::requireWithin;

constexpr const char* kStation = "8726384";

void readHeights(const tarrowind::core::Json& answer) {
  refusable([&] {
    const auto extremes = conditions::parseTideExtremes(answer, kStation);
    require(!extremes.extrema.empty(), "tide extremes: at least one");
    for (const auto& extreme : extremes.extrema) {
      requireWithin(extreme.height_ft, conditions::kTideHeightFt, "tide extremes: height");
    }
    requireFinite(tarrowind::model::tideRange(extremes.extrema), "tide extremes: range");
  });
  for (const auto& height : conditions::parsePredictedHeights(answer)) {
    requireWithin(height.height_ft, conditions::kTideHeightFt, "six-minute heights: height");
  }
}

void readGauges(const tarrowind::core::Json& answer) {
  refusable([&] {
    const auto reading = conditions::parseLatestWaterTemp(answer, kStation);
    requireWithin(reading.water_temp_f, conditions::kWaterTempF, "latest water temp");
  });
  refusable([&] {
    const auto read = conditions::parseGaugeTemp(answer, kStation);
    requireWithin(read.temp_f, conditions::kWaterTempF, "gauge temp");
  });
  refusable([&] {
    // The same answer stands for both requests of a water-level read.
    const auto observed = conditions::parseWaterLevelObservation(answer, kStation);
    requireWithin(observed.observed_ft, conditions::kTideHeightFt, "water level: observed");
    const auto read =
        conditions::waterLevelRead(kStation, observed, conditions::parsePredictedHeights(answer));
    requireFinite(read.offset_ft, "water level: offset");
  });
}

void readCurrents(const tarrowind::core::Json& answer) {
  const auto parsed = conditions::parseCurrentEvents(answer);
  for (const auto& event : parsed.events) {
    requireWithin(event.velocity_kt, conditions::kCurrentKt, "currents: velocity");
  }
  if (parsed.directions) {
    for (const auto& degrees : {parsed.directions->floodDir, parsed.directions->ebbDir}) {
      if (degrees) requireWithin(*degrees, conditions::kDegrees, "currents: set direction");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  readHeights(answer);
  readGauges(answer);
  readCurrents(answer);
  return 0;
}
