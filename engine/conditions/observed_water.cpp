// Gauges and satellite near a place, each kept only while its reading is fresh.
#include "conditions/observed_water.hpp"

#include "catalogue/station_directory.hpp"
#include "conditions/noaa_gauges.hpp"
#include "conditions/reading_bounds.hpp"
#include "conditions/satellite_sst.hpp"
#include "conditions/task_pool.hpp"

namespace tarrowind::conditions {
namespace {

template <typename T>
std::optional<T> orNothing(Task<std::optional<T>>& pending) {
  try {
    return pending.get();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Fresh, and not stamped after now (such a reading would never grow stale).
bool freshGaugeReading(core::Instant at, core::Instant now) {
  return model::isFreshReading(core::isoText(at), now) && notAfter(at, now);
}

std::optional<ObservedLevel> levelNear(const SourceAccess& access, double lat, double lon,
                                       core::Instant now) {
  const auto gauge = catalogue::nearestGauge("level", lat, lon, kObservedGaugeMiles);
  if (!gauge) return std::nullopt;
  const WaterLevelRead read = fetchWaterLevelRead(access, gauge->id);
  if (!freshGaugeReading(read.at, now)) return std::nullopt;
  return ObservedLevel{gauge->name,      gauge->distance_mi, read.at,
                       read.observed_ft, read.predicted_ft,  model::gaugeRead(read.offset_ft)};
}

std::optional<ObservedTemp> tempNear(const SourceAccess& access, double lat, double lon,
                                     core::Instant now) {
  const auto gauge = catalogue::nearestGauge("temp", lat, lon, kObservedGaugeMiles);
  if (!gauge) return std::nullopt;
  const GaugeTempRead read = fetchGaugeTemp(access, gauge->id);
  if (!freshGaugeReading(read.at, now)) return std::nullopt;
  return ObservedTemp{gauge->name, gauge->distance_mi, read.at, read.temp_f};
}

// CoastWatch's cell nearest the centre, its time read as an instant.
std::optional<ObservedSatellite> coastWatchNear(const SourceAccess& access, double lat,
                                                double lon) {
  const auto sst = satelliteSstNear(access, lat, lon);
  if (!sst) return std::nullopt;
  const auto at = core::parseIso(sst->at);
  if (!at) return std::nullopt;
  return ObservedSatellite{*at, sst->temp_f, sst->cell_km};
}

std::optional<ObservedSatellite> satelliteNear(const SourceAccess& access,
                                               const SatelliteSstRead& satellite, double lat,
                                               double lon, core::Instant now) {
  auto reading = satellite ? satellite(lat, lon) : coastWatchNear(access, lat, lon);
  if (!reading || now - reading->at > kSatelliteFreshMs || !notAfter(reading->at, now)) {
    return std::nullopt;
  }
  return reading;
}

}  // namespace

ObservedWater observedWater(const SourceAccess& access, const Centre& centre, core::Instant now,
                            const SatelliteSstRead& satellite) {
  const double lat = centre.lat, lon = centre.lon;
  auto level = runTask([&] { return levelNear(access, lat, lon, now); });
  auto temp = runTask([&] { return tempNear(access, lat, lon, now); });
  auto sst = runTask([&] { return satelliteNear(access, satellite, lat, lon, now); });
  return {orNothing(level), orNothing(temp), orNothing(sst)};
}

std::optional<ObservedTemp> observedTemp(const SourceAccess& access, const Centre& centre,
                                         core::Instant now) {
  try {
    return tempNear(access, centre.lat, centre.lon, now);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

ObservedWater observedWater(const SourceAccess& access, core::Instant now) {
  return observedWater(access, kDefaultCentre, now);
}

void to_json(core::Json& out, const ObservedLevel& level) {
  out = {{"station", level.station},           {"distance_mi", level.distance_mi},
         {"at", core::isoText(level.at)},      {"observed_ft", level.observed_ft},
         {"predicted_ft", level.predicted_ft}, {"read", level.read}};
}

void to_json(core::Json& out, const ObservedTemp& temp) {
  out = {{"station", temp.station},
         {"distance_mi", temp.distance_mi},
         {"at", core::isoText(temp.at)},
         {"temp_f", temp.temp_f}};
}

void to_json(core::Json& out, const ObservedSatellite& satellite) {
  out = {{"at", core::isoText(satellite.at)},
         {"temp_f", satellite.temp_f},
         {"cell_km", satellite.cell_km}};
}

void to_json(core::Json& out, const ObservedWater& water) {
  out = core::Json::object();
  out["level"] = water.level ? core::Json(*water.level) : core::Json();
  out["temp"] = water.temp ? core::Json(*water.temp) : core::Json();
  out["satellite"] = water.satellite ? core::Json(*water.satellite) : core::Json();
}

}  // namespace tarrowind::conditions
