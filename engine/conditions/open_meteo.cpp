// Open-Meteo forecast requests and the reduction of their answers.
#include "conditions/open_meteo.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "conditions/answer_values.hpp"
#include "conditions/live_records.hpp"
#include "conditions/query_text.hpp"
#include "conditions/reading_bounds.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

namespace schema = core::schema;
using core::Json;

constexpr std::string_view kForecastPath = "/v1/forecast";
constexpr Instant kDayNameShiftMs = 6 * core::kMsPerHour;

QueryText placeQuery(double lat, double lon) {
  QueryText query;
  query.add("latitude", plainNumber(lat)).add("longitude", plainNumber(lon));
  return query;
}

std::string forecastAddress(const core::Settings& settings, const QueryText& query) {
  return settings.open_meteo_base + std::string(kForecastPath) + query.text();
}

std::string pressureUrl(const core::Settings& settings, double lat, double lon,
                        std::string_view past_days, std::string_view forecast_days) {
  QueryText query = placeQuery(lat, lon);
  query.add("hourly", "pressure_msl")
      .add("past_days", past_days)
      .add("forecast_days", forecast_days)
      .add("timeformat", "iso8601")
      .add("timezone", "GMT");
  return forecastAddress(settings, query);
}

// Hour texts come as "2026-06-27T06:00" in GMT.
std::optional<Instant> hourInstant(const std::string& text) {
  if (auto at = core::parseIso(text + ":00Z")) return at;
  return core::parseIso(text);
}

// Entry `i` when it is a plausible value, else the fallback.
double valueOr(const Json* list, std::size_t i, ReadingRange range, double fallback) {
  return within(numberAt(list, i), range).value_or(fallback);
}

schema::Rule weatherNowRule() {
  const schema::Rule number{.kind = schema::Kind::Number};
  return schema::objectOf({
      {"air_temp_f", number},
      {"wind_mph", {.kind = schema::Kind::Number, .min = 0}},
      {"wind_dir_deg", schema::numberIn(0, 360)},
      {"cloud_cover_pct", schema::numberIn(0, 100)},
      {"pressure_mb", number},
      {"observed_at", {.kind = schema::Kind::Text}},
  });
}

schema::Rule pressureHistoryRule() {
  return schema::objectOf({
      {"readings", schema::arrayOf(schema::objectOf({
                       {"ts", {.kind = schema::Kind::Text}},
                       {"pressure_mb", {.kind = schema::Kind::Number}},
                   }))},
  });
}

}  // namespace

std::string weatherNowUrl(const core::Settings& settings, double lat, double lon) {
  QueryText query = placeQuery(lat, lon);
  query.add("current", "temperature_2m,wind_speed_10m,wind_direction_10m,cloud_cover,pressure_msl")
      .add("temperature_unit", "fahrenheit")
      .add("wind_speed_unit", "mph")
      .add("timeformat", "iso8601")
      .add("timezone", "GMT");
  return forecastAddress(settings, query);
}

std::string pressureHistoryUrl(const core::Settings& settings, double lat, double lon) {
  return pressureUrl(settings, lat, lon, "1", "1");
}

std::string pressureSeriesUrl(const core::Settings& settings, double lat, double lon) {
  return pressureUrl(settings, lat, lon, "3", "2");
}

std::string forecastUrl(const core::Settings& settings, double lat, double lon,
                        std::optional<int> days, const std::optional<std::string>& zone) {
  QueryText query = placeQuery(lat, lon);
  query
      .add("hourly",
           "temperature_2m,wind_speed_10m,wind_gusts_10m,wind_direction_10m,"
           "precipitation_probability,cloud_cover,pressure_msl")
      .add("daily",
           "temperature_2m_max,temperature_2m_min,wind_speed_10m_max,wind_gusts_10m_max,"
           "wind_direction_10m_dominant,precipitation_probability_max,precipitation_sum,"
           "weather_code")
      .add("temperature_unit", "fahrenheit")
      .add("wind_speed_unit", "mph")
      .add("precipitation_unit", "inch")
      .add("timeformat", "unixtime")
      .add("timezone", zone.value_or("GMT"))
      .add("forecast_days", std::to_string(std::clamp(days.value_or(7), 1, 16)));
  return forecastAddress(settings, query);
}

std::string airTempHistoryUrl(const core::Settings& settings, double lat, double lon) {
  QueryText query = placeQuery(lat, lon);
  query.add("hourly", "temperature_2m")
      .add("temperature_unit", "fahrenheit")
      .add("timezone", "GMT")
      .add("past_days", "3")
      .add("forecast_days", "1");
  return forecastAddress(settings, query);
}

WeatherNow parseWeatherNow(const Json& answer, Instant now) {
  const Json* current = memberOf(answer, "current");
  const auto air = current != nullptr ? within(numberMember(*current, "temperature_2m"), kAirTempF)
                                      : std::nullopt;
  if (!air) throw std::runtime_error("Open-Meteo: missing current conditions");

  WeatherNow weather;
  weather.air_temp_f = *air;
  const auto value = [current](std::string_view key, ReadingRange range, double fallback) {
    return within(numberMember(*current, key), range).value_or(fallback);
  };
  weather.wind_mph = value("wind_speed_10m", kWindMph, 0);
  weather.wind_dir_deg = value("wind_direction_10m", kDegrees, 0);
  weather.cloud_cover_pct = value("cloud_cover", kPercent, 0);
  weather.pressure_mb = value("pressure_msl", kPressureMb, kStandardPressureMb);
  const auto time = textMember(*current, "time");
  weather.observed_at = time ? *time + ":00Z" : core::isoText(now);

  std::vector<schema::Violation> extra;
  checkDateTime(weather.observed_at, "observed_at", extra);
  requireLiveRecord(Json(weather), weatherNowRule(), std::move(extra), "Open-Meteo weather");
  return weather;
}

PressureHistory parsePressureHistory(const Json& answer) {
  PressureHistory history;
  const Json* hourly = memberOf(answer, "hourly");
  const Json* times = hourly != nullptr ? listMember(*hourly, "time") : nullptr;
  const Json* pressures = hourly != nullptr ? listMember(*hourly, "pressure_msl") : nullptr;
  std::vector<schema::Violation> extra;
  for (std::size_t i = 0; times != nullptr && i < times->size(); ++i) {
    const auto pressure = within(numberAt(pressures, i), kPressureMb);
    if (!pressure) continue;
    const auto time = textAt(times, i);
    const std::string path = "readings[" + std::to_string(history.readings.size()) + "].ts";
    if (!time) {
      extra.push_back({path, "expected an ISO date-time with zone"});
      continue;
    }
    history.readings.push_back({*time + ":00Z", *pressure});
    checkDateTime(history.readings.back().ts, path, extra);
  }
  requireLiveRecord(Json(history), pressureHistoryRule(), std::move(extra),
                    "Open-Meteo pressure history");
  return history;
}

Forecast parseForecast(const Json& answer) {
  Forecast forecast;
  if (const Json* hourly = memberOf(answer, "hourly")) {
    const Json* times = listMember(*hourly, "time");
    const Json* temps = listMember(*hourly, "temperature_2m");
    const Json* winds = listMember(*hourly, "wind_speed_10m");
    const Json* gusts = listMember(*hourly, "wind_gusts_10m");
    const Json* dirs = listMember(*hourly, "wind_direction_10m");
    const Json* precips = listMember(*hourly, "precipitation_probability");
    const Json* clouds = listMember(*hourly, "cloud_cover");
    const Json* pressures = listMember(*hourly, "pressure_msl");
    for (std::size_t i = 0; times != nullptr && i < times->size(); ++i) {
      const auto seconds = numberAt(times, i);
      const auto at = seconds ? instantFromSeconds(*seconds) : std::nullopt;
      if (!at) continue;  // an hour without a time cannot be placed
      ForecastHour hour;
      hour.time = *at;
      hour.temp_f = valueOr(temps, i, kAirTempF, 0);
      hour.wind_mph = valueOr(winds, i, kWindMph, 0);
      hour.gust_mph = valueOr(gusts, i, kWindMph, 0);
      hour.wind_dir_deg = valueOr(dirs, i, kDegrees, 0);
      hour.precip_pct = valueOr(precips, i, kPercent, 0);
      hour.cloud_pct = valueOr(clouds, i, kPercent, 0);
      hour.pressure_mb = valueOr(pressures, i, kPressureMb, kStandardPressureMb);
      forecast.hourly.push_back(hour);
    }
  }
  if (const Json* daily = memberOf(answer, "daily")) {
    // Zone offsets lie within a day; anything else is a malformed member and reads as missing.
    const double offset_s = numberMember(answer, "utc_offset_seconds").value_or(0);
    const Instant offset_ms =
        std::fabs(offset_s) <= 86400 ? static_cast<Instant>(offset_s * 1000.0) : 0;
    const Json* times = listMember(*daily, "time");
    const Json* mins = listMember(*daily, "temperature_2m_min");
    const Json* maxes = listMember(*daily, "temperature_2m_max");
    const Json* winds = listMember(*daily, "wind_speed_10m_max");
    const Json* gusts = listMember(*daily, "wind_gusts_10m_max");
    const Json* dirs = listMember(*daily, "wind_direction_10m_dominant");
    const Json* precip_pcts = listMember(*daily, "precipitation_probability_max");
    const Json* precip_sums = listMember(*daily, "precipitation_sum");
    const Json* codes = listMember(*daily, "weather_code");
    for (std::size_t i = 0; times != nullptr && i < times->size(); ++i) {
      const auto seconds = numberAt(times, i);
      const auto at = seconds ? instantFromSeconds(*seconds) : std::nullopt;
      if (!at) continue;
      // Six hours past local midnight names the local day whatever a daylight-saving change does.
      const Instant named = *at + offset_ms + kDayNameShiftMs;
      ForecastDay day;
      day.date = core::dateKey(core::utcCivil(named).date);
      day.temp_min_f = valueOr(mins, i, kAirTempF, 0);
      day.temp_max_f = valueOr(maxes, i, kAirTempF, 0);
      day.wind_max_mph = valueOr(winds, i, kWindMph, 0);
      day.gust_max_mph = valueOr(gusts, i, kWindMph, 0);
      day.wind_dir_deg = valueOr(dirs, i, kDegrees, 0);
      day.precip_pct = valueOr(precip_pcts, i, kPercent, 0);
      day.precip_in = valueOr(precip_sums, i, kRainIn, 0);
      day.weather_code = valueOr(codes, i, kWeatherCode, 0);
      forecast.daily.push_back(day);
    }
  }
  return forecast;
}

std::vector<AirTempReading> parseAirTempHistory(const Json& answer, Instant now) {
  std::vector<AirTempReading> readings;
  const Json* hourly = memberOf(answer, "hourly");
  const Json* times = hourly != nullptr ? listMember(*hourly, "time") : nullptr;
  const Json* temps = hourly != nullptr ? listMember(*hourly, "temperature_2m") : nullptr;
  for (std::size_t i = 0; times != nullptr && i < times->size(); ++i) {
    const auto text = textAt(times, i);
    const auto temp = within(numberAt(temps, i), kAirTempF);
    if (!text || !temp) continue;
    const auto at = hourInstant(*text);
    if (!at || *at > now) continue;
    readings.push_back({*at, *temp});
  }
  std::stable_sort(readings.begin(), readings.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  return readings;
}

WeatherNow fetchWeatherNow(const SourceAccess& access, double lat, double lon, Instant now) {
  return parseWeatherNow(access.client.getJson(weatherNowUrl(access.settings, lat, lon)), now);
}

PressureHistory fetchPressureHistory(const SourceAccess& access, double lat, double lon) {
  return parsePressureHistory(access.client.getJson(pressureHistoryUrl(access.settings, lat, lon)));
}

Forecast fetchForecast(const SourceAccess& access, double lat, double lon, std::optional<int> days,
                       const std::optional<std::string>& zone) {
  return parseForecast(access.client.getJson(forecastUrl(access.settings, lat, lon, days, zone)));
}

std::vector<PressureReading> fetchPressureSeries(const SourceAccess& access, double lat,
                                                 double lon) {
  try {
    return parsePressureHistory(access.client.getJson(pressureSeriesUrl(access.settings, lat, lon)))
        .readings;
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<AirTempReading> fetchAirTempHistory(const SourceAccess& access, double lat, double lon,
                                                Instant now) {
  try {
    return parseAirTempHistory(access.client.getJson(airTempHistoryUrl(access.settings, lat, lon)),
                               now);
  } catch (const std::exception&) {
    return {};
  }
}

void to_json(Json& out, const WeatherNow& weather) {
  out = {{"air_temp_f", weather.air_temp_f},     {"wind_mph", weather.wind_mph},
         {"wind_dir_deg", weather.wind_dir_deg}, {"cloud_cover_pct", weather.cloud_cover_pct},
         {"pressure_mb", weather.pressure_mb},   {"observed_at", weather.observed_at}};
}

void to_json(Json& out, const PressureReading& reading) {
  out = {{"ts", reading.ts}, {"pressure_mb", reading.pressure_mb}};
}

void to_json(Json& out, const PressureHistory& history) { out = {{"readings", history.readings}}; }

void to_json(Json& out, const ForecastHour& hour) {
  out = {{"time", core::isoText(hour.time)},  {"temp_f", hour.temp_f},
         {"wind_mph", hour.wind_mph},         {"gust_mph", hour.gust_mph},
         {"wind_dir_deg", hour.wind_dir_deg}, {"precip_pct", hour.precip_pct},
         {"cloud_pct", hour.cloud_pct},       {"pressure_mb", hour.pressure_mb}};
}

void to_json(Json& out, const ForecastDay& day) {
  out = {{"date", day.date},
         {"temp_min_f", day.temp_min_f},
         {"temp_max_f", day.temp_max_f},
         {"wind_max_mph", day.wind_max_mph},
         {"gust_max_mph", day.gust_max_mph},
         {"wind_dir_deg", day.wind_dir_deg},
         {"precip_pct", day.precip_pct},
         {"precip_in", day.precip_in},
         {"weather_code", day.weather_code}};
}

void to_json(Json& out, const Forecast& forecast) {
  out = {{"hourly", forecast.hourly}, {"daily", forecast.daily}};
}

void to_json(Json& out, const AirTempReading& reading) {
  out = {{"time", core::isoText(reading.time)}, {"temp_f", reading.temp_f}};
}

}  // namespace tarrowind::conditions
