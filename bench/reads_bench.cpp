// Per-call cost of the Today read for Sarasota with every answer already in the live client's
// cache: the built-in samples served as live answers, so what is timed is the engine's own work
// (snapshot assembly, tide tables, currents, rankings, windows, trophy read) and its threads.
// Warm: the same moment again, every day table and reference kept. Cold: each call a year on,
// so the day tables, the year's spring/neap reference and the sun and moon days are computed.
#include <benchmark/benchmark.h>

#include <memory>

#include "conditions/canned_client.hpp"
#include "conditions/live_client.hpp"
#include "conditions/sample_documents.hpp"
#include "core/instant.hpp"
#include "reads/dashboard_read.hpp"

namespace {

using namespace tarrowind;

struct SamplesUpstream : conditions::JsonClient {
  explicit SamplesUpstream(conditions::FixtureClient& from) : samples(from) {}
  core::Json getJson(const std::string& url) override { return samples.getJson(url); }
  conditions::FixtureClient& samples;
};

void BM_dashboardReadSarasotaWarm(benchmark::State& state) {
  // Synthetic service addresses: nothing leaves the process.
  const core::Settings settings = conditions::testing::testSettings();
  conditions::FixtureClient samples(settings);
  const core::Instant now = core::parseIso("2026-06-27T16:00:00Z").value();
  conditions::LiveClient live(
      settings, [&samples](long) { return std::make_unique<SamplesUpstream>(samples); },
      [now] { return now; });
  const reads::ReadContext ctx{live, now, conditions::kDefaultCentre};
  benchmark::DoNotOptimize(reads::dashboardRead(ctx));  // warms the cache
  for (auto _ : state) benchmark::DoNotOptimize(reads::dashboardRead(ctx));
}

void BM_dashboardReadSarasotaCold(benchmark::State& state) {
  const core::Settings settings = conditions::testing::testSettings();
  conditions::FixtureClient samples(settings);
  core::Instant now = core::parseIso("2030-06-27T16:00:00Z").value();
  for (auto _ : state) {
    now += 366 * core::kMsPerDay;  // a year no read has asked for
    state.PauseTiming();
    conditions::LiveClient live(
        settings, [&samples](long) { return std::make_unique<SamplesUpstream>(samples); },
        [now] { return now; });
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        reads::dashboardRead(reads::ReadContext{live, now, conditions::kDefaultCentre}));
  }
}
BENCHMARK(BM_dashboardReadSarasotaWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// At most 60 years on from 2030, inside the accepted span.
BENCHMARK(BM_dashboardReadSarasotaCold)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
