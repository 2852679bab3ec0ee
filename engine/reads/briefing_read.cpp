// The town briefing: best result per gamefish species, three kept, worded for the Today screen.
#include "reads/briefing_read.hpp"

#include <algorithm>

#include "catalogue/content.hpp"
#include "catalogue/forage.hpp"
#include "catalogue/regulations.hpp"
#include "catalogue/season_status.hpp"
#include "catalogue/species.hpp"
#include "catalogue/spots.hpp"
#include "catalogue/structures.hpp"
#include "conditions/snapshot.hpp"
#include "intel/lure_pick.hpp"
#include "intel/ranking_context.hpp"
#include "intel/rounding.hpp"
#include "intel/structure_ranking.hpp"
#include "intel/zone_ranking.hpp"
#include "model/local_clock.hpp"
#include "model/tide_curve.hpp"
#include "reads/read_support.hpp"
#include "reads/species_names.hpp"

namespace tarrowind::reads {

namespace {

constexpr std::size_t kTargetCount = 3;
constexpr std::size_t kBaitCount = 2;

struct Candidate {
  const catalogue::SpeciesProfile* species;
  intel::RankedWater best;
};

std::optional<intel::RankedWater> bestFor(const catalogue::SpeciesProfile& species,
                                          const intel::RankingContext& context,
                                          const conditions::Centre& centre,
                                          const std::vector<const catalogue::SpotRecord*>& area) {
  std::vector<intel::RankedWater> ranked;
  if (species.is_structure_target) {
    ranked =
        intel::rankStructures(catalogue::structuresNear(centre.lat, centre.lon), species, context);
  } else {
    std::vector<const catalogue::SpotRecord*> targeting;
    for (const catalogue::SpotRecord* spot : area) {
      const auto& targets = spot->target_species;
      if (std::find(targets.begin(), targets.end(), species.ref) != targets.end()) {
        targeting.push_back(spot);
      }
    }
    ranked = intel::rankZones(targeting.empty() ? area : targeting, species, context);
  }
  if (ranked.empty()) return std::nullopt;
  return ranked.front();
}

std::string confidenceFor(int score) {
  if (score >= 4) return "high";
  if (score == 3) return "medium";
  return "low";
}

bool currentRuns(const CurrentReading& current) {
  return current.state && current.state->direction != "slack";
}

std::string waterWord(const conditions::ConditionsSnapshot& snapshot,
                      const CurrentReading& current) {
  if (current.state) {
    if (!currentRuns(current)) return "slack water";
    return current.state->label + " " + current.state->direction;
  }
  if (snapshot.tide) return snapshot.tide->phase + " tide";
  return "moving water";
}

// The headline's second sentence starts with the water word, so it takes a capital.
std::string sentenceStart(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

std::string summaryWater(const CurrentReading& current, std::string_view tidePhase) {
  if (current.state) {
    if (!currentRuns(current)) return "slack current";
    return current.state->label + " " + current.state->direction + " at " +
           model::decimalText(current.state->speed_kt, 1) + " kt";
  }
  return std::string(tidePhase) + " tide";
}

std::optional<std::string> closedSeasonNote(const conditions::Centre& centre,
                                            std::string_view species, core::Instant now) {
  const std::string today = model::localDateKey(now, centreZone(centre));
  for (const catalogue::RegulationRule& rule : catalogue::rulesForPlace(rankingCentre(centre))) {
    if (rule.species != species) continue;
    if (catalogue::seasonOpen(rule, today)) return std::nullopt;
    return speciesDisplayName(species) + " season is CLOSED - catch-and-release only";
  }
  return std::nullopt;
}

}  // namespace

std::string withBlanks(std::string_view ref) {
  std::string text(ref);
  std::replace(text.begin(), text.end(), '-', ' ');
  return text;
}

Briefing briefingFrom(const ReadContext& ctx, std::string_view spotId,
                      const conditions::ConditionsSnapshot& snapshot,
                      const CurrentReading& current) {
  const auto& centre = ctx.centre;
  std::optional<catalogue::ForageNow> forage;
  for (auto& row : catalogue::forageNow(ctx.now, centre.lon)) {
    if (row.peaking) {
      forage = std::move(row);
      break;
    }
  }
  const intel::RankingContext context = intel::rankingContext(
      snapshot, ctx.now, {.center = rankingCentre(centre), .personal = personalMultiplier(ctx)});

  const auto area = catalogue::spotsNear(centre.lat, centre.lon);
  std::vector<Candidate> candidates;
  for (const catalogue::SpeciesProfile* species : catalogue::gamefishSpecies()) {
    if (auto best = bestFor(*species, context, centre, area)) {
      candidates.push_back({species, std::move(*best)});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.best.weight > b.best.weight; });
  if (candidates.size() > kTargetCount) candidates.resize(kTargetCount);

  Briefing briefing;
  briefing.spot_id = std::string(spotId);
  const intel::LureContext lureContext{.clarity = "slightly-stained",
                                       .isLowLight = false,
                                       .tidePhase = context.tide_phase,
                                       .mode = std::nullopt};
  for (const Candidate& candidate : candidates) {
    BriefingTarget target{.species = candidate.species->ref,
                          .confidence = confidenceFor(candidate.best.score),
                          .score = candidate.best.score,
                          .rationale = candidate.best.reason,
                          .suggested_baits = {},
                          .where_to_look = candidate.best.name};
    for (const auto& lure : intel::pickLures(catalogue::lureCatalogue(), candidate.species->ref,
                                             lureContext, kBaitCount)) {
      target.suggested_baits.push_back(lure.name);
    }
    briefing.top_targets.push_back(std::move(target));
  }
  if (context.red_tide) briefing.alerts.emplace_back(kRedTideAlert);

  const std::string water = std::to_string(intel::roundHalfUp(snapshot.water_temp_f));
  if (briefing.top_targets.empty()) {
    briefing.headline = kToughHeadline;
  } else {
    briefing.headline = speciesDisplayName(briefing.top_targets.front().species) +
                        " are the call. " + sentenceStart(waterWord(snapshot, current)) + ", " +
                        water + "°F.";
    if (forage) briefing.headline += " " + forage->name + " showing.";
  }
  briefing.conditions_summary = water + "°F water, " + summaryWater(current, context.tide_phase) +
                                ", solunar " + std::to_string(snapshot.solunar.rating) + "/5";
  if (!briefing.top_targets.empty()) {
    briefing.regulations_note =
        closedSeasonNote(centre, briefing.top_targets.front().species, ctx.now);
  }
  return briefing;
}

Briefing briefingRead(const ReadContext& ctx, std::string_view spotId, SampledParts* sampled) {
  SampledParts parts;
  auto current = startWatchedPart(parts, "current", [&ctx] { return currentNow(ctx); });
  const auto snapshot =
      conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
  Briefing briefing = briefingFrom(ctx, spotId, snapshot, current.get());
  if (sampled) {
    sampled->markIf(scoringFieldsSampled(snapshot) || parts.any({"current"}),
                    {"headline", "conditions_summary", "top_targets"});
    sampled->markIf(sampledField(snapshot, "red_tide_status"), {"alerts"});
  }
  return briefing;
}

void to_json(core::Json& out, const BriefingTarget& target) {
  out = {{"species", target.species},
         {"confidence", target.confidence},
         {"score", target.score},
         {"rationale", target.rationale},
         {"suggested_baits", target.suggested_baits},
         {"where_to_look", target.where_to_look}};
}

void to_json(core::Json& out, const Briefing& briefing) {
  out = {{"spot_id", briefing.spot_id},
         {"headline", briefing.headline},
         {"conditions_summary", briefing.conditions_summary},
         {"top_targets", briefing.top_targets},
         {"alerts", briefing.alerts}};
  if (briefing.regulations_note) out["regulations_note"] = *briefing.regulations_note;
}

}  // namespace tarrowind::reads
