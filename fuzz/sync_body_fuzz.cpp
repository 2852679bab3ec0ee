// libFuzzer harness for the sync route's body: parsing, the records' change times and clamping,
// and the union text built back from them. A refused body is expected; a crash is a bug.
#include <cstddef>
#include <cstdint>

#include "request_fuzz_support.hpp"
#include "server/sync_route.hpp"

namespace {

// A fixed service clock, so a finding replays the same way.
constexpr tarrowind::core::Instant kNow = 1'782'000'000'000;

void exchange(std::string_view body) {
  using namespace tarrowind::server;
  const auto batch = syncBatchOf(body, kNow);
  if (!batch) return;
  SyncUnion answer;
  for (const auto& record : batch->catches) answer.catches.push_back(record.json);
  for (const auto& record : batch->trips) answer.trips.push_back(record.json);
  (void)recordsToWrite({}, batch->catches);
  (void)unionJson(answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = tarrowind::fuzz::textOf(data, size);
  exchange(input);
  exchange(tarrowind::fuzz::deepened(input));
  return 0;
}
