// libFuzzer harness for the AI route's reading of the Messages API answer and of its own request
// body's key. Nothing here reaches a network.
#include <cstddef>
#include <cstdint>

#include "core/json.hpp"
#include "core/json_limits.hpp"
#include "request_fuzz_support.hpp"
#include "server/ai_route.hpp"

namespace {

void readAnswer(std::string_view text) {
  using namespace tarrowind;
  const auto answer = core::parseJsonWithin(text, core::kOutsideJsonLimits);
  if (!answer) return;
  (void)server::narrativeOf(*answer);
  if (answer->is_object() && answer->contains("apiKey") && (*answer)["apiKey"].is_string()) {
    (void)server::isPlausibleApiKey((*answer)["apiKey"].get<std::string>());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = tarrowind::fuzz::textOf(data, size);
  readAnswer(input);
  readAnswer(tarrowind::fuzz::deepened(input));
  (void)tarrowind::server::isPlausibleApiKey(input);
  return 0;
}
