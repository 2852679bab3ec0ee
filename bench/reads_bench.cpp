// Per-call cost of the Today read for Sarasota with every answer already in the live client's
// cache: the built-in samples served as live answers, so what is timed is the engine's own work
// (snapshot assembly, tide tables, currents, rankings, windows, trophy read) and its threads.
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
BENCHMARK(BM_dashboardReadSarasotaWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
