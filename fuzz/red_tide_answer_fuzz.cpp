// FWC red-tide answers: the highest abundance class among recent samples.
#include "answer_fuzz.hpp"
#include "conditions/red_tide.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  const auto now = *tarrowind::core::parseIso("2026-06-27T12:00:00Z");
  tarrowind::fuzz::refusable([&] {
    const auto status = tarrowind::conditions::parseRedTide(answer, "Sarasota", now);
    const std::string& s = status.status;
    tarrowind::fuzz::require(s == "none" || s == "low" || s == "medium" || s == "high",
                             "red tide: status word");
  });
  return 0;
}
