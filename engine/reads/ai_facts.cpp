// Facts and signature for the AI briefing.
#include "reads/ai_facts.hpp"

#include <algorithm>
#include <cctype>

#include "catalogue/forage.hpp"
#include "conditions/snapshot.hpp"
#include "intel/rounding.hpp"
#include "model/local_clock.hpp"
#include "model/tide_curve.hpp"
#include "reads/read_support.hpp"
#include "reads/top_spots_near.hpp"

namespace tarrowind::reads {

namespace {

constexpr std::size_t kFactSpots = 3;

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string numberText(double x) { return core::Json(x).dump(); }

}  // namespace

AiFacts aiFactsFrom(const AiFactsParts& parts, core::Instant now, double lon) {
  const auto& snapshot = parts.snapshot;
  AiFacts facts;
  facts.headline = parts.briefing.headline;
  facts.conditions = parts.briefing.conditions_summary;
  facts.water_temp_f = intel::roundHalfUp(snapshot.water_temp_f);
  facts.tide = snapshot.tide ? snapshot.tide->phase : "unknown";
  facts.tide_range_ft = snapshot.tide_range_ft;
  if (const auto& state = parts.current.state) {
    facts.current = state->direction == "slack"
                        ? std::string("slack")
                        : state->label + " " + state->direction + " at " +
                              model::decimalText(state->speed_kt, 1) + " kt";
  }
  if (!parts.briefing.top_targets.empty()) {
    const std::string& top = parts.briefing.top_targets.front().species;
    if (const auto run = parts.windows.find(top); run != parts.windows.end()) {
      facts.species_window = withBlanks(top) + " best on the " + run->second.direction + ", " +
                             model::clockText(run->second.start, lon) + " to " +
                             model::clockText(run->second.end, lon);
    }
  }
  for (const auto& row : catalogue::forageNow(now, lon)) {
    if (row.peaking) {
      facts.bait = row.name;
      break;
    }
  }
  facts.wind = snapshot.wind_dir
                   ? upper(*snapshot.wind_dir) + " " +
                         std::to_string(intel::roundHalfUp(snapshot.wind_mph.value_or(0))) + " mph"
                   : "unknown";
  facts.barometer = snapshot.baro_trend;
  facts.moon = snapshot.solunar.moon_phase;
  facts.solunar_rating = snapshot.solunar.rating;
  for (std::size_t i = 0; i < parts.topSpots.size() && i < kFactSpots; ++i) {
    const auto& spot = parts.topSpots[i];
    facts.top_spots.push_back({spot.name, spot.species, spot.score});
  }
  for (const auto& spawning : parts.spawning) {
    if (spawning.read.phase == "peak" || spawning.read.phase == "active") {
      facts.spawning.push_back(spawning.species);
    }
  }
  for (const auto& target : parts.briefing.top_targets) {
    facts.top_targets.push_back({target.species, target.where_to_look});
  }
  return facts;
}

LiveAiFacts liveAiFacts(const ReadContext& ctx) {
  // Handed on to the model: a request that only a built-in sample would answer fails instead, so
  // each sampled value falls back as a failed source's would.
  const conditions::SampleWatch refuseSamples(conditions::SampleWatch::Samples::kRefused);
  auto briefing = startPart([&ctx] { return briefingRead(ctx, conditions::kDefaultSpotId); });
  auto spots = startPart([&ctx] { return topSpotsNear(ctx); });
  auto spawning = startPart([&ctx] { return spawnNow(ctx); });
  auto current = startPart([&ctx] { return currentNow(ctx); });
  const auto snapshot =
      conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
  const CurrentReading reading = current.get();
  const SpeciesWindows windows = speciesWindowsFrom(reading, ctx.now);
  const Briefing town = briefing.get();
  const auto top = spots.get();
  const auto spawn = spawning.get();
  return {aiFactsFrom({town, snapshot, top, spawn, reading, windows}, ctx.now, ctx.centre.lon),
          aiSignature(snapshot, ctx.now)};
}

AiFacts aiFacts(const ReadContext& ctx) { return liveAiFacts(ctx).facts; }

std::string aiSignature(const conditions::ConditionsSnapshot& snapshot, core::Instant now) {
  const std::string date = core::isoText(now).substr(0, 10);
  return date + "|" + std::to_string(intel::roundHalfUp(snapshot.water_temp_f)) + "|" +
         (snapshot.tide ? snapshot.tide->phase : "na") + "|" + snapshot.baro_trend + "|" +
         snapshot.solunar.moon_phase + "|" +
         (snapshot.tide_range_ft ? numberText(*snapshot.tide_range_ft) : "na");
}

void to_json(core::Json& out, const AiSpot& spot) {
  out = {{"name", spot.name}, {"species", spot.species}, {"score", spot.score}};
}

void to_json(core::Json& out, const AiTarget& target) {
  out = {{"species", target.species}, {"where", target.where}};
}

void to_json(core::Json& out, const AiFacts& facts) {
  out = {{"headline", facts.headline},
         {"conditions", facts.conditions},
         {"water_temp_f", facts.water_temp_f},
         {"tide", facts.tide}};
  if (facts.tide_range_ft) out["tide_range_ft"] = *facts.tide_range_ft;
  if (facts.current) out["current"] = *facts.current;
  if (facts.species_window) out["species_window"] = *facts.species_window;
  if (facts.bait) out["bait"] = *facts.bait;
  out["wind"] = facts.wind;
  out["barometer"] = facts.barometer;
  out["moon"] = facts.moon;
  out["solunar_rating"] = facts.solunar_rating;
  out["top_spots"] = facts.top_spots;
  out["spawning"] = facts.spawning;
  out["top_targets"] = facts.top_targets;
}

}  // namespace tarrowind::reads
