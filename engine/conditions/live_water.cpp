// Live tide predictions for the tables' readers, and currents read live before the tables.
#include "conditions/live_water.hpp"

#include <string>

#include "conditions/noaa_tides.hpp"
#include "conditions/sample_watch.hpp"

namespace tarrowind::conditions {

catalogue::LiveTideExtremes liveTideExtremes(const SourceAccess& access) {
  return [access](std::string_view station_id, core::Instant from,
                  core::Instant to) -> std::optional<std::vector<model::TideExtreme>> {
    if (to <= from) return std::nullopt;
    // The tables stand in for a failed request; a sample's day is never the day asked.
    const SampleWatch refuseSamples(SampleWatch::Samples::kRefused);
    try {
      const core::CivilDate begin = core::utcCivil(from).date;
      const core::CivilDate end = core::utcCivil(to - 1).date;
      return fetchTideExtremes(access, station_id, begin, end).extrema;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
}

std::vector<model::CurrentPrediction> currentEventsLiveFirst(const SourceAccess& access,
                                                             std::string_view station_id,
                                                             core::Instant now, int days,
                                                             CurrentDirectionMemory& memory) {
  const core::Instant from = now - core::kMsPerDay;
  const core::Instant to = now + days * core::kMsPerDay;
  // The built-in table, real predictions for any date, beats a sample dated another day.
  const SampleWatch refuseSamples(SampleWatch::Samples::kRefused);
  try {
    std::vector<model::CurrentPrediction> kept;
    for (const auto& e : fetchCurrentEvents(access, station_id, now, days, memory)) {
      if (e.time >= from && e.time <= to) kept.push_back(e);
    }
    if (kept.size() >= 2) return kept;
  } catch (const std::exception&) {
    // The built-in table stands in for a failed request.
  }
  return catalogue::storedCurrentEvents(station_id, from, to);
}

}  // namespace tarrowind::conditions
