// Parsing an object with very many keys, as a hostile body would carry: the bounded parser every
// outside text goes through, against the ordered type's own parser, which looks each new key up
// among the ones before it. The own parser runs at smaller sizes only: at 200,000 keys it takes
// about a minute.
#include <benchmark/benchmark.h>

#include <string>

#include "core/json.hpp"
#include "core/json_limits.hpp"

namespace {

using namespace tarrowind;

std::string manyKeys(std::int64_t keys) {
  std::string text = "{";
  for (std::int64_t i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":0,";
  text.back() = '}';
  return text;
}

void BM_BoundedParseManyKeys(benchmark::State& state) {
  const std::string text = manyKeys(state.range(0));
  for (auto _ : state) {
    auto document = core::parseJsonWithin(text, core::JsonLimits{});
    benchmark::DoNotOptimize(document);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoundedParseManyKeys)
    ->Arg(5'000)
    ->Arg(20'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_OrderedParseManyKeys(benchmark::State& state) {
  const std::string text = manyKeys(state.range(0));
  for (auto _ : state) {
    auto document = core::Json::parse(text);
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_OrderedParseManyKeys)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
