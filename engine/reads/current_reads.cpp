// Current readings for the screens: the nearest station's events, live first.
#include "reads/current_reads.hpp"

#include <set>

#include "catalogue/species.hpp"
#include "catalogue/station_directory.hpp"
#include "conditions/live_water.hpp"
#include "reads/read_support.hpp"

namespace tarrowind::reads {

namespace {

struct StationEvents {
  std::optional<CurrentStation> station;
  std::vector<model::CurrentPrediction> events;
};

StationEvents nearestStationEvents(const ReadContext& ctx, Instant at, int days) {
  const auto hit =
      catalogue::nearestCurrentStation(ctx.centre.lat, ctx.centre.lon, kCurrentStationMiles);
  if (!hit) return {};
  auto events = conditions::currentEventsLiveFirst(sourceAccess(ctx), hit->id, at, days);
  if (events.size() < 2) return {};
  return {CurrentStation{hit->id, hit->name, hit->distance_mi}, std::move(events)};
}

}  // namespace

CurrentReading currentNow(const ReadContext& ctx, std::optional<Instant> at) {
  const Instant when = at.value_or(ctx.now);
  auto [station, events] = nearestStationEvents(ctx, when, 1);
  if (!station) return {};
  CurrentReading reading;
  reading.station = std::move(station);
  reading.state = model::currentAt(events, when);
  reading.next = model::nextCurrentEvent(events, when);
  reading.extrema = std::move(events);
  return reading;
}

CurrentSpan currentSpan(const ReadContext& ctx, std::optional<Instant> at, int days) {
  auto [station, events] = nearestStationEvents(ctx, at.value_or(ctx.now), days);
  return {std::move(station), std::move(events)};
}

ZoneCurrents zoneCurrents(const ReadContext& ctx,
                          std::span<const catalogue::SpotRecord* const> zones, Instant at) {
  std::map<std::string, conditions::Task<std::vector<model::CurrentPrediction>>> asked;
  for (const catalogue::SpotRecord* zone : zones) {
    const auto station = catalogue::spotCurrentStation(zone->id);
    if (!station || asked.contains(station->id)) continue;
    asked.emplace(station->id, startPart([&ctx, id = station->id, at] {
                    return conditions::currentEventsLiveFirst(sourceAccess(ctx), id, at, 1);
                  }));
  }
  std::map<std::string, std::vector<model::CurrentPrediction>> byStation;
  for (auto& [id, part] : asked) byStation.emplace(id, part.get());

  ZoneCurrents result;
  for (const catalogue::SpotRecord* zone : zones) {
    const auto station = catalogue::spotCurrentStation(zone->id);
    if (!station) continue;
    const auto& events = byStation.at(station->id);
    if (events.size() < 2) continue;
    result.currents[zone->id] = {model::currentAt(events, at),
                                 catalogue::flowDependentSpotType(zone->spot_type)};
    result.events[zone->id] = events;
  }
  return result;
}

SpeciesWindows speciesWindowsFrom(const CurrentReading& reading, Instant at) {
  SpeciesWindows windows;
  if (reading.extrema.size() < 2) return windows;
  // An angler reads "Best flood" as the one to plan for, so a run already over never counts.
  const model::RunWindowOptions options{.from = at, .to = at + core::kMsPerDay};
  for (const catalogue::SpeciesProfile* species : catalogue::gamefishSpecies()) {
    const std::string_view tide = species->prime_tide;
    const std::string_view preferred = tide == "incoming" || tide == "outgoing" ? tide : "any";
    if (auto run = model::currentRunWindow(preferred, reading.extrema, options)) {
      windows.emplace(species->ref, std::move(*run));
    }
  }
  return windows;
}

SpeciesWindows speciesWindowsToday(const ReadContext& ctx, std::optional<Instant> at) {
  const Instant when = at.value_or(ctx.now);
  return speciesWindowsFrom(currentNow(ctx, when), when);
}

void to_json(core::Json& out, const CurrentStation& station) {
  out = {{"id", station.id}, {"name", station.name}, {"distance_mi", station.distance_mi}};
}

void to_json(core::Json& out, const CurrentReading& reading) {
  out = core::Json::object();
  if (reading.station) out["station"] = *reading.station;
  out["extrema"] = reading.extrema;
  if (reading.state) out["state"] = *reading.state;
  if (reading.next) out["next"] = *reading.next;
  if (const auto text = model::currentEventText(reading.next)) out["nextText"] = *text;
}

void to_json(core::Json& out, const CurrentSpan& span) {
  out = core::Json::object();
  if (span.station) out["station"] = *span.station;
  out["extrema"] = span.extrema;
}

core::Json speciesWindowsJson(const SpeciesWindows& windows) {
  core::Json out = core::Json::object();
  for (const auto& [ref, run] : windows) {
    out[ref] = {{"start", core::isoText(run.start)},
                {"end", core::isoText(run.end)},
                {"direction", run.direction}};
  }
  return out;
}

}  // namespace tarrowind::reads
