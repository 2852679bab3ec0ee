// The freshwater read: the waters sorted by distance, then at once the town snapshot, the weather
// at the nearest water and its air history; the day and tomorrow are scored from them.
#include "reads/freshwater_read.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalogue/towns.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/snapshot.hpp"
#include "core/geo.hpp"
#include "model/local_clock.hpp"
#include "model/sun.hpp"
#include "reads/read_support.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::kMsPerDay;
using core::kMsPerHour;

// Where the day is read when no water is documented.
constexpr double kNoWaterLat = 26.1;
constexpr double kNoWaterLon = -80.3;
constexpr std::size_t kChangeMinHours = 60;
constexpr std::size_t kChangeBackHours = 48;

double localHours(Instant at, int offset_hours) {
  const Instant local = at + offset_hours * kMsPerHour;
  const Instant into_day = ((local % kMsPerDay) + kMsPerDay) % kMsPerDay;
  return static_cast<double>(into_day) / static_cast<double>(kMsPerHour);
}

std::optional<std::string> townName(const conditions::Centre& centre) {
  if (!centre.slug) return std::nullopt;
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (town.slug == *centre.slug) return town.name;
  }
  return std::nullopt;
}

struct ReadPoint {
  double lat = kNoWaterLat;
  double lon = kNoWaterLon;
};

struct DayInputs {
  std::optional<conditions::ConditionsSnapshot> snapshot;
  std::optional<conditions::WeatherNow> weather;
  std::vector<conditions::AirTempReading> history;
};

// The day at the water at `at`; `hour` pins the local hour (tomorrow is read at noon).
intel::FreshwaterDay freshwaterDay(const ReadPoint& point, Instant at, std::optional<double> hour,
                                   const DayInputs& inputs) {
  const model::Zone zone = catalogue::zoneAt(point.lat, point.lon);
  const int offset = model::zoneOffsetHours(zone, at);
  const model::SunTimes sun = model::lightTimes(at, point.lat, point.lon, offset);
  intel::FreshwaterDay day;
  day.month = std::string(model::localMonthKey(at, zone));
  day.at = at;
  day.local_hour = hour.value_or(localHours(at, offset));
  if (sun.sunrise) day.sunrise_hour = localHours(*sun.sunrise, offset);
  if (sun.sunset) day.sunset_hour = localHours(*sun.sunset, offset);

  std::vector<double> air;
  for (const conditions::AirTempReading& reading : inputs.history) air.push_back(reading.temp_f);
  if (inputs.weather) day.air_temp_f = inputs.weather->air_temp_f;
  day.water_temp_f = intel::estimateWaterTemp(air).value_or(day.air_temp_f.value_or(75));
  if (day.air_temp_f && air.size() >= kChangeMinHours) {
    day.air_temp_change_f = *day.air_temp_f - air[air.size() - 1 - kChangeBackHours];
  }
  if (inputs.weather) {
    day.cloud_cover_pct = inputs.weather->cloud_cover_pct;
    day.wind_mph = inputs.weather->wind_mph;
  } else if (inputs.snapshot) {
    day.wind_mph = inputs.snapshot->wind_mph;
  }
  if (inputs.snapshot) day.baro_trend = inputs.snapshot->baro_trend;
  return day;
}

}  // namespace

std::optional<std::string> farWaterNote(double miles, const std::optional<std::string>& town) {
  if (!(miles > kFarWaterMiles)) return std::nullopt;
  return "The nearest documented water is " + std::to_string(std::lround(miles)) + " miles from " +
         town.value_or("your town") + "; the day is read at that water, not at home.";
}

FreshwaterRead freshwaterRead(const ReadContext& context, std::string_view ref,
                              std::span<const catalogue::FreshwaterWater> waters) {
  const catalogue::FreshwaterSpecies* species = catalogue::freshwaterSpecies(ref);
  if (species == nullptr) {
    throw std::invalid_argument("unknown freshwater species: " + std::string(ref));
  }
  const conditions::Centre& centre = context.centre;
  const Instant now = context.now;

  std::vector<std::pair<double, const catalogue::FreshwaterWater*>> by_distance;
  for (const catalogue::FreshwaterWater& water : waters) {
    by_distance.emplace_back(core::greatCircleMiles(centre.lat, centre.lon, water.lat, water.lon),
                             &water);
  }
  std::stable_sort(by_distance.begin(), by_distance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ReadPoint point;
  if (!by_distance.empty())
    point = {by_distance.front().second->lat, by_distance.front().second->lon};

  const conditions::SourceAccess access{context.live, context.live.settings()};
  SampledParts sources;  // by source, mapped onto the members below
  auto snapshot = startPart([&]() -> std::optional<conditions::ConditionsSnapshot> {
    try {
      return conditions::townSnapshot(context.live, centre, now, context.stormCellsViaRoute);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  });
  auto weather =
      startWatchedPart(sources, "weather", [&]() -> std::optional<conditions::WeatherNow> {
        try {
          return conditions::fetchWeatherNow(access, point.lat, point.lon, now);
        } catch (const std::exception&) {
          return std::nullopt;
        }
      });
  auto history = startWatchedPart(sources, "history", [&] {
    return conditions::fetchAirTempHistory(access, point.lat, point.lon, now);
  });
  const DayInputs inputs{snapshot.get(), weather.get(), history.get()};
  SampledParts sampled;
  const bool weather_sampled = inputs.weather && sources.any({"weather"});
  const bool history_sampled = !inputs.history.empty() && sources.any({"history"});
  bool snapshot_sampled = false;
  if (inputs.snapshot) {
    snapshot_sampled = sampledField(*inputs.snapshot, "baro_trend") ||
                       (!inputs.weather && sampledField(*inputs.snapshot, "wind_mph"));
  }
  sampled.markIf(weather_sampled || history_sampled || snapshot_sampled,
                 {"report", "tomorrow", "waters"});
  sampled.markIf(weather_sampled, {"airTempF"});
  sampled.markIf(history_sampled, {"estimatedTempF"});

  FreshwaterRead read;
  read.ref = species->ref;
  read.species = *species;
  const intel::FreshwaterDay today = freshwaterDay(point, now, std::nullopt, inputs);
  read.report = intel::freshwaterReport(*species, today);
  read.tomorrow =
      intel::freshwaterReport(*species, freshwaterDay(point, now + kMsPerDay, 12, inputs));
  for (const auto& [miles, water] : by_distance) {
    if (!water->species.contains(species->ref)) continue;
    read.waters.push_back({*water, miles, intel::waterFit(species->ref, *water, read.report)});
  }
  read.town = townName(centre);
  // Measured to the point the day was read at, which is the fallback point when no water is listed.
  read.farNote =
      farWaterNote(core::greatCircleMiles(centre.lat, centre.lon, point.lat, point.lon), read.town);
  std::vector<double> air;
  for (const conditions::AirTempReading& reading : inputs.history) air.push_back(reading.temp_f);
  read.estimatedTempF = intel::estimateWaterTemp(air);
  read.airTempF = today.air_temp_f;
  read.sampledParts = sampled.names();
  return read;
}

FreshwaterRead freshwaterRead(const ReadContext& context, std::string_view ref) {
  return freshwaterRead(context, ref, catalogue::freshwaterWaters());
}

void to_json(core::Json& out, const FreshwaterWaterRead& water) {
  out = water.water;
  out["miles"] = water.miles;
  out["fit"] = water.fit;
}

void to_json(core::Json& out, const FreshwaterRead& read) {
  out = core::Json{{"ref", read.ref},
                   {"species", read.species},
                   {"report", read.report},
                   {"tomorrow", read.tomorrow},
                   {"waters", read.waters}};
  if (read.farNote) out["farNote"] = *read.farNote;
  if (read.estimatedTempF) out["estimatedTempF"] = *read.estimatedTempF;
  if (read.airTempF) out["airTempF"] = *read.airTempF;
  if (read.town) out["town"] = *read.town;
  addSampleMarks(out, read.sampledParts);
}

}  // namespace tarrowind::reads
