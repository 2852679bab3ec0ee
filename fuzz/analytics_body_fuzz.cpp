// libFuzzer harness for POST /engine/analytics: the records document through the router, as the
// web service and the desktop program pass it on. Every answer is a status; a crash is a bug.
#include <cstddef>
#include <cstdint>

#include "api/router.hpp"
#include "request_fuzz_support.hpp"

namespace {

void analyse(std::string_view body) {
  // Pinned, so a finding replays the same way.
  (void)tarrowind::api::handle("POST", "/engine/analytics?at=2026-06-27T12:00:00Z",
                               std::string(body));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = tarrowind::fuzz::textOf(data, size);
  analyse(input);
  analyse(tarrowind::fuzz::deepened(input));
  return 0;
}
