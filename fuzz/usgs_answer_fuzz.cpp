// USGS instantaneous-value answers: salinity and river discharge. A reading must be plausible.
#include "answer_fuzz.hpp"
#include "conditions/usgs_water.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace conditions = tarrowind::conditions;
  using tarrowind::fuzz::requireWithin;
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  tarrowind::fuzz::refusable([&] {
    const auto reading = conditions::parseSalinity(answer, "02299950");
    requireWithin(reading.salinity_ppt, conditions::kSalinityPpt, "salinity");
  });
  tarrowind::fuzz::refusable([&] {
    const auto discharge = conditions::parseDischarge(answer, "02298830");
    requireWithin(discharge.cfs, conditions::kRiverFlowCfs, "discharge");
  });
  return 0;
}
