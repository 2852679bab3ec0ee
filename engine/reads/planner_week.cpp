// The planner read: each spot's windows per local day over a span six hours wider each side, the
// windows counted for the day by their middle, then the best windows and one plan per day.
#include "reads/planner_week.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "catalogue/spots.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "core/accepted_range.hpp"
#include "intel/spot_windows.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"
#include "model/tide_curve.hpp"
#include "model/water_reads.hpp"
#include "reads/spot_day_inputs.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::kMsPerDay;
using core::kMsPerHour;

struct LocalDay {
  std::string date;
  Instant start = 0;
  Instant end = 0;
};

// Local days from the date of `now`, each from its own midnight to the next (23 or 25 hours on
// the days the clocks change).
std::vector<LocalDay> localDays(Instant now, const model::Zone& zone, int days) {
  std::vector<LocalDay> out;
  const core::CivilDate today = model::localDate(now, zone);
  for (int n = 0; n < days; ++n) {
    const core::CivilDate date = core::addDays(today, n);
    if (!core::inAcceptedRange(date)) break;
    out.push_back({core::dateKey(date), model::localDayStart(date, zone),
                   model::localDayStart(core::addDays(date, 1), zone)});
  }
  return out;
}

std::vector<model::TideExtreme> within(const std::vector<model::TideExtreme>& extremes,
                                       Instant from, Instant to) {
  std::vector<model::TideExtreme> out;
  for (const model::TideExtreme& extreme : extremes) {
    if (extreme.time >= from && extreme.time < to) out.push_back(extreme);
  }
  return out;
}

using HabitatMap = std::map<std::string, catalogue::SpotHabitatSummary, std::less<>>;

std::vector<intel::PlannerItem> spotItems(const catalogue::SpotRecord& spot,
                                          const std::vector<LocalDay>& days, Instant now,
                                          const HabitatMap& habitats) {
  const double lat = spot.geometry.lat;
  const double lon = spot.geometry.lon;
  const auto current_station = catalogue::spotCurrentStation(spot.id);
  const auto datum = catalogue::nearestDatumStation(lat, lon);
  const auto habitat_it = habitats.find(spot.id);
  const std::optional<catalogue::SpotHabitatSummary> habitat =
      habitat_it != habitats.end() ? std::optional(habitat_it->second) : std::nullopt;

  std::vector<intel::PlannerItem> items;
  for (const LocalDay& day : days) {
    intel::SpotWindowsInput input;
    setSpotDay(input, lat, lon, spot.tide_station_id, day.start);
    input.prefers = spot.best_when.tide;
    if (current_station) {
      input.currentExtrema = catalogue::storedCurrentEvents(
          current_station->id, input.from - kMsPerDay, input.to + kMsPerDay);
    }
    if (input.currentExtrema.size() < 2 && input.tideExtrema.size() < 2) continue;
    const std::vector<intel::SpotWindow> windows = intel::spotWindows(input);

    intel::MarkDepthAt depth_at;
    if (habitat && datum && datum->navd88_minus_mllw_ft) {
      // The low and high on the mark are that day's; the whole list stands in for a day the
      // tables leave bare.
      std::vector<model::TideExtreme> of_day = within(input.tideExtrema, day.start, day.end);
      if (of_day.empty()) of_day = input.tideExtrema;
      depth_at = [&, of_day](Instant at) -> std::optional<model::MarkDepth> {
        return model::markDepth({.centre_m = habitat->bathy.centre_m,
                                 .navd88_minus_mllw_ft = *datum->navd88_minus_mllw_ft,
                                 .datum_station = datum->name,
                                 .chart = model::tideChart(input.tideExtrema, at, of_day)});
      };
    }
    std::vector<intel::PlannerItem> of_day = intel::plannerItemsOfDay(
        spot, day.date, windows, day.start, day.end, now, habitat, depth_at);
    std::move(of_day.begin(), of_day.end(), std::back_inserter(items));
  }
  return items;
}

}  // namespace

PlannerWeek plannerWeek(const conditions::Centre& centre, Instant now, int days) {
  PlannerWeek week;
  week.days = std::max(days, 0);
  const std::vector<LocalDay> local_days =
      localDays(now, catalogue::zoneAt(centre.lat, centre.lon), week.days);
  const HabitatMap habitats = catalogue::spotHabitat();
  std::vector<intel::PlannerItem> items;
  for (const catalogue::SpotRecord* spot : catalogue::spotsNear(centre.lat, centre.lon)) {
    if (spot->best_when.tide == "any") continue;
    std::vector<intel::PlannerItem> of_spot = spotItems(*spot, local_days, now, habitats);
    std::move(of_spot.begin(), of_spot.end(), std::back_inserter(items));
  }
  week.best = intel::pickBestWindows(items);
  week.byDay = intel::planDays(items);
  return week;
}

PlannerWeek plannerWeek(const ReadContext& context, int days) {
  return plannerWeek(context.centre, context.now, days);
}

void to_json(core::Json& out, const PlannerWeek& week) {
  out = core::Json{{"best", week.best}, {"byDay", week.byDay}, {"days", week.days}};
}

}  // namespace tarrowind::reads
