// National Weather Service alert answers, and the storm status worded from them.
#include "answer_fuzz.hpp"
#include "conditions/storm_alerts.hpp"
#include "conditions/storm_status.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace conditions = tarrowind::conditions;
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  const auto now = *tarrowind::core::parseIso("2026-06-27T12:00:00Z");
  std::vector<conditions::StormAlert> alerts;
  tarrowind::fuzz::refusable([&] { alerts = conditions::parseAlerts(answer); });
  const auto status =
      conditions::stormStatus({.nwsAlerts = alerts, .county = "Sarasota", .now = now});
  tarrowind::fuzz::requireValidStormStatus(status, now);
  return 0;
}
