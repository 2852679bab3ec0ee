// The trip summary for the Log screen.
#include "reads/trip_summary.hpp"

#include <algorithm>

#include "catalogue/towns.hpp"
#include "conditions/snapshot.hpp"
#include "intel/rounding.hpp"
#include "reads/day_reads.hpp"
#include "reads/fish_reads.hpp"
#include "reads/read_support.hpp"
#include "reads/top_spots_near.hpp"

namespace tarrowind::reads {

namespace {

constexpr std::size_t kTripSpots = 3;

std::optional<TripGator> gatorSummary(const intel::TrophyRead& read) {
  TripGator gator{read.score, read.regimeLine, std::nullopt};
  const auto best = std::max_element(read.windows.begin(), read.windows.end(),
                                     [](const auto& a, const auto& b) { return a.rank < b.rank; });
  if (best != read.windows.end()) {
    gator.best = TripGatorWindow{best->name, best->start, best->end, best->score};
  }
  return gator;
}

}  // namespace

std::optional<std::string> townName(const ReadContext& ctx) {
  if (!ctx.centre.slug) return std::nullopt;
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (town.slug == *ctx.centre.slug) return town.name;
  }
  return std::nullopt;
}

TripSummary tripSummary(const ReadContext& ctx) {
  // Frozen with the trip: a request that only a built-in sample would answer fails instead, so a
  // sampled value is left out as a failed source's would be.
  const conditions::SampleWatch refuseSamples(conditions::SampleWatch::Samples::kRefused);
  auto spots = startPart([&ctx] { return topSpotsNear(ctx, kTripSpots); });
  auto windows = startPart([&ctx] { return bestWindowsForDay(ctx, 0); });
  auto gator = startPart([&ctx] { return gatorRead(ctx); });
  const auto snapshot =
      conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);

  TripSummary summary;
  summary.at = ctx.now;
  summary.town = townName(ctx);
  for (const auto& spot : spots.get()) {
    summary.topSpots.push_back({spot.id, spot.name, spot.score, spot.species});
  }
  for (const auto& window : windows.get()) {
    summary.bestWindows.push_back({window.start, window.end, window.score, window.reason});
  }
  if (const auto read = valueOrNothing(gator)) summary.gator = gatorSummary(*read);
  summary.conditions = std::to_string(intel::roundHalfUp(snapshot.water_temp_f)) + "F water, " +
                       snapshot.baro_trend + " barometer, solunar " +
                       std::to_string(snapshot.solunar.rating) + "/5";
  return summary;
}

void to_json(core::Json& out, const TripSummary& summary) {
  out = {{"at", core::isoText(summary.at)}};
  if (summary.town) out["town"] = *summary.town;
  core::Json spots = core::Json::array();
  for (const auto& spot : summary.topSpots) {
    core::Json item = core::Json::object();
    if (spot.id) item["id"] = *spot.id;
    item["name"] = spot.name;
    item["score"] = spot.score;
    if (spot.species) item["species"] = *spot.species;
    spots.push_back(std::move(item));
  }
  out["topSpots"] = std::move(spots);
  core::Json windows = core::Json::array();
  for (const auto& window : summary.bestWindows) {
    windows.push_back({{"start", core::isoText(window.start)},
                       {"end", core::isoText(window.end)},
                       {"score", window.score},
                       {"reason", window.reason}});
  }
  out["bestWindows"] = std::move(windows);
  if (summary.gator) {
    core::Json gator = {{"score", summary.gator->score}, {"regimeLine", summary.gator->regimeLine}};
    if (const auto& best = summary.gator->best) {
      gator["best"] = {{"name", best->name},
                       {"start", core::isoText(best->start)},
                       {"end", core::isoText(best->end)},
                       {"score", best->score}};
    }
    out["gator"] = std::move(gator);
  }
  out["conditions"] = summary.conditions;
}

}  // namespace tarrowind::reads
