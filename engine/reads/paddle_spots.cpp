// The kayak list: each spot's nearest hand launch by the town-area measure taken at the spot, its
// strongest current and next turn, the kayak read, and the paddle estimate when there is a launch.
#include "reads/paddle_spots.hpp"

#include <algorithm>
#include <cmath>

#include "conditions/snapshot.hpp"
#include "reads/current_reads.hpp"
#include "reads/read_support.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;

std::optional<PaddleLaunch> nearestLaunch(const catalogue::SpotRecord& spot,
                                          std::span<const catalogue::RampRecord* const> launches) {
  std::optional<PaddleLaunch> best;
  for (const catalogue::RampRecord* ramp : launches) {
    const double miles =
        catalogue::milesFromCentre(ramp->lat, ramp->lon, spot.geometry.lat, spot.geometry.lon);
    if (!best || miles < best->miles) best = PaddleLaunch{ramp->id, ramp->name, miles};
  }
  return best;
}

std::optional<double> strongestCurrent(const std::vector<model::CurrentPrediction>& events) {
  std::optional<double> strongest;
  for (const model::CurrentPrediction& event : events) {
    strongest = std::max(strongest.value_or(0), std::fabs(event.velocity_kt));
  }
  return strongest;
}

std::optional<double> minutesToNextEvent(const std::vector<model::CurrentPrediction>& events,
                                         Instant now) {
  std::optional<Instant> next;
  for (const model::CurrentPrediction& event : events) {
    if (event.time > now && (!next || event.time < *next)) next = event.time;
  }
  if (!next) return std::nullopt;
  return std::max(0.0, static_cast<double>(*next - now) / static_cast<double>(core::kMsPerMinute));
}

}  // namespace

std::vector<PaddleSpot> paddleSpotList(std::span<const catalogue::SpotRecord* const> spots,
                                       std::span<const catalogue::RampRecord* const> launches,
                                       const PaddleConditions& conditions, Instant now) {
  std::vector<PaddleSpot> list;
  for (const catalogue::SpotRecord* spot : spots) {
    PaddleSpot entry{.id = spot->id, .name = spot->name, .spot_type = spot->spot_type};
    entry.launch = nearestLaunch(*spot, launches);
    const auto events = conditions.currents.find(spot->id);
    if (events != conditions.currents.end()) {
      entry.currentKt = strongestCurrent(events->second);
      entry.minutesToTurn = minutesToNextEvent(events->second, now);
    }
    entry.kayak = intel::kayakRead(
        {.windMph = conditions.windMph,
         .seasFt = conditions.seasFt,
         .currentKt = entry.currentKt,
         .launchMi = entry.launch ? std::optional(entry.launch->miles) : std::nullopt,
         .spotType = spot->spot_type,
         .windDir = conditions.windDir,
         .shelteredDirs = spot->best_when.wind});
    if (entry.kayak.level == "no") continue;
    if (entry.launch) {
      entry.paddle = intel::paddleEstimate({.miles = entry.launch->miles,
                                            .windMph = conditions.windMph,
                                            .currentKt = entry.currentKt,
                                            .minutesToTurn = entry.minutesToTurn});
      if (entry.paddle) entry.paddleSummary = intel::paddleSummary(*entry.paddle);
    }
    list.push_back(std::move(entry));
  }
  std::stable_sort(list.begin(), list.end(), [](const PaddleSpot& a, const PaddleSpot& b) {
    return a.kayak.score > b.kayak.score;
  });
  return list;
}

PaddleRead paddleRead(const ReadContext& context) {
  const conditions::Centre& centre = context.centre;
  const std::vector<const catalogue::SpotRecord*> spots =
      catalogue::spotsNear(centre.lat, centre.lon);
  SampledParts sampled;
  auto snapshot = startPart([&] {
    return conditions::townSnapshot(context.live, centre, context.now, context.stormCellsViaRoute);
  });
  auto seas = startWatchedPart(sampled, "spots", [&] { return seasNow(context); });
  auto currents =
      startWatchedPart(sampled, "spots", [&] { return zoneCurrents(context, spots, context.now); });

  const conditions::ConditionsSnapshot town = snapshot.get();
  sampled.markIf(sampledField(town, "wind_mph"), {"spots"});
  PaddleConditions conditions{.windMph = town.wind_mph, .windDir = town.wind_dir};
  if (const auto sea = seas.get()) conditions.seasFt = sea->wave_height_ft;
  ZoneCurrents zones = currents.get();
  for (auto& [zone, events] : zones.events) conditions.currents[zone] = std::move(events);
  return {paddleSpotList(spots, catalogue::paddleLaunches(), conditions, context.now),
          sampled.names()};
}

std::vector<PaddleSpot> paddleSpots(const ReadContext& context) {
  return paddleRead(context).spots;
}

void to_json(core::Json& out, const PaddleRead& read) {
  out = {{"spots", read.spots}};
  addSampleMarks(out, read.sampledParts);
}

void to_json(core::Json& out, const PaddleLaunch& launch) {
  out = core::Json{{"id", launch.id}, {"name", launch.name}, {"miles", launch.miles}};
}

void to_json(core::Json& out, const PaddleSpot& spot) {
  out = core::Json{{"id", spot.id},
                   {"name", spot.name},
                   {"spot_type", spot.spot_type},
                   {"score", spot.kayak.score},
                   {"level", spot.kayak.level},
                   {"reasons", spot.kayak.reasons}};
  if (spot.launch) out["launch"] = *spot.launch;
  if (spot.currentKt) out["currentKt"] = *spot.currentKt;
  if (spot.minutesToTurn) out["minutesToTurn"] = *spot.minutesToTurn;
  if (spot.paddle) out["paddle"] = *spot.paddle;
  if (spot.paddleSummary) out["paddleSummary"] = *spot.paddleSummary;
}

}  // namespace tarrowind::reads
