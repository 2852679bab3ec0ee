// The Today read and the catch stamps.
#include "reads/dashboard_read.hpp"

#include "catalogue/town_tide_note.hpp"
#include "catalogue/towns.hpp"
#include "conditions/live_water.hpp"
#include "conditions/snapshot.hpp"
#include "model/local_clock.hpp"
#include "model/tide_curve.hpp"
#include "reads/day_reads.hpp"
#include "reads/fish_reads.hpp"
#include "reads/read_support.hpp"
#include "reads/species_names.hpp"
#include "reads/top_spots_near.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {

namespace {

constexpr std::size_t kDashboardSpots = 3;
constexpr int kDaysAhead = 3;
constexpr Instant kLiveStampMs = 2 * core::kMsPerHour;

}  // namespace

DashboardRead dashboardRead(const ReadContext& ctx) {
  const auto& centre = ctx.centre;
  const catalogue::Place place = tidePlace(centre);
  SampledParts sampled;

  // Parts that need no snapshot start first; the snapshot's requests are the long pole.
  auto current = startWatchedPart(sampled, "current", [&ctx] { return currentNow(ctx); });
  auto tideCurve = startWatchedPart(sampled, "tideCurve", [&ctx, &place] {
    const auto access = sourceAccess(ctx);
    return catalogue::tideCurveWindow(place, ctx.now, conditions::liveTideExtremes(access));
  });
  auto tides = startWatchedPart(sampled, "tides", [&ctx, &place] {
    const auto access = sourceAccess(ctx);
    return catalogue::nextExtremes(place, ctx.now, conditions::liveTideExtremes(access));
  });
  auto observed = startWatchedPart(sampled, "observed", [&ctx] {
    return conditions::observedWater(sourceAccess(ctx), ctx.centre, ctx.now);
  });
  auto rivers = startWatchedPart(sampled, "rivers", [&ctx] {
    return conditions::riverReads(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon, ctx.now);
  });
  auto seas = startWatchedPart(sampled, "seas", [&ctx] { return seasNow(ctx); });
  auto waterTrend = startWatchedPart(sampled, "waterTrend", [&ctx] {
    return conditions::fetchWaterTrend(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon, ctx.now);
  });
  const Instant today = localDayStart(ctx.now, centreZone(centre));
  // The days ahead read only the built-in tables and cached currents: one part for all three.
  auto ahead = startWatchedPart(sampled, "windowsAhead", [&ctx, today] {
    std::vector<DayWindows> days;
    for (int day = 1; day <= kDaysAhead; ++day) {
      days.push_back({today + day * core::kMsPerDay, bestWindowsForDay(ctx, day)});
    }
    return days;
  });

  DashboardRead read;
  read.conditions = conditions::townSnapshot(ctx.live, centre, ctx.now, ctx.stormCellsViaRoute);
  const conditions::ConditionsSnapshot* snapshot = &read.conditions;
  auto bite = startWatchedPart(
      sampled, "bite", [&ctx, snapshot] { return speciesDayScores(ctx, std::nullopt, snapshot); });
  auto gatorToday = startWatchedPart(sampled, "gatorToday",
                                     [&ctx, snapshot] { return gatorRead(ctx, snapshot, 0); });
  auto gatorTomorrow = startWatchedPart(sampled, "gatorTomorrow",
                                        [&ctx, snapshot] { return gatorRead(ctx, snapshot, 1); });
  auto spots = startWatchedPart(
      sampled, "topSpots", [&ctx, snapshot] { return topSpotsNear(ctx, std::nullopt, snapshot); });
  auto spawning = startPart([&ctx, snapshot] { return spawnNow(ctx, snapshot); });

  read.current = current.get();
  read.speciesWindows = speciesWindowsFrom(read.current, ctx.now);
  read.briefing = briefingFrom(ctx, conditions::kDefaultSpotId, read.conditions, read.current);
  read.forage = catalogue::forageNow(ctx.now, centre.lon);
  read.tideCurve = tideCurve.get();
  if (read.tideCurve) {
    read.flowLane =
        model::flowLane(read.current.extrema, read.tideCurve->startsAt, read.tideCurve->endsAt);
  }
  read.tides = tides.get();
  read.bite = bite.get();
  read.windows = bestWindowsToday(ctx, read.conditions, read.tides, read.current.extrema);
  read.windowsAhead = ahead.get();
  read.observed = observed.get();
  read.rivers = rivers.get();
  read.gatorToday = valueOrNothing(gatorToday);
  read.gatorTomorrow = valueOrNothing(gatorTomorrow);
  auto allSpots = spots.get();
  const auto spawn = spawning.get();
  read.seas = seas.get();
  read.waterTrend = waterTrend.get();

  // What rests on the snapshot's scored fields, or on the current, carries their samples.
  const bool scoring = scoringFieldsSampled(read.conditions);
  const bool currents = sampled.any({"current"});
  sampled.markIf(read.conditions.sample, {"conditions"});
  sampled.markIf(scoring, {"bite", "gatorToday", "gatorTomorrow", "topSpots", "spawning"});
  sampled.markIf(scoring || currents, {"briefing"});
  sampled.markIf(currents, {"speciesWindows"});
  sampled.markIf(currents || sampled.any({"tideCurve"}), {"flowLane"});
  sampled.markIf(currents || sampled.any({"tides"}), {"windows"});

  // The AI facts are handed on: with a sample in any of their parts they are read again with
  // samples refused, so the sampled values are left out rather than passed along.
  if (scoring || currents || sampled.any({"briefing", "topSpots", "spawning"})) {
    const LiveAiFacts live = liveAiFacts(ctx);
    read.aiFacts = live.facts;
    read.aiSignature = live.signature;
  } else {
    read.aiFacts = aiFactsFrom(
        {read.briefing, read.conditions, allSpots, spawn, read.current, read.speciesWindows},
        ctx.now, centre.lon);
    read.aiSignature = aiSignature(read.conditions, ctx.now);
  }
  if (allSpots.size() > kDashboardSpots) allSpots.resize(kDashboardSpots);
  read.topSpots = std::move(allSpots);
  const model::Zone zone = centreZone(centre);
  read.sun =
      model::lightTimes(ctx.now, centre.lat, centre.lon, model::zoneOffsetHours(zone, ctx.now));
  read.solunarNow = model::solunarWindowNow(read.conditions.solunar, ctx.now);
  if (centre.slug) {
    read.tideStation = catalogue::townTideStation(*centre.slug);
    read.tideStationNote = catalogue::townTideNote(*centre.slug);
  }
  if (read.conditions.tide_range_ft) {
    std::optional<model::StationRange> reference;
    if (read.tideStation) {
      reference = catalogue::springNeapReference(read.tideStation->id, ctx.now, zone);
    }
    read.rangeClass = std::string(model::springNeap(*read.conditions.tide_range_ft, reference));
    sampled.markIf(sampledField(read.conditions, "tide_range_ft"), {"rangeClass"});
  }
  read.run = intel::runConditions(
      {.windMph = read.conditions.wind_mph.value_or(0),
       .seasFt = read.seas ? std::optional(read.seas->wave_height_ft) : std::nullopt});
  sampled.markIf(sampledField(read.conditions, "wind_mph") || sampled.any({"seas"}), {"run"});
  read.spawning = spawn;
  read.verdict = dayVerdict(read.windows, read.run, read.conditions.storm_status, ctx.now);
  sampled.markIf(sampled.any({"run", "windows"}), {"verdict"});
  if (read.topSpots.empty()) read.spotsElsewhere = nearestTownWithSpots(centre.lat, centre.lon);
  read.sampledParts = sampled.names();
  return read;
}

void to_json(core::Json& out, const DayWindows& day) {
  out = {{"date", core::isoText(day.date)}, {"windows", day.windows}};
}

void to_json(core::Json& out, const DashboardRead& read) {
  out = {{"current", read.current},
         {"flowLane", read.flowLane},
         {"speciesWindows", speciesWindowsJson(read.speciesWindows)},
         {"forage", read.forage},
         {"conditions", read.conditions},
         {"briefing", read.briefing}};
  if (read.tideCurve) out["tideCurve"] = *read.tideCurve;
  out["tides"] = read.tides;
  out["bite"] = read.bite;
  out["windows"] = read.windows;
  out["windowsAhead"] = read.windowsAhead;
  out["observed"] = read.observed;
  out["rivers"] = read.rivers;
  if (read.gatorToday) out["gatorToday"] = *read.gatorToday;
  if (read.gatorTomorrow) out["gatorTomorrow"] = *read.gatorTomorrow;
  out["topSpots"] = read.topSpots;
  out["aiFacts"] = read.aiFacts;
  if (read.seas) out["seas"] = *read.seas;
  if (read.waterTrend) out["waterTrend"] = *read.waterTrend;
  out["aiSignature"] = read.aiSignature;
  out["sun"] = read.sun;
  if (read.solunarNow) {
    out["solunarNow"] = {{"kind", read.solunarNow->kind},
                         {"end", core::isoText(read.solunarNow->end)}};
  }
  if (read.rangeClass) out["rangeClass"] = *read.rangeClass;
  out["run"] = read.run;
  out["spawning"] = read.spawning;
  if (read.tideStation) {
    out["tideStation"] = {{"id", read.tideStation->id}, {"name", read.tideStation->name}};
    if (read.tideStationNote) out["tideStation"]["note"] = *read.tideStationNote;
  }
  out["verdict"] = read.verdict;
  if (read.spotsElsewhere) out["spotsElsewhere"] = *read.spotsElsewhere;
  out["speciesNames"] = speciesNamesOf(read);
  addSampleMarks(out, read.sampledParts);
}

std::optional<CatchConditions> liveStamp(const ReadContext& ctx) {
  auto current = startPart([&ctx] { return currentNow(ctx); });
  const auto snapshot =
      conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
  const CurrentReading reading = current.get();
  if (snapshot.sample || ctx.live.recentFallback()) return std::nullopt;
  CatchConditions stamp;
  stamp.water_temp_f = snapshot.water_temp_f;
  if (snapshot.tide) stamp.tide_phase = snapshot.tide->phase;
  stamp.baro_trend = snapshot.baro_trend;
  stamp.moon_phase = snapshot.solunar.moon_phase;
  stamp.wind_dir = snapshot.wind_dir;
  stamp.tide_range_ft = snapshot.tide_range_ft;
  if (reading.state) {
    stamp.current_direction = reading.state->direction;
    stamp.current_kt = model::roundTo(reading.state->speed_kt, 2);
    stamp.current_state = reading.state->label;
  }
  return stamp;
}

CatchConditions pastTimeStamp(const ReadContext& ctx, Instant at) {
  const std::string slug =
      ctx.centre.slug ? *ctx.centre.slug
                      : std::string(catalogue::nearestTown(ctx.centre.lat, ctx.centre.lon));
  const catalogue::QuickTideRead quick = catalogue::quickTideRead(slug, at);
  CatchConditions stamp;
  stamp.tide_phase = quick.tide_phase;
  stamp.tide_range_ft = quick.tide_range_ft;
  if (!quick.moon_phase.empty()) stamp.moon_phase = quick.moon_phase;
  return stamp;
}

std::optional<CatchConditions> catchStamp(const ReadContext& ctx, Instant loggedAt) {
  const Instant minute =
      ctx.now - ((ctx.now % core::kMsPerMinute) + core::kMsPerMinute) % core::kMsPerMinute;
  if (minute - loggedAt <= kLiveStampMs) return liveStamp(ctx);
  return pastTimeStamp(ctx, loggedAt);
}

}  // namespace tarrowind::reads
