// Top spots of a town for the Today and Compare screens.
#include "reads/top_spots_near.hpp"

#include "catalogue/species.hpp"
#include "catalogue/spots.hpp"
#include "conditions/noaa_tides.hpp"
#include "conditions/snapshot.hpp"
#include "reads/current_reads.hpp"
#include "reads/read_support.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {

std::vector<intel::TopSpot> topSpotsNear(const ReadContext& ctx, std::optional<std::size_t> count,
                                         const conditions::ConditionsSnapshot* snapshot) {
  const auto spots = catalogue::spotsNear(ctx.centre.lat, ctx.centre.lon);
  auto ranges =
      startPart([&ctx] { return conditions::spotStationRanges(sourceAccess(ctx), ctx.now); });
  auto currents = startPart([&ctx, &spots] { return zoneCurrents(ctx, spots, ctx.now); });
  auto change = startPart([&ctx] { return waterTempChange48(ctx); });
  std::optional<conditions::ConditionsSnapshot> read;
  if (!snapshot) {
    read = conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
    snapshot = &*read;
  }
  const auto context = intel::rankingContext(*snapshot, ctx.now,
                                             {.center = rankingCentre(ctx.centre),
                                              .currents = currents.get().currents,
                                              .waterTempChangeF = change.get(),
                                              .personal = personalMultiplier(ctx)});
  const auto stationRanges = ranges.get();
  const intel::StationRanges byStation(stationRanges.begin(), stationRanges.end());
  return intel::topSpots(spots, catalogue::gamefishSpecies(), context, count.value_or(spots.size()),
                         byStation);
}

CompareRead compareRead(const ReadContext& ctx, std::optional<std::size_t> count) {
  SampledParts sampled;
  auto seas = startWatchedPart(sampled, "seas", [&ctx] { return seasNow(ctx); });
  const auto snapshot =
      conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
  CompareRead read;
  read.topSpots =
      watchedPart(sampled, "topSpots", [&] { return topSpotsNear(ctx, count, &snapshot); })();
  sampled.markIf(scoringFieldsSampled(snapshot), {"topSpots"});
  read.seas = seas.get();
  read.sampledParts = sampled.names();
  return read;
}

void to_json(core::Json& out, const CompareRead& read) {
  out = {{"topSpots", read.topSpots}};
  if (read.seas) out["seas"] = *read.seas;
  addSampleMarks(out, read.sampledParts);
}

}  // namespace tarrowind::reads
