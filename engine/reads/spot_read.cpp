// The spot read: the spot's snapshot (with its verdict and the day's species), its tides, curve,
// seas, wind, current and observed water are read at once at the spot's mark; the windows, the
// lures and the marks follow from them.
#include "reads/spot_read.hpp"

#include <algorithm>

#include "catalogue/species.hpp"
#include "conditions/live_water.hpp"
#include "conditions/noaa_currents.hpp"
#include "conditions/snapshot.hpp"
#include "model/local_clock.hpp"
#include "model/sun.hpp"
#include "reads/day_reads.hpp"
#include "reads/lures_for.hpp"
#include "reads/read_support.hpp"
#include "reads/spot_day_inputs.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {
namespace {

using core::kMsPerDay;
using core::kMsPerHour;

constexpr std::string_view kFallbackSpotName = "Big Pass, Sarasota Bay";
constexpr std::string_view kDefaultTopSpecies = "snook";
constexpr double kOysterDefaultFt = 1;
constexpr double kGrassDefaultFt = 2;
constexpr double kSetMemoryMiles = 2;

std::optional<catalogue::StationRef> tideStationRef(std::string_view id) {
  for (const catalogue::StationRef& station : catalogue::tideStationDirectory()) {
    if (station.id == id) return station;
  }
  if (id.empty()) return std::nullopt;
  return catalogue::StationRef{std::string(id), ""};
}

std::string withBlanks(std::string text) {
  std::replace(text.begin(), text.end(), '-', ' ');
  return text;
}

// The set of the spot's current station, or of a station close enough to stand for it.
std::optional<model::SetDirections> rememberedSet(const catalogue::SpotRecord* spot, double lat,
                                                  double lon) {
  auto& memory = conditions::currentDirectionMemory();
  if (spot != nullptr) {
    if (const auto station = catalogue::spotCurrentStation(spot->id)) {
      if (auto set = memory.lookup(station->id)) return set;
    }
  }
  if (const auto near = catalogue::nearestCurrentStation(lat, lon, kSetMemoryMiles)) {
    return memory.lookup(near->id);
  }
  return std::nullopt;
}

struct SnapshotPart {
  conditions::ConditionsSnapshot snapshot;
  std::vector<intel::SpeciesDayScore> bite;
  std::optional<intel::TopSpot> verdict;
};

}  // namespace

std::vector<intel::Mark> spotMarkFeatures(const catalogue::SpotHabitatRecord& habitat) {
  std::vector<intel::Mark> marks;
  for (const catalogue::SurveyFeature& feature : habitat.survey.features) {
    marks.push_back({.kind = feature.kind,
                     .lat = feature.lat,
                     .lon = feature.lon,
                     .depth_ft = feature.depth_ft,
                     .relief_ft = feature.relief_ft,
                     .shallow_ft = feature.shallow_ft});
  }
  // A survey without samples has no shallow depth to lend the oyster and grass marks.
  const bool surveyed = habitat.survey.samples > 0;
  if (!habitat.oyster.beds.empty()) {
    const auto largest =
        std::max_element(habitat.oyster.beds.begin(), habitat.oyster.beds.end(),
                         [](const auto& a, const auto& b) { return a.area_m2 < b.area_m2; });
    marks.push_back({.kind = "oyster",
                     .lat = largest->lat,
                     .lon = largest->lon,
                     .depth_ft = surveyed ? habitat.survey.shallow_ft : kOysterDefaultFt,
                     .relief_ft = 1});
  }
  if (const auto& edge = habitat.seagrass_edge.edge) {
    marks.push_back({.kind = "grass",
                     .lat = edge->lat,
                     .lon = edge->lon,
                     .depth_ft = surveyed ? habitat.survey.shallow_ft : kGrassDefaultFt,
                     .relief_ft = 1,
                     .runs_deg = edge->runs_deg});
  }
  return marks;
}

SpotRead spotRead(const ReadContext& context, std::string_view spotId) {
  const core::Instant now = context.now;
  const catalogue::SpotRecord* spot = catalogue::spotById(spotId);
  const conditions::SnapshotPlace place = conditions::spotPlace(spotId, now);

  SpotRead read;
  read.location =
      spot != nullptr
          ? SpotLocation{spot->id, spot->name, spot->geometry.lat, spot->geometry.lon, true}
          : SpotLocation{std::string(spotId), std::string(kFallbackSpotName), place.lat, place.lon,
                         false};
  const double lat = read.location.lat;
  const double lon = read.location.lon;
  const ReadContext at_spot{context.live,
                            now,
                            conditions::Centre{std::nullopt, lat, lon},
                            context.stormCellsViaRoute,
                            context.personal,
                            context.bias};
  const conditions::SourceAccess access = sourceAccess(context);
  const catalogue::Place tide_place{.lat = lat, .lon = lon, .station_id = place.tideStationId};

  SampledParts sampled;
  SampledParts sources;  // parts whose samples count only when the read keeps their value
  auto snapshot_part = startPart([&] {
    SnapshotPart part{
        conditions::spotSnapshot(context.live, spotId, now, context.stormCellsViaRoute)};
    part.bite = watchedPart(
        sampled, "bite", [&] { return speciesDayScores(at_spot, std::nullopt, &part.snapshot); })();
    if (spot != nullptr) {
      const std::vector<const catalogue::SpotRecord*> own = {spot};
      const auto top = intel::topSpots(
          own, catalogue::gamefishSpecies(),
          intel::rankingContext(part.snapshot, now, {.personal = personalMultiplier(context)}), 1);
      if (!top.empty()) part.verdict = top.front();
    }
    return part;
  });
  auto tides = startWatchedPart(sampled, "tides", [&] {
    return catalogue::nextExtremes(tide_place, now, conditions::liveTideExtremes(access));
  });
  auto curve = startWatchedPart(sampled, "tideCurve", [&] {
    return catalogue::tideCurveWindow(tide_place, now, conditions::liveTideExtremes(access));
  });
  auto seas = startWatchedPart(sampled, "seas", [&] { return seasNow(at_spot); });
  auto wind = startWatchedPart(sources, "wind", [&] { return windHours(at_spot); });
  auto span = startWatchedPart(sampled, "flow", [&] { return currentSpan(at_spot, now, 2); });
  auto observed = startWatchedPart(
      sources, "observed", [&] { return conditions::observedWater(access, at_spot.centre, now); });

  SnapshotPart snapshot = snapshot_part.get();
  read.tides = tides.get();
  read.tideCurve = curve.get();
  read.seas = seas.get();
  const std::vector<WindHour> wind_hours = wind.get();
  const CurrentSpan current = span.get();
  read.observedLevel = observed.get().level;
  read.bite = std::move(snapshot.bite);
  read.verdict = std::move(snapshot.verdict);

  read.topSpecies = read.bite.empty() ? std::string(kDefaultTopSpecies) : read.bite.front().species;
  read.lures = luresForSnapshot(snapshot.snapshot, read.topSpecies, lat, lon, now, std::nullopt);

  // The water on the mark: the chart of the extremes now, the survey depth under the datum
  // station's offset and the live gauge's offset.
  read.chartOffset = model::tideChart(read.tides, now);
  const std::optional<double> gauge_ft =
      read.observedLevel ? std::optional(read.observedLevel->read.offset_ft) : std::nullopt;
  const catalogue::SpotHabitatRecord* habitat =
      spot != nullptr ? catalogue::habitatForSpot(spot->id) : nullptr;
  const auto datum = catalogue::nearestDatumStation(lat, lon);
  if (habitat != nullptr && datum && datum->navd88_minus_mllw_ft) {
    read.depthNow = model::markDepth({.centre_m = habitat->bathy.centre_m,
                                      .navd88_minus_mllw_ft = *datum->navd88_minus_mllw_ft,
                                      .datum_station = datum->name,
                                      .chart = read.chartOffset,
                                      .gauge_offset_ft = gauge_ft});
  }

  if (current.station) {
    const core::Instant from = read.tideCurve ? read.tideCurve->startsAt : now - 3 * kMsPerHour;
    const core::Instant to = read.tideCurve ? read.tideCurve->endsAt : now + 15 * kMsPerHour;
    read.flow = SpotFlow{model::flowLane(current.extrema, from, to), *current.station};
  }

  // Today's windows at the spot.
  const catalogue::SpeciesProfile* top = catalogue::speciesByRef(read.topSpecies);
  const std::string spot_type = spot != nullptr ? spot->spot_type : "";
  intel::SpotWindowsInput input;
  setSpotDay(input, lat, lon, place.tideStationId, now);
  if (input.tideExtrema.empty()) input.tideExtrema = read.tides;
  input.prefers = spot != nullptr ? spot->best_when.tide : "any";
  if (top != nullptr) input.speciesPrefers = top->prime_tide;
  input.speciesName = withBlanks(read.topSpecies);
  input.currentExtrema = current.extrema;
  intel::SpotWind spot_wind{
      .shelteredDirs = spot != nullptr ? spot->best_when.wind : std::vector<std::string>{},
      .spotType = spot_type};
  for (const WindHour& hour : wind_hours)
    spot_wind.hours.push_back({hour.time, hour.mph, hour.dir});
  input.wind = std::move(spot_wind);
  read.windows = intel::spotWindows(input);

  read.tideStation = tideStationRef(place.tideStationId);
  if (habitat != nullptr) {
    read.terrain = habitat->survey;
    read.markFeatures = spotMarkFeatures(*habitat);
    intel::MarksContext marks_context{
        .tidePhase = snapshot.snapshot.tide ? snapshot.snapshot.tide->phase : "outgoing",
        .spotType = spot_type.empty() ? "flat" : spot_type,
        .current = model::currentAt(current.extrema, now)};
    // Survey depths lie below NAVD88, which sits the datum station's offset above MLLW.
    if (read.chartOffset && datum && datum->navd88_minus_mllw_ft) {
      marks_context.waterOverDatumFt =
          read.chartOffset->now_ft + gauge_ft.value_or(0) - *datum->navd88_minus_mllw_ft;
    }
    const std::optional<model::SetDirections> set =
        marks_context.current && marks_context.current->direction != "slack"
            ? rememberedSet(spot, lat, lon)
            : std::nullopt;
    for (intel::ScoredMark& scored : intel::scoreMarks(read.markFeatures, marks_context)) {
      SpotMark mark{.scored = std::move(scored)};
      if (set) {
        mark.lee = model::setAndLee(marks_context.current->direction, *set, marks_context.spotType,
                                    mark.scored.mark.kind);
      }
      read.marks.push_back(std::move(mark));
    }
  }
  // What rests on the snapshot's scored fields, the tides, the current or the gauge carries
  // their samples.
  const bool scoring = scoringFieldsSampled(snapshot.snapshot);
  const bool tides_sampled = sampled.any({"tides"});
  const bool current_sampled = sampled.any({"flow"});
  sampled.markIf(snapshot.snapshot.sample, {"conditions"});
  sampled.markIf(scoring, {"bite", "verdict"});
  sampled.markIf(sampled.any({"bite"}), {"topSpecies"});
  sampled.markIf(scoring || sampled.any({"bite"}), {"lures"});
  const bool level_sampled = read.observedLevel.has_value() && sources.any({"observed"});
  const bool tide_field_sampled = sampledField(snapshot.snapshot, "tide");
  sampled.markIf(level_sampled, {"observedLevel"});
  sampled.markIf(read.chartOffset.has_value() && tides_sampled, {"chartOffset"});
  sampled.markIf(read.depthNow.has_value() && (tides_sampled || level_sampled), {"depthNow"});
  sampled.markIf(tides_sampled || current_sampled || sampled.any({"bite"}) ||
                     (!wind_hours.empty() && sources.any({"wind"})),
                 {"windows"});
  sampled.markIf(!read.marks.empty() &&
                     (tides_sampled || current_sampled || level_sampled || tide_field_sampled),
                 {"marks"});
  read.conditions = std::move(snapshot.snapshot);
  read.sampledParts = sampled.names();
  return read;
}

void to_json(core::Json& out, const SpotLocation& location) {
  out = core::Json{{"id", location.id},
                   {"name", location.name},
                   {"lat", location.lat},
                   {"lon", location.lon},
                   {"curated", location.curated}};
}

void to_json(core::Json& out, const SpotFlow& flow) {
  out = core::Json{{"lane", flow.lane}, {"station", flow.station}};
}

void to_json(core::Json& out, const SpotMark& mark) {
  out = mark.scored;
  if (mark.lee) out["lee"] = *mark.lee;
}

void to_json(core::Json& out, const SpotRead& read) {
  out = core::Json::object();
  if (read.chartOffset) out["chartOffset"] = *read.chartOffset;
  if (read.observedLevel) out["observedLevel"] = *read.observedLevel;
  if (read.depthNow) out["depthNow"] = *read.depthNow;
  out["marks"] = read.marks;
  if (read.terrain) {
    catalogue::SpotHabitatRecord record;
    record.survey = *read.terrain;
    out["terrain"] = core::Json(record)["survey"];
  }
  out["markFeatures"] = read.markFeatures;
  out["conditions"] = read.conditions;
  out["tides"] = read.tides;
  if (read.tideStation) {
    out["tideStation"] = {{"id", read.tideStation->id}, {"name", read.tideStation->name}};
  }
  if (read.tideCurve) out["tideCurve"] = *read.tideCurve;
  out["windows"] = read.windows;
  if (read.flow) out["flow"] = *read.flow;
  out["bite"] = read.bite;
  if (read.verdict) out["verdict"] = *read.verdict;
  out["location"] = read.location;
  out["topSpecies"] = read.topSpecies;
  out["lures"] = read.lures;
  if (read.seas) out["seas"] = *read.seas;
  addSampleMarks(out, read.sampledParts);
}

}  // namespace tarrowind::reads
