// NEXRAD storm-cell attribute tables: the cells, their tracks against the user and the storm
// status worded from them. Each threat must be a plausible one the snapshot's checks accept.
#include "answer_fuzz.hpp"
#include "conditions/storm_cells.hpp"
#include "conditions/storm_status.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace conditions = tarrowind::conditions;
  using tarrowind::fuzz::requireFinite;
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  // The user at the Sarasota town centre; cell tables are read there in the sample documents.
  constexpr double kLat = 27.336;
  constexpr double kLon = -82.53;
  const auto now = *tarrowind::core::parseIso("2026-06-27T17:10:00Z");  // the sample table's time
  const auto threats = conditions::cellThreats(kLat, kLon, conditions::parseCells(answer), now);
  for (const auto& threat : threats) {
    requireFinite(threat.distance_mi, "cell: distance");
    requireFinite(threat.speed_mph, "cell: speed");
    requireFinite(threat.eta_min, "cell: ETA");
    tarrowind::fuzz::requireWithin(threat.bearing_deg, {0, 360}, "cell: bearing");
  }
  const auto status = conditions::stormStatus({.now = now, .cells = threats});
  tarrowind::fuzz::requireValidStormStatus(status, now);
  return 0;
}
