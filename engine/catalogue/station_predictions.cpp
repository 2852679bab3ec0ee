// Predictions of the built-in stations: a subordinate station reads its reference's and shifts
// them.
#include "catalogue/station_predictions.hpp"

#include "catalogue/stations.hpp"

namespace tarrowind::catalogue {
namespace {

std::vector<model::TideExtreme> referenceExtremes(const TideStation& station, core::Instant from,
                                                  core::Instant to) {
  // Heights above MLLW: the constant term is MSL measured from MLLW.
  const double msl_above_mllw = station.datums->msl_ft - station.datums->mllw_ft;
  return model::harmonicTideExtremes({station.constituents, msl_above_mllw}, from, to);
}

std::vector<model::CurrentPrediction> referenceEvents(const CurrentStation& station,
                                                      core::Instant from, core::Instant to) {
  return model::harmonicCurrentEvents({station.constituents, station.mean_flow_kt}, from, to);
}

}  // namespace

std::vector<model::TideExtreme> stationTideExtremes(std::string_view station_id, core::Instant from,
                                                    core::Instant to) {
  const TideStation* station = tideStationById(station_id);
  if (station == nullptr || station->phase_shift_h) return {};
  if (station->reference) return referenceExtremes(*station, from, to);
  const TideStation* reference = tideStationById(station->reference_id);
  if (reference->phase_shift_h) return {};
  return model::subordinateTideExtremes(
      [&](core::Instant f, core::Instant t) { return referenceExtremes(*reference, f, t); },
      station->offsets, from, to);
}

std::vector<model::CurrentPrediction> stationCurrentEvents(std::string_view station_id,
                                                           core::Instant from, core::Instant to) {
  const CurrentStation* station = currentStationById(station_id);
  if (station == nullptr) return {};
  if (station->reference) return referenceEvents(*station, from, to);
  const CurrentStation* reference = currentStationById(station->reference_id);
  return model::subordinateCurrentEvents(
      [&](core::Instant f, core::Instant t) { return referenceEvents(*reference, f, t); },
      station->offsets, from, to);
}

}  // namespace tarrowind::catalogue
