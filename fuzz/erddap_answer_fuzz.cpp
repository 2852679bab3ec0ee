// ERDDAP griddap answers: the blended satellite sea-surface temperature of one grid cell.
#include "answer_fuzz.hpp"
#include "conditions/satellite_sst.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace conditions = tarrowind::conditions;
  using tarrowind::fuzz::requireWithin;
  const auto answer = tarrowind::fuzz::answerDocument(data, size);
  tarrowind::fuzz::refusable([&] {
    const auto sst = conditions::parseSatelliteSst(answer, 27.3, -82.6);
    // One decimal of a plausible temperature may round a hair past the range's edge.
    requireWithin(sst.temp_f,
                  {conditions::kWaterTempF.min - 0.05, conditions::kWaterTempF.max + 0.05},
                  "satellite SST");
    requireWithin(sst.lat, conditions::kLatitude, "satellite SST: latitude");
    requireWithin(sst.lon, conditions::kLongitude, "satellite SST: longitude");
  });
  return 0;
}
