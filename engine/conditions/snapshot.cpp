// Snapshot assembly: the concurrent requests, the fallbacks and the tide, sight and storm fields.
#include "conditions/snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "conditions/marine.hpp"
#include "conditions/noaa_gauges.hpp"
#include "conditions/noaa_tides.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/red_tide.hpp"
#include "conditions/sample_watch.hpp"
#include "conditions/sight.hpp"
#include "conditions/storm_alerts.hpp"
#include "conditions/storm_cells.hpp"
#include "conditions/storm_status.hpp"
#include "conditions/task_pool.hpp"
#include "conditions/usgs_water.hpp"
#include "model/barometer.hpp"
#include "model/currents.hpp"
#include "model/local_clock.hpp"
#include "model/sun.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::conditions {

namespace {

constexpr Instant kPressureFreshMs = 6 * core::kMsPerHour;
constexpr Instant kTideNearMs = 12 * core::kMsPerHour;
constexpr double kTownWindowHours = 18;
constexpr std::string_view kAlertArea = "FL";

// A source's answer, or nothing when it failed, and whether a built-in sample gave it.
template <typename Result>
struct Sourced {
  std::optional<Result> value;
  bool sampled = false;

  explicit operator bool() const { return value.has_value(); }
  const Result& operator*() const { return *value; }
  const Result* operator->() const { return &*value; }
};

// Runs a request on the pool under its own watch; a request that fails becomes nothing.
template <typename Fetch>
auto optionalTask(Fetch fetch) {
  using Result = decltype(fetch());
  return runTask([fetch = std::move(fetch)]() -> Sourced<Result> {
    SampleWatch watch;
    try {
      Result value = fetch();
      return {std::move(value), watch.sampled()};
    } catch (const std::exception&) {
      return {};
    }
  });
}

void noteSampled(ConditionsSnapshot& snapshot, bool sampled,
                 std::initializer_list<const char*> fields) {
  if (!sampled) return;
  snapshot.sample = true;
  for (const char* field : fields) {
    if (std::find(snapshot.sampled_fields.begin(), snapshot.sampled_fields.end(), field) ==
        snapshot.sampled_fields.end()) {
      snapshot.sampled_fields.push_back(field);
    }
  }
}

std::vector<model::PressureReading> pressureReadings(const PressureHistory& history) {
  std::vector<model::PressureReading> readings;
  for (const auto& reading : history.readings) {
    if (const auto ts = core::parseIso(reading.ts)) readings.push_back({*ts, reading.pressure_mb});
  }
  return readings;
}

// The trend at now; nothing when no reading lies within six hours of it.
std::optional<std::string> baroTrendAt(const std::optional<PressureHistory>& history, Instant now) {
  if (!history) return std::nullopt;
  const auto readings = pressureReadings(*history);
  for (const auto& reading : readings) {
    if (std::llabs(reading.ts - now) <= kPressureFreshMs) return model::baroTrend(readings, now);
  }
  return std::nullopt;
}

Instant localDay(Instant at, int offset_hours) {
  const Instant local = at + offset_hours * core::kMsPerHour;
  return local - (((local % core::kMsPerDay) + core::kMsPerDay) % core::kMsPerDay);
}

// The range of the extremes on now's local date when there are two of them, else of them all.
double dayRange(const std::vector<model::TideExtreme>& extremes, Instant now, int offset_hours) {
  std::vector<model::TideExtreme> today;
  for (const auto& extreme : extremes) {
    if (localDay(extreme.time, offset_hours) == localDay(now, offset_hours)) {
      today.push_back(extreme);
    }
  }
  return model::tideRange(today.size() >= 2 ? today : extremes);
}

bool anyNear(const std::vector<model::TideExtreme>& extremes, Instant now) {
  for (const auto& extreme : extremes) {
    if (std::llabs(extreme.time - now) <= kTideNearMs) return true;
  }
  return false;
}

void setTides(ConditionsSnapshot& snapshot, const std::vector<model::TideExtreme>& extremes,
              const SnapshotPlace& place, const AssemblyOptions& options) {
  if (!anyNear(extremes, options.now)) return;
  snapshot.tide = model::tideAt(extremes, options.now);
  snapshot.tide_range_ft = options.tideRangeFt
                               ? *options.tideRangeFt
                               : dayRange(extremes, options.now, place.tzOffsetHours);
  snapshot.tide_movement = model::tideMovement(extremes, options.now);
}

core::Settings withoutServiceRoutes(core::Settings settings) {
  settings.service_base.clear();
  return settings;
}

}  // namespace

ConditionsSnapshot assembleSnapshot(const SourceAccess& access, const SnapshotPlace& place,
                                    const AssemblyOptions& options) {
  const Instant now = options.now;
  const core::Settings direct_settings = withoutServiceRoutes(access.settings);
  const SourceAccess cells_access{access.client,
                                  options.stormCellsViaRoute ? access.settings : direct_settings};
  const core::CivilDate from = core::utcCivil(now - core::kMsPerDay).date;
  const core::CivilDate to = core::utcCivil(now + core::kMsPerDay).date;

  auto water = optionalTask([&] { return fetchLatestWaterTemp(access, place.tideStationId); });
  auto weather = optionalTask([&] { return fetchWeatherNow(access, place.lat, place.lon, now); });
  auto red_tide =
      optionalTask([&] { return fetchRedTide(access, place.county, place.lat, place.lon, now); });
  auto salinity = optionalTask([&]() -> std::optional<SalinityReading> {
    if (!place.salinitySiteId) return std::nullopt;
    return fetchSalinity(access, *place.salinitySiteId);
  });
  auto tides =
      optionalTask([&] { return fetchTideExtremes(access, place.tideStationId, from, to); });
  auto alerts = optionalTask([&] { return fetchAlerts(access, std::string(kAlertArea)); });
  auto pressure = optionalTask([&] { return fetchPressureHistory(access, place.lat, place.lon); });
  auto cells =
      optionalTask([&] { return fetchStormCells(cells_access, place.lat, place.lon, now); });

  ConditionsSnapshot snapshot;
  snapshot.spot_id = place.spotId;
  snapshot.fetched_at = now;
  snapshot.solunar = model::solunarDay({now, place.tzOffsetHours, place.lat, place.lon});

  const auto weather_now = weather.get();
  const auto water_now = water.get();
  const auto pressure_now = pressure.get();
  if (const auto trend = baroTrendAt(pressure_now.value, now)) {
    snapshot.baro_trend = *trend;
    noteSampled(snapshot, pressure_now.sampled, {"baro_trend"});
  }
  if (water_now) {
    snapshot.water_temp_f = water_now->water_temp_f;
    noteSampled(snapshot, water_now.sampled, {"water_temp_f"});
  } else if (weather_now) {
    snapshot.water_temp_f = weather_now->air_temp_f;
    noteSampled(snapshot, weather_now.sampled, {"water_temp_f"});
  }

  const auto live_tides = tides.get();
  if (!options.tideExtrema.empty()) {
    setTides(snapshot, options.tideExtrema, place, options);
  } else if (live_tides) {
    setTides(snapshot, live_tides->extrema, place, options);
    if (snapshot.tide) {
      noteSampled(snapshot, live_tides.sampled, {"tide", "tide_range_ft", "tide_movement"});
    }
  }

  if (const auto status = red_tide.get()) {
    snapshot.red_tide_status = status->status;
    noteSampled(snapshot, status.sampled, {"red_tide_status"});
  }
  if (const auto reading = salinity.get(); reading && *reading) {
    snapshot.salinity_ppt = (*reading)->salinity_ppt;
    noteSampled(snapshot, reading.sampled, {"salinity_ppt"});
  }
  if (weather_now) {
    snapshot.wind_mph = weather_now->wind_mph;
    snapshot.wind_dir = std::string(model::compassShort(weather_now->wind_dir_deg));
    snapshot.sight_fishing_score = sightRating(model::solarElevation(now, place.lat, place.lon),
                                               weather_now->cloud_cover_pct, weather_now->wind_mph);
    noteSampled(snapshot, weather_now.sampled, {"wind_mph", "wind_dir", "sight_fishing_score"});
  }
  snapshot.sight_fishing_window = sightWindow(now, place.lat, place.lon);

  const auto storm_cells = cells.get();
  if (const auto nws_alerts = alerts.get()) {
    StormInputs inputs{.nwsAlerts = *nws_alerts, .county = place.county, .now = now};
    if (storm_cells && !storm_cells->empty()) inputs.cells = *storm_cells;
    snapshot.storm_status = stormStatus(inputs);
    noteSampled(snapshot, nws_alerts.sampled || (storm_cells && storm_cells.sampled),
                {"storm_status"});
  }

  leaveOutInvalidFields(snapshot);
  return snapshot;
}

ConditionsSnapshot townSnapshot(LiveClient& live, const Centre& centre, Instant at,
                                bool stormCellsViaRoute) {
  const auto town_station = centre.slug ? catalogue::townTideStation(*centre.slug) : std::nullopt;
  const std::string station =
      town_station ? town_station->id : spotPlace(kDefaultSpotId, at).tideStationId;
  const SnapshotPlace place{centre.slug.value_or(std::string(kDefaultSpotId)),
                            station,
                            centre.lat,
                            centre.lon,
                            std::string(catalogue::countyAt(centre.lat, centre.lon)),
                            model::zoneOffsetHours(catalogue::zoneAt(centre.lat, centre.lon), at),
                            {}};

  const catalogue::Place table_place{centre.slug, centre.lat, centre.lon, station};
  const auto day = catalogue::dayExtremes(table_place, at);
  auto window = catalogue::windowExtremes(table_place, at, kTownWindowHours, kTownWindowHours);
  if (!window || window->empty()) window = day;

  AssemblyOptions options{.now = at, .stormCellsViaRoute = stormCellsViaRoute};
  if (window) options.tideExtrema = *window;
  if (day && !day->empty()) options.tideRangeFt = model::tideRange(*day);

  const SourceAccess access{live, live.settings()};
  auto marine = optionalTask([&] { return fetchMarineSst(access, centre.lat, centre.lon); });
  ConditionsSnapshot snapshot = assembleSnapshot(access, place, options);
  if (const auto sea = marine.get(); sea && *sea && std::isfinite(**sea)) {
    snapshot.water_temp_f = **sea;
    std::erase(snapshot.sampled_fields, "water_temp_f");
    noteSampled(snapshot, sea.sampled, {"water_temp_f"});
    snapshot.sample = !snapshot.sampled_fields.empty();
    leaveOutInvalidFields(snapshot);
  }
  return snapshot;
}

ConditionsSnapshot spotSnapshot(LiveClient& live, std::string_view spot_id, Instant at,
                                bool stormCellsViaRoute) {
  return assembleSnapshot({live, live.settings()}, spotPlace(spot_id, at),
                          {.now = at, .stormCellsViaRoute = stormCellsViaRoute});
}

}  // namespace tarrowind::conditions
