// Open-Meteo marine requests and the reduction of their answers.
#include "conditions/marine.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "conditions/answer_values.hpp"
#include "conditions/query_text.hpp"
#include "conditions/reading_bounds.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;

constexpr std::string_view kMarinePath = "/v1/marine";
constexpr Instant kSstAtReachMs = 2 * core::kMsPerHour;
constexpr Instant kTrendSpanMs = 6 * core::kMsPerHour;
constexpr Instant kLongSpanMs = 48 * core::kMsPerHour;
constexpr double kTrendThresholdF = 0.5;

QueryText placeQuery(double lat, double lon) {
  QueryText query;
  query.add("latitude", plainNumber(lat)).add("longitude", plainNumber(lon));
  return query;
}

std::string marineAddress(const core::Settings& settings, const QueryText& query) {
  return settings.marine_base + std::string(kMarinePath) + query.text();
}

std::string hourlySstUrl(const core::Settings& settings, double lat, double lon,
                         std::optional<std::string_view> past_days,
                         std::string_view forecast_days) {
  QueryText query = placeQuery(lat, lon);
  query.add("hourly", "sea_surface_temperature")
      .add("temperature_unit", "fahrenheit")
      .add("timezone", "GMT");
  if (past_days) query.add("past_days", *past_days);
  query.add("forecast_days", forecast_days);
  return marineAddress(settings, query);
}

struct SstPoint {
  Instant at = 0;
  double temp_f = 0;
};

// The hourly points with a readable hour and a numeric value, in answer order.
std::vector<SstPoint> sstPoints(const Json& answer) {
  std::vector<SstPoint> points;
  const Json* hourly = memberOf(answer, "hourly");
  const Json* times = hourly != nullptr ? listMember(*hourly, "time") : nullptr;
  const Json* temps = hourly != nullptr ? listMember(*hourly, "sea_surface_temperature") : nullptr;
  for (std::size_t i = 0; times != nullptr && i < times->size(); ++i) {
    const auto text = textAt(times, i);
    const auto temp = within(numberAt(temps, i), kWaterTempF);
    if (!text || !temp) continue;
    auto at = core::parseIso(*text + ":00Z");
    if (!at) at = core::parseIso(*text);
    if (at) points.push_back({*at, *temp});
  }
  return points;
}

// The point nearest `target` (the first of equals); `points` must not be empty.
const SstPoint& nearest(const std::vector<SstPoint>& points, Instant target) {
  const SstPoint* best = &points.front();
  for (const SstPoint& point : points) {
    if (std::llabs(point.at - target) < std::llabs(best->at - target)) best = &point;
  }
  return *best;
}

template <typename T, typename Parse>
auto quietly(const SourceAccess& access, const std::string& url, Parse parse) -> T {
  try {
    return parse(access.client.getJson(url));
  } catch (const std::exception&) {
    return T{};
  }
}

}  // namespace

std::string marineSstUrl(const core::Settings& settings, double lat, double lon) {
  QueryText query = placeQuery(lat, lon);
  query.add("current", "sea_surface_temperature")
      .add("temperature_unit", "fahrenheit")
      .add("timezone", "GMT");
  return marineAddress(settings, query);
}

std::string seaStateUrl(const core::Settings& settings, double lat, double lon) {
  QueryText query = placeQuery(lat, lon);
  query.add("current", "wave_height,wave_period,wave_direction,swell_wave_height,swell_wave_period")
      .add("timezone", "GMT");
  return marineAddress(settings, query);
}

std::string sstAtUrl(const core::Settings& settings, double lat, double lon) {
  return hourlySstUrl(settings, lat, lon, std::nullopt, "3");
}

std::string waterTrendUrl(const core::Settings& settings, double lat, double lon) {
  return hourlySstUrl(settings, lat, lon, "3", "1");
}

std::string waveMaximaUrl(const core::Settings& settings, double lat, double lon,
                          std::optional<int> days, const std::optional<std::string>& zone) {
  QueryText query = placeQuery(lat, lon);
  query.add("daily", "wave_height_max")
      .add("timezone", zone.value_or("GMT"))
      .add("forecast_days", std::to_string(std::clamp(days.value_or(5), 1, 8)));
  return marineAddress(settings, query);
}

std::optional<double> parseMarineSst(const Json& answer) {
  const Json* current = memberOf(answer, "current");
  if (current == nullptr) return std::nullopt;
  return within(numberMember(*current, "sea_surface_temperature"), kWaterTempF);
}

std::optional<SeaState> parseSeaState(const Json& answer) {
  const Json* current = memberOf(answer, "current");
  if (current == nullptr) return std::nullopt;
  const auto value = [current](std::string_view key, ReadingRange range) {
    return within(numberMember(*current, key), range);
  };
  const auto wave_m = value("wave_height", kWaveHeightM);
  if (!wave_m) return std::nullopt;
  SeaState state;
  state.wave_height_ft = *wave_m * kFeetPerMetre;
  state.wave_period_s = value("wave_period", kWavePeriodS).value_or(0);
  state.wave_dir_deg = value("wave_direction", kDegrees).value_or(0);
  state.swell_height_ft = value("swell_wave_height", kWaveHeightM).value_or(0) * kFeetPerMetre;
  state.swell_period_s = value("swell_wave_period", kWavePeriodS).value_or(0);
  return state;
}

std::optional<double> parseSstAt(const Json& answer, Instant at) {
  const std::vector<SstPoint> points = sstPoints(answer);
  if (points.empty()) return std::nullopt;
  const SstPoint& point = nearest(points, at);
  if (std::llabs(point.at - at) > kSstAtReachMs) return std::nullopt;
  return point.temp_f;
}

std::optional<WaterTrend> parseWaterTrend(const Json& answer, Instant now) {
  const std::vector<SstPoint> points = sstPoints(answer);
  if (points.size() < 2) return std::nullopt;
  const SstPoint& current = nearest(points, now);
  const SstPoint& then = nearest(points, current.at - kTrendSpanMs);

  WaterTrend result;
  result.deltaF = current.temp_f - then.temp_f;
  result.trend = result.deltaF > kTrendThresholdF    ? "warming"
                 : result.deltaF < -kTrendThresholdF ? "cooling"
                                                     : "steady";
  const Instant long_target = current.at - kLongSpanMs;
  const SstPoint& earlier = nearest(points, long_target);
  if (std::llabs(earlier.at - long_target) <= kTrendSpanMs) {
    result.delta48F = current.temp_f - earlier.temp_f;
  }
  return result;
}

std::vector<WaveMax> parseWaveMaxima(const Json& answer) {
  std::vector<WaveMax> days;
  const Json* daily = memberOf(answer, "daily");
  const Json* dates = daily != nullptr ? listMember(*daily, "time") : nullptr;
  const Json* maxima = daily != nullptr ? listMember(*daily, "wave_height_max") : nullptr;
  for (std::size_t i = 0; dates != nullptr && i < dates->size(); ++i) {
    const auto date = textAt(dates, i);
    const auto metres = within(numberAt(maxima, i), kWaveHeightM);
    if (date && metres) days.push_back({*date, *metres * kFeetPerMetre});
  }
  return days;
}

std::optional<double> fetchMarineSst(const SourceAccess& access, double lat, double lon) {
  return quietly<std::optional<double>>(access, marineSstUrl(access.settings, lat, lon),
                                        [](const Json& a) { return parseMarineSst(a); });
}

std::optional<SeaState> fetchSeaState(const SourceAccess& access, double lat, double lon) {
  return quietly<std::optional<SeaState>>(access, seaStateUrl(access.settings, lat, lon),
                                          [](const Json& a) { return parseSeaState(a); });
}

std::optional<double> fetchSstAt(const SourceAccess& access, double lat, double lon, Instant at) {
  return quietly<std::optional<double>>(access, sstAtUrl(access.settings, lat, lon),
                                        [at](const Json& a) { return parseSstAt(a, at); });
}

std::optional<WaterTrend> fetchWaterTrend(const SourceAccess& access, double lat, double lon,
                                          Instant now) {
  return quietly<std::optional<WaterTrend>>(
      access, waterTrendUrl(access.settings, lat, lon),
      [now](const Json& a) { return parseWaterTrend(a, now); });
}

std::vector<WaveMax> fetchWaveMaxima(const SourceAccess& access, double lat, double lon,
                                     std::optional<int> days,
                                     const std::optional<std::string>& zone) {
  return quietly<std::vector<WaveMax>>(access, waveMaximaUrl(access.settings, lat, lon, days, zone),
                                       [](const Json& a) { return parseWaveMaxima(a); });
}

void to_json(Json& out, const SeaState& state) {
  out = {{"wave_height_ft", state.wave_height_ft},
         {"wave_period_s", state.wave_period_s},
         {"wave_dir_deg", state.wave_dir_deg},
         {"swell_height_ft", state.swell_height_ft},
         {"swell_period_s", state.swell_period_s}};
}

void to_json(Json& out, const WaterTrend& trend) {
  out = {{"trend", trend.trend}, {"deltaF", trend.deltaF}};
  if (trend.delta48F) out["delta48F"] = *trend.delta48F;
}

void to_json(Json& out, const WaveMax& day) {
  out = {{"date", day.date}, {"wave_max_ft", day.wave_max_ft}};
}

}  // namespace tarrowind::conditions
