// The Find read: the snapshot and the observed water first (the big-trout read may take a measured
// temperature), then at once the ranking, the lures and the big-trout reads; the rest is the
// catalogue's craft and habitat and the colour, tackle and read-the-water advice.
#include "reads/find_read.hpp"

#include <algorithm>
#include <cmath>

#include "catalogue/species.hpp"
#include "catalogue/spots.hpp"
#include "catalogue/structures.hpp"
#include "catalogue/towns.hpp"
#include "conditions/noaa_tides.hpp"
#include "conditions/snapshot.hpp"
#include "conditions/snapshot_brief.hpp"
#include "intel/craft_pick.hpp"
#include "intel/habitat_line.hpp"
#include "intel/structure_ranking.hpp"
#include "intel/zone_ranking.hpp"
#include "model/local_clock.hpp"
#include "model/sun.hpp"
#include "reads/current_reads.hpp"
#include "reads/fish_reads.hpp"
#include "reads/lures_for.hpp"
#include "reads/read_support.hpp"
#include "reads/spot_day_inputs.hpp"
#include "reads/spot_depths.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::kMsPerDay;

constexpr std::string_view kBigTroutSpecies = "speckled-trout";
constexpr int kGatorDaysAhead = 2;

struct Location {
  double lat = 0;
  double lon = 0;
};

std::optional<Location> locationOf(const intel::RankedWater& result) {
  if (result.source == "structure") {
    if (const auto* structure = catalogue::structureById(result.id)) {
      return Location{structure->lat, structure->lon};
    }
    return std::nullopt;
  }
  if (const auto* spot = catalogue::spotById(result.id)) {
    return Location{spot->geometry.lat, spot->geometry.lon};
  }
  return std::nullopt;
}

const catalogue::Town* townOf(const conditions::Centre& centre) {
  if (!centre.slug) return nullptr;
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (town.slug == *centre.slug) return &town;
  }
  return nullptr;
}

std::string wholeMiles(double miles) { return std::to_string(std::lround(miles)); }

}  // namespace

RankingRead rankingRead(const ReadContext& context, const conditions::ConditionsSnapshot& snapshot,
                        std::string_view species, std::string_view mode) {
  const auto target = catalogue::parseTargetMode(mode).value_or(catalogue::TargetMode::Numbers);
  const catalogue::SpeciesProfile profile =
      catalogue::profileFor(species, target).value_or(*catalogue::profileFor("snook", target));
  const conditions::Centre& centre = context.centre;
  const std::vector<const catalogue::SpotRecord*> zones =
      catalogue::spotsNear(centre.lat, centre.lon);

  auto currents = startPart([&] { return zoneCurrents(context, zones, context.now); });
  auto change = startPart([&] { return waterTempChange48(context); });
  auto depths = startPart([&] { return spotDepths(context, zones, context.now); });
  RankingRead read;
  ZoneCurrents zone_currents = currents.get();
  const std::optional<double> change48 = change.get();
  read.depths = depths.get();

  const intel::RankingContext ranking =
      intel::rankingContext(snapshot, context.now,
                            {.center = rankingCentre(centre),
                             .currents = zone_currents.currents,
                             .waterTempChangeF = change48,
                             .depthNow = depthsNow(read.depths),
                             .personal = personalMultiplier(context)});
  if (profile.is_structure_target) {
    read.results =
        intel::rankStructures(catalogue::structuresNear(centre.lat, centre.lon), profile, ranking);
    return read;
  }

  auto ranges = startPart([&] {
    const auto by_station = conditions::spotStationRanges(sourceAccess(context), context.now);
    return intel::StationRanges(by_station.begin(), by_station.end());
  });
  auto wind = startPart([&] { return windHours(context); });
  read.results = intel::rankZones(zones, profile, ranking, ranges.get());
  const std::vector<WindHour> wind_hours = wind.get();

  for (const catalogue::SpotRecord* zone : zones) {
    const auto events = zone_currents.events.find(zone->id);
    if (events == zone_currents.events.end() || events->second.size() < 2) continue;
    intel::SpotWindowsInput input{.prefers = zone->best_when.tide,
                                  .speciesPrefers = profile.prime_tide,
                                  .speciesName = catalogue::speciesLabel(species, target),
                                  .currentExtrema = events->second};
    setSpotDay(input, zone->geometry.lat, zone->geometry.lon, zone->tide_station_id, context.now);
    intel::SpotWind spot_wind{.shelteredDirs = zone->best_when.wind, .spotType = zone->spot_type};
    for (const WindHour& hour : wind_hours) {
      spot_wind.hours.push_back({hour.time, hour.mph, hour.dir});
    }
    input.wind = std::move(spot_wind);
    if (auto next = intel::nextSpotWindow(intel::spotWindows(input), context.now)) {
      read.windows[zone->id] = std::move(*next);
    }
  }
  return read;
}

FindRead findRead(const ReadContext& context, std::string_view species, std::string_view mode) {
  const conditions::Centre& centre = context.centre;
  const Instant now = context.now;
  FindRead read;
  read.species = std::string(species);
  const bool trophy = mode == "trophy" && catalogue::hasTrophy(species);
  read.mode = trophy ? "trophy" : "numbers";
  const catalogue::TargetMode target =
      trophy ? catalogue::TargetMode::Trophy : catalogue::TargetMode::Numbers;

  SampledParts sampled;
  SampledParts sources;  // parts whose samples count only when the read keeps their value
  auto snapshot_part = startPart([&] {
    return conditions::townSnapshot(context.live, centre, now, context.stormCellsViaRoute);
  });
  // The ranking needs only the temperature gauge; the satellite, slow to answer, is waited for
  // at the end beside the rest.
  auto gauge_part = startWatchedPart(sources, "gauge", [&] {
    return conditions::observedTemp(sourceAccess(context), centre, now);
  });
  auto observed_part = startWatchedPart(sources, "observed", [&] {
    return conditions::observedWater(sourceAccess(context), centre, now);
  });
  read.conditions = snapshot_part.get();
  std::optional<conditions::ObservedTemp> measured_at = gauge_part.get();
  if (measured_at && measured_at->distance_mi > kMeasuredTempMiles) measured_at.reset();
  const std::optional<double> measured =
      measured_at ? std::optional(measured_at->temp_f) : std::nullopt;

  const bool big_trout = trophy && species == kBigTroutSpecies;
  auto ranking_part = startWatchedPart(
      sampled, "results", [&] { return rankingRead(context, read.conditions, species, mode); });
  auto lures_part = startWatchedPart(sampled, "lures", [&] {
    return luresFor(context, species, {.snapshot = &read.conditions, .mode = read.mode});
  });
  std::vector<conditions::Task<intel::TrophyRead>> gator_parts;
  if (big_trout) {
    for (int day = 0; day <= kGatorDaysAhead; ++day) {
      gator_parts.push_back(startWatchedPart(sampled, "gator", [&, day] {
        return gatorRead(context, &read.conditions, day, measured);
      }));
    }
  }
  RankingRead ranking = ranking_part.get();
  read.lures = lures_part.get();
  read.observed = observed_part.get();
  const Instant day_start = localDayStart(now, centreZone(centre));
  for (std::size_t day = 0; day < gator_parts.size(); ++day) {
    intel::TrophyRead gator = gator_parts[day].get();
    if (day == 0) {
      read.gator = std::move(gator);
    } else {
      read.gatorAhead.push_back(
          {day_start + static_cast<Instant>(day) * kMsPerDay, std::move(gator)});
    }
  }

  const std::string month(model::localMonthKey(now, centreZone(centre)));
  const catalogue::Town* town = townOf(centre);
  if (town != nullptr) {
    read.localCraft =
        intel::pickCraft({.coast = town->coast, .species = std::string(species), .month = month});
    if (const auto label = catalogue::coastLabel(town->coast))
      read.coastLabel = std::string(*label);
    if (const auto gap = catalogue::coastGapNote(town->coast)) read.craftGap = std::string(*gap);
  } else {
    read.localCraft = intel::pickCraft({.species = std::string(species), .month = month});
  }
  if (big_trout && measured) {
    read.gatorTempNote = "Water temperature measured at " + measured_at->station + ", " +
                         wholeMiles(measured_at->distance_mi) + " mi away.";
  }

  const auto habitats = catalogue::spotHabitat();
  for (const intel::RankedWater& result : ranking.results) {
    std::vector<std::string> parts;
    const auto depth = ranking.depths.find(result.id);
    const bool has_depth = depth != ranking.depths.end();
    if (has_depth) {
      if (auto line = model::markDepthLine(depth->second)) parts.push_back(*line);
    }
    if (const auto habitat = habitats.find(result.id); habitat != habitats.end()) {
      if (auto line = intel::habitatLine(habitat->second.seagrass, habitat->second.bathy,
                                         {.skipCentre = has_depth})) {
        parts.push_back(*line);
      }
    }
    if (!parts.empty()) {
      std::string joined = parts.front();
      for (std::size_t i = 1; i < parts.size(); ++i) joined += "; " + parts[i];
      read.habitat[result.id] = joined;
    }
    if (read.gator && result.source == "zone") {
      if (const auto* spot = catalogue::spotById(result.id)) {
        read.why[result.id] =
            intel::trophySpotNote(spot->spot_type, spot->bottom, read.gator->regime);
      }
    }
  }

  // Nearest first; results without a location keep their ranked order after the rest.
  std::vector<std::pair<std::optional<double>, intel::RankedWater>> by_distance;
  for (intel::RankedWater& result : ranking.results) {
    const auto at = locationOf(result);
    by_distance.emplace_back(
        at ? std::optional(catalogue::milesFromCentre(at->lat, at->lon, centre.lat, centre.lon))
           : std::nullopt,
        std::move(result));
  }
  std::stable_sort(by_distance.begin(), by_distance.end(), [](const auto& a, const auto& b) {
    if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
    return *a.first < *b.first;
  });
  for (auto& [miles, result] : by_distance) read.results.push_back(std::move(result));
  for (const intel::RankedWater& result : read.results) {
    const auto at = locationOf(result);
    if (!at) continue;
    const auto why = read.why.find(result.id);
    read.scored.push_back({.id = result.id,
                           .name = result.name,
                           .lat = at->lat,
                           .lon = at->lon,
                           .score = result.score,
                           .species = read.species,
                           .kind = result.source == "structure" ? "structure" : "spot",
                           .rank = static_cast<int>(read.scored.size()) + 1,
                           .reason = why != read.why.end() ? why->second : result.reason,
                           .drivers = intel::drivers(result.factors)});
  }
  read.windows = std::move(ranking.windows);
  read.depths = std::move(ranking.depths);

  read.read = intel::readWater(
      intel::readContextFrom(conditions::snapshotBrief(read.conditions, now),
                             catalogue::speciesKey(species, target), context.bias));
  read.colorAdvice =
      intel::colourAdvice(intel::clarityClass(read.conditions.sight_fishing_score),
                          intel::lightClass(model::solarElevation(now, centre.lat, centre.lon)));
  read.tackle = intel::tackleFor(species, read.mode);
  read.label = catalogue::speciesLabel(species, target);

  // What rests on the snapshot's scored fields, the measured gauge or the ranking's own requests
  // carries their samples.
  const bool scoring = scoringFieldsSampled(read.conditions);
  const bool gauge = measured.has_value() && sources.any({"gauge"});
  const auto& observed = read.observed;
  sampled.markIf(read.conditions.sample, {"conditions"});
  sampled.markIf(scoring, {"results", "lures", "read", "colorAdvice"});
  sampled.markIf(big_trout && (scoring || gauge), {"gator"});
  sampled.markIf(sampled.any({"gator"}), {"gatorAhead", "why"});
  sampled.markIf(sampled.any({"results"}), {"scored", "windows", "depths", "habitat"});
  sampled.markIf(
      (observed.level || observed.temp || observed.satellite) && sources.any({"observed"}),
      {"observed"});
  read.sampledParts = sampled.names();
  return read;
}

void to_json(core::Json& out, const ScoredPlace& place) {
  out = core::Json{{"id", place.id},          {"name", place.name},   {"lat", place.lat},
                   {"lon", place.lon},        {"score", place.score}, {"species", place.species},
                   {"kind", place.kind},      {"rank", place.rank},   {"reason", place.reason},
                   {"drivers", place.drivers}};
}

void to_json(core::Json& out, const DatedTrophyRead& read) {
  out = core::Json{{"date", core::isoText(read.date)}, {"report", read.report}};
}

void to_json(core::Json& out, const FindRead& read) {
  out = core::Json::object();
  out["conditions"] = read.conditions;
  out["species"] = read.species;
  out["mode"] = read.mode;
  out["label"] = read.label;
  if (read.gator) out["gator"] = *read.gator;
  out["gatorAhead"] = read.gatorAhead;
  out["why"] = core::Json::object();
  for (const auto& [id, note] : read.why) out["why"][id] = note;
  out["habitat"] = core::Json::object();
  for (const auto& [id, line] : read.habitat) out["habitat"][id] = line;
  out["depths"] = core::Json::object();
  for (const auto& [id, depth] : read.depths) out["depths"][id] = depth;
  out["observed"] = read.observed;
  if (read.gatorTempNote) out["gatorTempNote"] = *read.gatorTempNote;
  out["localCraft"] = read.localCraft;
  if (read.coastLabel) out["coastLabel"] = *read.coastLabel;
  if (read.craftGap) out["craftGap"] = *read.craftGap;
  out["read"] = read.read;
  out["results"] = read.results;
  out["windows"] = core::Json::object();
  for (const auto& [id, window] : read.windows) out["windows"][id] = window;
  out["lures"] = read.lures;
  out["scored"] = read.scored;
  out["colorAdvice"] = read.colorAdvice;
  if (read.tackle) out["tackle"] = *read.tackle;
  addSampleMarks(out, read.sampledParts);
}

}  // namespace tarrowind::reads
