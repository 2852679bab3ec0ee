// The forecast read: the forecast, the wave maxima and the current events are asked at once; the
// tide and the solunar periods come from the built-in tables and the sky model.
#include "reads/forecast_read.hpp"

#include <algorithm>

#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "conditions/live_water.hpp"
#include "conditions/marine.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "reads/read_support.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::kMsPerDay;
using core::kMsPerHour;

constexpr int kForecastDays = 5;
constexpr std::size_t kWindowCount = 8;

intel::HourlyWeather weatherHour(const conditions::ForecastHour& hour) {
  return {.time = hour.time,
          .temp_f = hour.temp_f,
          .wind_mph = hour.wind_mph,
          .wind_dir_deg = hour.wind_dir_deg,
          .gust_mph = hour.gust_mph,
          .precip_pct = hour.precip_pct,
          .pressure_mb = hour.pressure_mb};
}

// The major and minor periods of the local days 0 to kForecastDays.
void addSolunarPeriods(intel::BiteInputs& inputs, const conditions::Centre& centre, Instant now) {
  const model::Zone zone = catalogue::zoneAt(centre.lat, centre.lon);
  const Instant midnight = model::localDayStart(model::localDate(now, zone), zone);
  for (int day = 0; day <= kForecastDays; ++day) {
    const Instant noon = midnight + day * kMsPerDay + 12 * kMsPerHour;
    const model::SolunarDay solunar =
        model::solunarDay({noon, model::zoneOffsetHours(zone, noon), centre.lat, centre.lon});
    inputs.solunarMajor.insert(inputs.solunarMajor.end(), solunar.major_periods.begin(),
                               solunar.major_periods.end());
    inputs.solunarMinor.insert(inputs.solunarMinor.end(), solunar.minor_periods.begin(),
                               solunar.minor_periods.end());
  }
}

}  // namespace

ForecastRead forecastRead(const conditions::SourceAccess& access, const conditions::Centre& centre,
                          Instant now) {
  const std::string zone(catalogue::zoneAt(centre.lat, centre.lon).name());
  const auto station = catalogue::nearestCurrentStation(centre.lat, centre.lon);

  SampledParts sources;  // by source, mapped onto the members below
  auto forecast = startWatchedPart(sources, "forecast", [&] {
    return conditions::fetchForecast(access, centre.lat, centre.lon, kForecastDays, zone);
  });
  auto waves = startWatchedPart(sources, "waves", [&] {
    return conditions::fetchWaveMaxima(access, centre.lat, centre.lon, kForecastDays, zone);
  });
  auto currents = startWatchedPart(sources, "currents", [&] {
    if (!station) return std::vector<model::CurrentPrediction>{};
    return conditions::currentEventsLiveFirst(access, station->id, now, kForecastDays);
  });
  const std::vector<conditions::WaveMax> wave_maxima = waves.get();
  const std::vector<model::CurrentPrediction> events = currents.get();

  ForecastRead read;
  conditions::Forecast weather;
  try {
    weather = forecast.get();
  } catch (const std::exception&) {
    return read;  // the screen shows empty lists; the other screens read their own sources
  }
  const bool forecast_sampled = sources.any({"forecast"});
  const bool waves_sampled = sources.any({"waves"});
  const bool currents_sampled = sources.any({"currents"});

  for (const conditions::ForecastDay& day : weather.daily) {
    ForecastDailyRow row{.day = day};
    for (const conditions::WaveMax& wave : wave_maxima) {
      if (wave.date == day.date) row.wave_max_ft = wave.wave_max_ft;
    }
    row.run = intel::runConditions({.windMph = day.wind_max_mph, .seasFt = row.wave_max_ft});
    read.daily.push_back(std::move(row));
  }

  intel::BiteInputs inputs;
  for (const conditions::ForecastHour& hour : weather.hourly) {
    if (hour.time >= now - kMsPerHour) inputs.hourly.push_back(weatherHour(hour));
  }
  const catalogue::Place place{.slug = centre.slug, .lat = centre.lat, .lon = centre.lon};
  inputs.tideExtrema = catalogue::windowExtremes(place, now, 6, 24 * kForecastDays)
                           .value_or(std::vector<model::TideExtreme>{});
  if (events.size() >= 2) inputs.currentExtrema = events;
  addSolunarPeriods(inputs, centre, now);

  read.timeline = intel::hourlyBite(inputs);
  read.windows = intel::biteWindows(read.timeline, 4);
  if (read.windows.size() > kWindowCount) read.windows.resize(kWindowCount);
  if (!read.timeline.empty()) {
    const auto best = std::max_element(
        read.timeline.begin(), read.timeline.end(),
        [](const intel::BiteHour& a, const intel::BiteHour& b) { return a.score < b.score; });
    read.patternSig = intel::patternOf(*best);
    read.patternWindows = intel::patternWindows(read.timeline, *read.patternSig);
  }

  for (const model::CurrentPrediction& event : events) {
    read.currentTurnsByDate[model::localDateKey(event.time,
                                                catalogue::zoneAt(centre.lat, centre.lon))]
        .push_back({event.type, event.time});
  }
  if (station) read.currentStationName = station->name;

  // A member is marked only when it holds something a sampled answer gave.
  SampledParts sampled;
  sampled.markIf(!read.daily.empty() && (forecast_sampled || waves_sampled), {"daily"});
  const bool hours_sampled = forecast_sampled || currents_sampled;
  sampled.markIf(!read.timeline.empty() && hours_sampled, {"timeline"});
  sampled.markIf(!read.windows.empty() && hours_sampled, {"windows"});
  sampled.markIf(read.patternSig.has_value() && hours_sampled, {"patternSig"});
  sampled.markIf(!read.patternWindows.empty() && hours_sampled, {"patternWindows"});
  sampled.markIf(!read.currentTurnsByDate.empty() && currents_sampled, {"currentTurnsByDate"});
  read.sampledParts = sampled.names();
  return read;
}

ForecastRead forecastRead(const ReadContext& context) {
  return forecastRead({context.live, context.live.settings()}, context.centre, context.now);
}

void to_json(core::Json& out, const ForecastDailyRow& row) {
  out = row.day;
  if (row.wave_max_ft) out["wave_max_ft"] = *row.wave_max_ft;
  out["run"] = row.run;
}

void to_json(core::Json& out, const CurrentTurn& turn) {
  out = core::Json{{"type", turn.type}, {"time", core::isoText(turn.time)}};
}

void to_json(core::Json& out, const ForecastRead& read) {
  out = core::Json::object();
  out["daily"] = read.daily;
  out["timeline"] = read.timeline;
  out["windows"] = read.windows;
  if (read.patternSig) out["patternSig"] = *read.patternSig;
  out["patternWindows"] = read.patternWindows;
  out["currentTurnsByDate"] = core::Json::object();
  for (const auto& [date, turns] : read.currentTurnsByDate) out["currentTurnsByDate"][date] = turns;
  if (read.currentStationName) out["currentStationName"] = *read.currentStationName;
  addSampleMarks(out, read.sampledParts);
}

}  // namespace tarrowind::reads
