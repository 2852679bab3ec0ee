// The Open-Meteo marine source: sea-surface temperature now, at an hour and its trend, the sea
// state, and the daily wave maxima. Every fetch here has a fallback and never fails.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditions/json_client.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

using core::Instant;

inline constexpr double kFeetPerMetre = 3.28084;

struct SeaState {
  double wave_height_ft = 0;
  double wave_period_s = 0;
  double wave_dir_deg = 0;
  double swell_height_ft = 0;
  double swell_period_s = 0;
};

struct WaterTrend {
  std::string trend;  // "warming", "cooling" or "steady"
  double deltaF = 0;  // now minus six hours earlier
  std::optional<double> delta48F;
};

struct WaveMax {
  std::string date;  // as the service names the day
  double wave_max_ft = 0;
};

std::string marineSstUrl(const core::Settings& settings, double lat, double lon);
std::string seaStateUrl(const core::Settings& settings, double lat, double lon);
std::string sstAtUrl(const core::Settings& settings, double lat, double lon);
std::string waterTrendUrl(const core::Settings& settings, double lat, double lon);
// `days` is clamped to 1..8 (default 5); the zone defaults to "GMT".
std::string waveMaximaUrl(const core::Settings& settings, double lat, double lon,
                          std::optional<int> days, const std::optional<std::string>& zone);

// Answer readers; none of them throws. Values outside their plausible range (reading_bounds.hpp)
// count as missing.
std::optional<double> parseMarineSst(const core::Json& answer);
// Nothing unless the wave height is a number.
std::optional<SeaState> parseSeaState(const core::Json& answer);
// The value whose hour is nearest `at`, when within two hours of it.
std::optional<double> parseSstAt(const core::Json& answer, Instant at);
// Nothing with fewer than two numeric hours.
std::optional<WaterTrend> parseWaterTrend(const core::Json& answer, Instant now);
std::vector<WaveMax> parseWaveMaxima(const core::Json& answer);

std::optional<double> fetchMarineSst(const SourceAccess& access, double lat, double lon);
std::optional<SeaState> fetchSeaState(const SourceAccess& access, double lat, double lon);
std::optional<double> fetchSstAt(const SourceAccess& access, double lat, double lon, Instant at);
std::optional<WaterTrend> fetchWaterTrend(const SourceAccess& access, double lat, double lon,
                                          Instant now);
std::vector<WaveMax> fetchWaveMaxima(const SourceAccess& access, double lat, double lon,
                                     std::optional<int> days = std::nullopt,
                                     const std::optional<std::string>& zone = std::nullopt);

void to_json(core::Json& out, const SeaState& state);
void to_json(core::Json& out, const WaterTrend& trend);
void to_json(core::Json& out, const WaveMax& day);

}  // namespace tarrowind::conditions
