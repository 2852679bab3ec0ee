// Latest water temperature and water level from CO-OPS gauges, and the level against the table.
#include "conditions/noaa_gauges.hpp"

#include <cmath>
#include <stdexcept>

#include "conditions/noaa_query.hpp"
#include "conditions/reading_bounds.hpp"
#include "conditions/sample_watch.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::conditions {
namespace {

namespace schema = core::schema;

constexpr core::Instant kNearestPredictionMs = 15 * core::kMsPerMinute;

const schema::Rule kNumber{.kind = schema::Kind::Number};

const core::Json& dataRows(const core::Json& answer) { return noaaMember(answer, "data"); }

core::Json numberOrNull(const std::optional<double>& number) {
  return number ? core::Json(*number) : core::Json();
}

// Validates the record and reads it back with the time as an instant.
core::Instant requireReading(const core::Json& record, const schema::Rule& rule,
                             const std::string& time_field, std::string_view what) {
  requireNoaaRecord(record, rule, {"/" + time_field}, what);
  return *core::parseIso(record[time_field].get<std::string>());
}

std::string waterLevelUrl(const core::Settings& settings, std::string_view station_id) {
  return noaaDataUrl(settings, {
                                   {"product", "water_level"},
                                   {"date", "latest"},
                                   {"station", std::string(station_id)},
                                   {"datum", "MLLW"},
                                   {"units", "english"},
                                   {"time_zone", "gmt"},
                                   {"format", "json"},
                                   {"application", "tarrowind"},
                               });
}

std::string sixMinuteUrl(const core::Settings& settings, std::string_view station_id,
                         core::Instant observed_at) {
  return noaaDataUrl(settings, {
                                   {"product", "predictions"},
                                   {"interval", "6"},
                                   {"station", std::string(station_id)},
                                   {"begin_date", noaaDateTimeText(observed_at - core::kMsPerHour)},
                                   {"range", "2"},
                                   {"datum", "MLLW"},
                                   {"units", "english"},
                                   {"time_zone", "gmt"},
                                   {"format", "json"},
                                   {"application", "tarrowind"},
                               });
}

}  // namespace

WaterTempReading parseLatestWaterTemp(const core::Json& answer, std::string_view station_id) {
  const core::Json& rows = dataRows(answer);
  if (!rows.is_array() || rows.empty()) {
    throw std::runtime_error("NOAA water temp: no data for station " + std::string(station_id));
  }
  const core::Json& last = rows.back();
  const core::Json record = {
      {"station_id", station_id},
      {"water_temp_f", numberOrNull(within(noaaNumber(noaaMember(last, "v")), kWaterTempF))},
      {"observed_at", noaaTimeField(noaaMember(last, "t"))}};
  static const schema::Rule rule = schema::objectOf({
      {"station_id", {}},
      {"water_temp_f", kNumber},
      {"observed_at", {}},
  });
  const core::Instant at = requireReading(record, rule, "observed_at",
                                          "NOAA water temp for station " + std::string(station_id));
  return {std::string(station_id), record["water_temp_f"].get<double>(), at};
}

WaterLevelObservation parseWaterLevelObservation(const core::Json& answer,
                                                 std::string_view station_id) {
  const core::Json& rows = dataRows(answer);
  if (rows.is_array() && !rows.empty()) {
    const core::Json& t = noaaMember(rows.front(), "t");
    const auto at = parseNoaaTime(t);
    const auto level = within(noaaNumber(noaaMember(rows.front(), "v")), kTideHeightFt);
    if (at && level) return {t.get<std::string>(), *at, *level};
  }
  throw std::runtime_error("NOAA water level: no observation at " + std::string(station_id));
}

std::vector<PredictedHeight> parsePredictedHeights(const core::Json& answer) {
  std::vector<PredictedHeight> heights;
  const core::Json& rows = noaaMember(answer, "predictions");
  if (!rows.is_array()) return heights;
  for (const core::Json& row : rows) {
    const auto at = parseNoaaTime(noaaMember(row, "t"));
    const auto height = within(noaaNumber(noaaMember(row, "v")), kTideHeightFt);
    if (at && height) heights.push_back({*at, *height});
  }
  return heights;
}

WaterLevelRead waterLevelRead(std::string_view station_id, const WaterLevelObservation& observed,
                              const std::vector<PredictedHeight>& predicted) {
  const PredictedHeight* nearest = nullptr;
  for (const PredictedHeight& p : predicted) {
    if (nearest == nullptr ||
        std::llabs(p.at - observed.at) < std::llabs(nearest->at - observed.at)) {
      nearest = &p;
    }
  }
  if (nearest == nullptr || std::llabs(nearest->at - observed.at) > kNearestPredictionMs) {
    throw std::runtime_error("NOAA water level: no prediction near " + observed.t);
  }
  const double offset = model::roundTo(observed.observed_ft - nearest->height_ft, 2);
  const core::Json record = {{"stationId", station_id},
                             {"at", core::isoText(observed.at)},
                             {"observed_ft", observed.observed_ft},
                             {"predicted_ft", nearest->height_ft},
                             {"offset_ft", offset}};
  static const schema::Rule rule = schema::objectOf({
      {"stationId", {}},
      {"at", {}},
      {"observed_ft", kNumber},
      {"predicted_ft", kNumber},
      {"offset_ft", kNumber},
  });
  requireNoaaRecord(record, rule, {"/at"},
                    "NOAA water level for station " + std::string(station_id));
  return {std::string(station_id), observed.at, observed.observed_ft, nearest->height_ft, offset};
}

GaugeTempRead parseGaugeTemp(const core::Json& answer, std::string_view station_id) {
  const core::Json& rows = dataRows(answer);
  if (rows.is_array() && !rows.empty()) {
    const auto at = parseNoaaTime(noaaMember(rows.front(), "t"));
    const auto temp = within(noaaNumber(noaaMember(rows.front(), "v")), kWaterTempF);
    if (at && temp) {
      const core::Json record = {
          {"stationId", station_id}, {"at", core::isoText(*at)}, {"temp_f", *temp}};
      static const schema::Rule rule = schema::objectOf({
          {"stationId", {}},
          {"at", {}},
          {"temp_f", kNumber},
      });
      requireNoaaRecord(record, rule, {"/at"},
                        "NOAA gauge temperature for station " + std::string(station_id));
      return {std::string(station_id), *at, *temp};
    }
  }
  throw std::runtime_error("NOAA water temp: no observation at " + std::string(station_id));
}

WaterTempReading fetchLatestWaterTemp(const SourceAccess& access, std::string_view station_id) {
  const std::string url = noaaDataUrl(access.settings, {
                                                           {"product", "water_temperature"},
                                                           {"application", "pelora"},
                                                           {"station", std::string(station_id)},
                                                           {"time_zone", "gmt"},
                                                           {"units", "english"},
                                                           {"date", "latest"},
                                                           {"format", "json"},
                                                       });
  return parseLatestWaterTemp(access.client.getJson(url), station_id);
}

WaterLevelRead fetchWaterLevelRead(const SourceAccess& access, std::string_view station_id) {
  // The predictions are asked for the observation's time: never a time a sample made up.
  const WaterLevelObservation observed = [&] {
    const SampleWatch refuseSamples(SampleWatch::Samples::kRefused);
    return parseWaterLevelObservation(
        access.client.getJson(waterLevelUrl(access.settings, station_id)), station_id);
  }();
  const auto predicted = parsePredictedHeights(
      access.client.getJson(sixMinuteUrl(access.settings, station_id, observed.at)));
  return waterLevelRead(station_id, observed, predicted);
}

GaugeTempRead fetchGaugeTemp(const SourceAccess& access, std::string_view station_id) {
  const std::string url = noaaDataUrl(access.settings, {
                                                           {"product", "water_temperature"},
                                                           {"date", "latest"},
                                                           {"station", std::string(station_id)},
                                                           {"units", "english"},
                                                           {"time_zone", "gmt"},
                                                           {"format", "json"},
                                                           {"application", "tarrowind"},
                                                       });
  return parseGaugeTemp(access.client.getJson(url), station_id);
}

void to_json(core::Json& out, const WaterTempReading& reading) {
  out = {{"station_id", reading.station_id},
         {"water_temp_f", reading.water_temp_f},
         {"observed_at", core::isoText(reading.observed_at)}};
}

void to_json(core::Json& out, const WaterLevelRead& read) {
  out = {{"stationId", read.stationId},
         {"at", core::isoText(read.at)},
         {"observed_ft", read.observed_ft},
         {"predicted_ft", read.predicted_ft},
         {"offset_ft", read.offset_ft}};
}

void to_json(core::Json& out, const GaugeTempRead& read) {
  out = {{"stationId", read.stationId}, {"at", core::isoText(read.at)}, {"temp_f", read.temp_f}};
}

}  // namespace tarrowind::conditions
