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

}  // namespace tarrowind::reads
