// Per-call cost of the sky reads a screen makes: light times, a solunar day, a town search.
#include <benchmark/benchmark.h>

#include "catalogue/town_search.hpp"
#include "core/instant.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"
#include "summary_reporter.hpp"

namespace {

using namespace tarrowind;

const core::Instant kMidsummer = core::parseIso("2026-06-27T16:00:00Z").value();

void BM_lightTimes(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(model::lightTimes(kMidsummer, 27.336, -82.53, -4));
  }
}
BENCHMARK(BM_lightTimes);

void BM_solunarDay(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(model::solunarDay({kMidsummer, -4, 27.336, -82.53}));
  }
}
BENCHMARK(BM_solunarDay);

void BM_searchTowns(benchmark::State& state) {
  catalogue::searchTowns("warm-up");
  for (auto _ : state) {
    benchmark::DoNotOptimize(catalogue::searchTowns("st pete"));
  }
}
BENCHMARK(BM_searchTowns);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  tarrowind::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
