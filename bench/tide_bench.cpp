// Cost of a year of predicted highs and lows at the four reference stations that the comparison
// with the independent predictor uses (bench/compare/tides.sh).
#include <benchmark/benchmark.h>

#include "catalogue/station_predictions.hpp"
#include "catalogue/stations.hpp"
#include "core/instant.hpp"

namespace {

using namespace tarrowind;

void BM_tideYear(benchmark::State& state, const char* station) {
  const core::Instant from = core::utcMidnight({2026, 1, 1});
  const core::Instant to = core::utcMidnight({2027, 1, 1});
  catalogue::allTideStations();  // the station file is parsed once, outside the timing
  std::size_t count = 0;
  for (auto _ : state) {
    const auto extremes = catalogue::stationTideExtremes(station, from, to);
    count = extremes.size();
    benchmark::DoNotOptimize(extremes.data());
  }
  state.counters["extremes"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(BM_tideYear, pensacola, "8729840")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tideYear, port_manatee, "8726384")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tideYear, mayport, "8720218")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tideYear, key_west, "8724580")->Unit(benchmark::kMillisecond);

}  // namespace
