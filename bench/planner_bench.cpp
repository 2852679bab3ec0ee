// Cost of the planner's window search: spotWindows for every built-in spot with a preferred tide
// over seven days, on the built-in tide and current tables. The tables, solunar days and light
// times are prepared outside the timing; the wind is a synthetic steady breeze.
#include <benchmark/benchmark.h>

#include <vector>

#include "catalogue/spots.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "core/instant.hpp"
#include "intel/spot_windows.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"

namespace {

using namespace tarrowind;

constexpr int kDays = 7;

std::vector<intel::WindHour> steadyBreeze(core::Instant from, core::Instant to) {
  std::vector<intel::WindHour> hours;
  for (core::Instant t = from; t < to; t += core::kMsPerHour) hours.push_back({t, 10, "se"});
  return hours;
}

std::vector<intel::SpotWindowsInput> plannerWeek() {
  std::vector<intel::SpotWindowsInput> inputs;
  for (const catalogue::SpotRecord& spot : catalogue::allSpots()) {
    if (spot.best_when.tide == "any") continue;
    const double lon = spot.geometry.lon;
    const auto station = catalogue::spotCurrentStation(spot.id);
    const core::Instant week_start = *model::localMidnight("2026-06-27", lon);
    const auto wind = steadyBreeze(week_start, week_start + kDays * core::kMsPerDay);
    for (int d = 0; d < kDays; ++d) {
      const core::Instant day = week_start + d * core::kMsPerDay;
      const core::Instant noon = day + 12 * core::kMsPerHour;
      const int offset = model::zoneOffsetHours(lon, noon);
      intel::SpotWindowsInput input;
      input.from = day - 6 * core::kMsPerHour;
      input.to = day + 30 * core::kMsPerHour;
      input.zone = catalogue::zoneAt(spot.geometry.lat, lon);
      input.prefers = spot.best_when.tide;
      if (station) {
        input.currentExtrema = catalogue::storedCurrentEvents(
            station->id, input.from - core::kMsPerDay, input.to + core::kMsPerDay);
      }
      const catalogue::Place place{
          .lat = spot.geometry.lat, .lon = lon, .station_id = spot.tide_station_id};
      input.tideExtrema =
          catalogue::windowExtremes(place, day, 12, 36).value_or(std::vector<model::TideExtreme>{});
      input.solunar = model::solunarDay({noon, offset, spot.geometry.lat, lon});
      input.sun = model::lightTimes(noon, spot.geometry.lat, lon, offset);
      input.wind = intel::SpotWind{
          .hours = wind, .shelteredDirs = spot.best_when.wind, .spotType = spot.spot_type};
      inputs.push_back(std::move(input));
    }
  }
  return inputs;
}

void BM_spotWindowsPlannerWeek(benchmark::State& state) {
  const std::vector<intel::SpotWindowsInput> inputs = plannerWeek();
  std::size_t windows = 0;
  for (auto _ : state) {
    windows = 0;
    for (const intel::SpotWindowsInput& input : inputs) {
      const auto found = intel::spotWindows(input);
      windows += found.size();
      benchmark::DoNotOptimize(found.data());
    }
  }
  state.counters["spot_days"] = static_cast<double>(inputs.size());
  state.counters["windows"] = static_cast<double>(windows);
}
BENCHMARK(BM_spotWindowsPlannerWeek)->Unit(benchmark::kMillisecond);

}  // namespace
