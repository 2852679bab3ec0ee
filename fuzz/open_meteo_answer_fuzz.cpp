// Open-Meteo forecast answers: weather now, the pressure history, the forecast and the recent air
// temperatures. Every value read must be a plausible reading (a missing one reads as 0, or 1013 mb
// for a pressure, which are plausible too).
#include "answer_fuzz.hpp"
#include "conditions/open_meteo.hpp"

namespace {

namespace conditions = tarrowind::conditions;
using tarrowind::fuzz::refusable;
using tarrowind::fuzz::require;
using tarrowind::fuzz::requireWithin;

const tarrowind::core::Instant kNow = *tarrowind::core::parseIso("2026-06-27T12:00:00Z");

void readWeatherNow(const tarrowind::core::Json& answer) {
  refusable([&] {
    const auto weather = conditions::parseWeatherNow(answer, kNow);
    requireWithin(weather.air_temp_f, conditions::kAirTempF, "weather now: air");
    requireWithin(weather.wind_mph, conditions::kWindMph, "weather now: wind");
    requireWithin(weather.wind_dir_deg, conditions::kDegrees, "weather now: direction");
    requireWithin(weather.cloud_cover_pct, conditions::kPercent, "weather now: cloud");
    requireWithin(weather.pressure_mb, conditions::kPressureMb, "weather now: pressure");
  });
}

void readForecast(const tarrowind::core::Json& answer) {
  const auto forecast = conditions::parseForecast(answer);
  for (const auto& hour : forecast.hourly) {
    requireWithin(hour.temp_f, conditions::kAirTempF, "forecast hour: temperature");
    requireWithin(hour.wind_mph, conditions::kWindMph, "forecast hour: wind");
    requireWithin(hour.gust_mph, conditions::kWindMph, "forecast hour: gust");
    requireWithin(hour.wind_dir_deg, conditions::kDegrees, "forecast hour: direction");
    requireWithin(hour.precip_pct, conditions::kPercent, "forecast hour: rain chance");
    requireWithin(hour.cloud_pct, conditions::kPercent, "forecast hour: cloud");
    requireWithin(hour.pressure_mb, conditions::kPressureMb, "forecast hour: pressure");
  }
  for (const auto& day : forecast.daily) {
    requireWithin(day.temp_min_f, conditions::kAirTempF, "forecast day: low");
    requireWithin(day.temp_max_f, conditions::kAirTempF, "forecast day: high");
    requireWithin(day.wind_max_mph, conditions::kWindMph, "forecast day: wind");
    requireWithin(day.gust_max_mph, conditions::kWindMph, "forecast day: gust");
    requireWithin(day.wind_dir_deg, conditions::kDegrees, "forecast day: direction");
    requireWithin(day.precip_pct, conditions::kPercent, "forecast day: rain chance");
    requireWithin(day.precip_in, conditions::kRainIn, "forecast day: rain");
    requireWithin(day.weather_code, conditions::kWeatherCode, "forecast day: weather code");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  readWeatherNow(answer);
  refusable([&] {
    for (const auto& reading : conditions::parsePressureHistory(answer).readings) {
      requireWithin(reading.pressure_mb, conditions::kPressureMb, "pressure history");
    }
  });
  readForecast(answer);
  for (const auto& reading : conditions::parseAirTempHistory(answer, kNow)) {
    requireWithin(reading.temp_f, conditions::kAirTempF, "air temperatures");
    require(reading.time <= kNow, "air temperatures: at or before now");
  }
  return 0;
}
