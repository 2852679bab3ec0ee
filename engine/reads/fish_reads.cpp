// Spawn and trophy-trout reads.
#include "reads/fish_reads.hpp"

#include <algorithm>

#include "catalogue/forage.hpp"
#include "catalogue/species.hpp"
#include "catalogue/tide_tables.hpp"
#include "conditions/live_water.hpp"
#include "conditions/marine.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/snapshot.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"
#include "reads/read_support.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {

namespace {

constexpr std::string_view kMulletRunRef = "mullet-run";
constexpr std::string_view kTrophyTroutRef = "speckled-trout";

std::optional<std::string> tidePhaseOf(const conditions::ConditionsSnapshot& snapshot) {
  if (!snapshot.tide) return std::nullopt;
  return snapshot.tide->phase;
}

}  // namespace

std::string mulletRun(std::string_view month) {
  for (const catalogue::ForageRecord& row : catalogue::allForage()) {
    if (row.ref != kMulletRunRef) continue;
    const auto has = [&](const std::vector<std::string>& months) {
      return std::find(months.begin(), months.end(), month) != months.end();
    };
    if (has(row.peak_months)) return "peak";
    if (has(row.months)) return "on";
  }
  return "off";
}

std::vector<SpawningSpecies> spawnNow(const ReadContext& ctx,
                                      const conditions::ConditionsSnapshot* snapshot) {
  std::optional<conditions::ConditionsSnapshot> read;
  if (!snapshot) {
    read = conditions::townSnapshot(ctx.live, ctx.centre, ctx.now, ctx.stormCellsViaRoute);
    snapshot = &*read;
  }
  const intel::SpawnContext context{
      .month = std::string(model::localMonthKey(ctx.now, centreZone(ctx.centre))),
      .water_temp_f = snapshot->water_temp_f,
      .moon_phase = snapshot->solunar.moon_phase,
      .tide_phase = tidePhaseOf(*snapshot)};
  std::vector<SpawningSpecies> spawning;
  for (const catalogue::SpeciesProfile& species : catalogue::allSpecies()) {
    auto spawn = intel::spawnRead(species, context);
    if (spawn.phase != "none") spawning.push_back({species.ref, std::move(spawn)});
  }
  std::stable_sort(spawning.begin(), spawning.end(), [](const auto& a, const auto& b) {
    return a.read.intensity > b.read.intensity;
  });
  return spawning;
}

intel::TrophyRead gatorRead(const ReadContext& ctx, const conditions::ConditionsSnapshot* snapshot,
                            int dayOffset, std::optional<double> measuredTempF) {
  const auto& centre = ctx.centre;
  const bool today = dayOffset <= 0;
  const Instant at = today ? ctx.now
                           : localDayStart(ctx.now, centreZone(centre)) +
                                 dayOffset * core::kMsPerDay + 12 * core::kMsPerHour;

  auto series = startPart([&ctx] {
    return conditions::fetchPressureSeries(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon);
  });
  auto change = startPart([&ctx] { return waterTempChange48(ctx); });
  // Only a later day reads the forecast sea temperature; today needs no thread for it.
  std::optional<conditions::Task<std::optional<double>>> forecastSst;
  if (!today) {
    forecastSst = startPart([&ctx, at] {
      return conditions::fetchSstAt(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon, at);
    });
  }
  std::optional<conditions::ConditionsSnapshot> read;
  if (!snapshot) {
    read = conditions::townSnapshot(ctx.live, centre, ctx.now, ctx.stormCellsViaRoute);
    snapshot = &*read;
  }
  const catalogue::Place place = tidePlace(centre);
  std::vector<model::TideExtreme> extremes;
  if (today) {
    const auto access = sourceAccess(ctx);
    extremes = catalogue::nextExtremes(place, at, conditions::liveTideExtremes(access));
  } else {
    extremes = catalogue::dayExtremes(place, at).value_or(std::vector<model::TideExtreme>{});
  }

  const std::string month(model::localMonthKey(at, centreZone(centre)));
  const int offset = model::zoneOffsetHours(centreZone(centre), at);
  const auto solunar =
      today ? snapshot->solunar
            : model::solunarDay(
                  {.date = at, .tzOffsetHours = offset, .lat = centre.lat, .lon = centre.lon});
  const std::optional<double> sst = forecastSst ? forecastSst->get() : std::nullopt;
  const double water = measuredTempF.value_or(sst.value_or(snapshot->water_temp_f));
  const catalogue::SpeciesProfile& base = catalogue::speciesByRef(kTrophyTroutRef)
                                              ? *catalogue::speciesByRef(kTrophyTroutRef)
                                              : catalogue::fallbackSpecies();
  const catalogue::SpeciesProfile trophy =
      catalogue::huntedProfile(base, catalogue::TargetMode::Trophy);
  const auto spawn = intel::spawnRead(trophy, {.month = month,
                                               .water_temp_f = water,
                                               .moon_phase = solunar.moon_phase,
                                               .tide_phase = tidePhaseOf(*snapshot)});

  intel::TrophyInput input;
  input.now = at;
  input.zone = centreZone(centre);
  input.month = month;
  input.water_temp_f = water;
  input.water_temp_change_f = change.get();
  input.sun = model::lightTimes(at, centre.lat, centre.lon, offset);
  input.solunar = solunar;
  input.cold_front_stage = coldFrontNow(series.get(), at);
  input.baro_trend = snapshot->baro_trend;
  input.moon_phase = solunar.moon_phase;
  input.season = std::string(catalogue::activityIn(trophy.monthly_activity, month));
  input.mullet = mulletRun(month);
  input.spawn = spawn.phase;
  for (const auto& extreme : extremes) {
    input.turns.push_back({extreme.time, extreme.type == "H" ? "high" : "low"});
  }
  return intel::trophyRead(input);
}

void to_json(core::Json& out, const SpawningSpecies& spawning) {
  out = {{"species", spawning.species}};
  out.update(core::Json(spawning.read));
}

}  // namespace tarrowind::reads
