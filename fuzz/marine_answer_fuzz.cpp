// Open-Meteo marine answers: sea-surface temperature now, at an hour and its trend, the sea state
// and the daily wave maxima. Every value read must be a plausible reading.
#include "answer_fuzz.hpp"
#include "conditions/marine.hpp"

namespace {

namespace conditions = tarrowind::conditions;
using tarrowind::fuzz::require;
using tarrowind::fuzz::requireFinite;
using tarrowind::fuzz::requireWithin;

const tarrowind::core::Instant kNow = *tarrowind::core::parseIso("2026-06-27T12:00:00Z");
constexpr double kFeetPerMetre = 3.28084;

void readTemperatures(const tarrowind::core::Json& answer) {
  if (const auto sst = conditions::parseMarineSst(answer)) {
    requireWithin(*sst, conditions::kWaterTempF, "marine SST");
  }
  if (const auto sst = conditions::parseSstAt(answer, kNow)) {
    requireWithin(*sst, conditions::kWaterTempF, "SST at an hour");
  }
  if (const auto trend = conditions::parseWaterTrend(answer, kNow)) {
    requireFinite(trend->deltaF, "water trend: six hours");
    if (trend->delta48F) requireFinite(*trend->delta48F, "water trend: 48 hours");
    require(trend->trend == "warming" || trend->trend == "cooling" || trend->trend == "steady",
            "water trend: word");
  }
}

void readSeas(const tarrowind::core::Json& answer) {
  if (const auto sea = conditions::parseSeaState(answer)) {
    requireWithin(sea->wave_height_ft / kFeetPerMetre, conditions::kWaveHeightM, "sea: waves");
    requireWithin(sea->swell_height_ft / kFeetPerMetre, conditions::kWaveHeightM, "sea: swell");
    requireWithin(sea->wave_period_s, conditions::kWavePeriodS, "sea: wave period");
    requireWithin(sea->swell_period_s, conditions::kWavePeriodS, "sea: swell period");
    requireWithin(sea->wave_dir_deg, conditions::kDegrees, "sea: direction");
  }
  for (const auto& day : conditions::parseWaveMaxima(answer)) {
    requireWithin(day.wave_max_ft / kFeetPerMetre, conditions::kWaveHeightM, "wave maxima");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  readTemperatures(answer);
  readSeas(answer);
  return 0;
}
