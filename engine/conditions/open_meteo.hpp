// The Open-Meteo forecast source: weather now, the pressure history and series, the hourly and
// daily forecast and the recent air temperatures. Marine values are marine.hpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditions/json_client.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

using core::Instant;

inline constexpr double kStandardPressureMb = 1013;

struct WeatherNow {
  double air_temp_f = 0;
  double wind_mph = 0;
  double wind_dir_deg = 0;
  double cloud_cover_pct = 0;
  double pressure_mb = kStandardPressureMb;
  std::string observed_at;  // ISO date-time with zone
};

struct PressureReading {
  std::string ts;  // ISO date-time, "...:00Z"
  double pressure_mb = 0;
};

struct PressureHistory {
  std::vector<PressureReading> readings;
};

struct ForecastHour {
  Instant time = 0;
  double temp_f = 0;
  double wind_mph = 0;
  double gust_mph = 0;
  double wind_dir_deg = 0;
  double precip_pct = 0;
  double cloud_pct = 0;
  double pressure_mb = kStandardPressureMb;
};

struct ForecastDay {
  std::string date;  // YYYY-MM-DD, the local day
  double temp_min_f = 0;
  double temp_max_f = 0;
  double wind_max_mph = 0;
  double gust_max_mph = 0;
  double wind_dir_deg = 0;  // dominant
  double precip_pct = 0;
  double precip_in = 0;
  double weather_code = 0;
};

struct Forecast {
  std::vector<ForecastHour> hourly;
  std::vector<ForecastDay> daily;
};

struct AirTempReading {
  Instant time = 0;
  double temp_f = 0;
};

// Request addresses, parameters in the order the service is always asked.
std::string weatherNowUrl(const core::Settings& settings, double lat, double lon);
std::string pressureHistoryUrl(const core::Settings& settings, double lat, double lon);
std::string pressureSeriesUrl(const core::Settings& settings, double lat, double lon);
// `days` is clamped to 1..16 (default 7); the zone defaults to "GMT".
std::string forecastUrl(const core::Settings& settings, double lat, double lon,
                        std::optional<int> days, const std::optional<std::string>& zone);
std::string airTempHistoryUrl(const core::Settings& settings, double lat, double lon);

// Answer readers. Values outside their plausible range (reading_bounds.hpp) count as missing.
// parseWeatherNow throws "Open-Meteo: missing current conditions" without a current air
// temperature, and a SchemaError when its time is no ISO date-time; `now` stands in for an
// answer without a time.
WeatherNow parseWeatherNow(const core::Json& answer, Instant now);
// Throws a SchemaError when a time is not an ISO date-time.
PressureHistory parsePressureHistory(const core::Json& answer);
Forecast parseForecast(const core::Json& answer);
// The hourly temperatures at or before `now`, in time order.
std::vector<AirTempReading> parseAirTempHistory(const core::Json& answer, Instant now);

// Fetches. Those that fail pass on the client's failure or the reader's.
WeatherNow fetchWeatherNow(const SourceAccess& access, double lat, double lon, Instant now);
PressureHistory fetchPressureHistory(const SourceAccess& access, double lat, double lon);
Forecast fetchForecast(const SourceAccess& access, double lat, double lon,
                       std::optional<int> days = std::nullopt,
                       const std::optional<std::string>& zone = std::nullopt);
// Three days back and two ahead; empty on any failure.
std::vector<PressureReading> fetchPressureSeries(const SourceAccess& access, double lat,
                                                 double lon);
// Empty on any failure.
std::vector<AirTempReading> fetchAirTempHistory(const SourceAccess& access, double lat, double lon,
                                                Instant now);

void to_json(core::Json& out, const WeatherNow& weather);
void to_json(core::Json& out, const PressureReading& reading);
void to_json(core::Json& out, const PressureHistory& history);
void to_json(core::Json& out, const ForecastHour& hour);
void to_json(core::Json& out, const ForecastDay& day);
void to_json(core::Json& out, const Forecast& forecast);
void to_json(core::Json& out, const AirTempReading& reading);

}  // namespace tarrowind::conditions
