// Species day scores and the day's best windows.
#include "reads/day_reads.hpp"

#include <algorithm>

#include "catalogue/species.hpp"
#include "conditions/live_water.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/snapshot.hpp"
#include "model/local_clock.hpp"
#include "model/sun.hpp"
#include "reads/current_reads.hpp"
#include "reads/read_support.hpp"

namespace tarrowind::reads {

std::vector<intel::SpeciesDayScore> speciesDayScores(
    const ReadContext& ctx, const std::optional<std::string>& spotId,
    const conditions::ConditionsSnapshot* snapshot) {
  auto series = startPart([&ctx] {
    return conditions::fetchPressureSeries(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon);
  });
  std::optional<conditions::ConditionsSnapshot> read;
  if (!snapshot) {
    read = spotId ? conditions::spotSnapshot(ctx.live, *spotId, ctx.now, ctx.stormCellsViaRoute)
                  : conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
    snapshot = &*read;
  }
  const intel::SpeciesDayInput day{.date = model::localDateKey(ctx.now, centreZone(ctx.centre)),
                                   .water_temp_f = snapshot->water_temp_f,
                                   .solunar_rating = snapshot->solunar.rating,
                                   .wind_mph = snapshot->wind_mph.value_or(0),
                                   .cold_front_stage = coldFrontNow(series.get(), ctx.now)};
  std::vector<intel::SpeciesDayScore> scores;
  for (const catalogue::SpeciesProfile* species : catalogue::gamefishSpecies()) {
    scores.push_back(intel::speciesDayScore({day}, *species).front());
  }
  std::stable_sort(scores.begin(), scores.end(),
                   [](const auto& a, const auto& b) { return a.rank > b.rank; });
  return scores;
}

std::vector<intel::FeedingWindow> bestWindowsForDay(
    const ReadContext& ctx, int dayOffset, const conditions::ConditionsSnapshot* snapshot) {
  const auto& centre = ctx.centre;
  const catalogue::Place place = tidePlace(centre);
  if (dayOffset <= 0) {
    auto current = startPart([&ctx] { return currentNow(ctx); });
    std::optional<conditions::ConditionsSnapshot> read;
    if (!snapshot) {
      read = conditions::townSnapshot(ctx.live, centre, ctx.now, ctx.stormCellsViaRoute);
      snapshot = &*read;
    }
    const auto access = sourceAccess(ctx);
    const auto extremes =
        catalogue::nextExtremes(place, ctx.now, conditions::liveTideExtremes(access));
    return bestWindowsToday(ctx, *snapshot, extremes, current.get().extrema);
  }
  const model::Zone zone = centreZone(centre);
  const core::CivilDate date = core::addDays(model::localDate(ctx.now, zone), dayOffset);
  const Instant dayStart = model::localDayStart(date, zone);
  const Instant dayEnd = model::localDayStart(core::addDays(date, 1), zone);
  const Instant noon = dayStart + 12 * core::kMsPerHour;
  auto current = startPart([&ctx, noon] { return currentNow(ctx, noon); });
  const int offset = model::zoneOffsetHours(zone, noon);
  const auto solunar = model::solunarDay(
      {.date = dayStart, .tzOffsetHours = offset, .lat = centre.lat, .lon = centre.lon});
  const auto extremes =
      catalogue::windowExtremes(place, dayStart, 0, 24).value_or(std::vector<model::TideExtreme>{});
  const auto sun = model::lightTimes(noon, centre.lat, centre.lon, offset);
  return intel::bestWindows(solunar, extremes, kDayWindowCount, current.get().extrema, sun,
                            intel::DaySpan{dayStart, dayEnd});
}

std::vector<intel::FeedingWindow> bestWindowsToday(
    const ReadContext& ctx, const conditions::ConditionsSnapshot& snapshot,
    const std::vector<model::TideExtreme>& extremes,
    const std::vector<model::CurrentPrediction>& currents) {
  const auto& centre = ctx.centre;
  const model::Zone zone = centreZone(centre);
  const auto sun =
      model::lightTimes(ctx.now, centre.lat, centre.lon, model::zoneOffsetHours(zone, ctx.now));
  const core::CivilDate today = model::localDate(ctx.now, zone);
  return intel::bestWindows(snapshot.solunar, extremes, kDayWindowCount, currents, sun,
                            intel::DaySpan{model::localDayStart(today, zone),
                                           model::localDayStart(core::addDays(today, 1), zone)});
}

}  // namespace tarrowind::reads
