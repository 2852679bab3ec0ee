// Current events: zeros and turning points of the velocity along the flood axis.
#include "model/current_prediction.hpp"

#include <algorithm>
#include <cmath>

namespace tarrowind::model {
namespace {

Instant minutesToMs(double minutes) {
  return static_cast<Instant>(std::llround(minutes * core::kMsPerMinute));
}

void sortByTime(std::vector<CurrentPrediction>& events) {
  std::sort(events.begin(), events.end(),
            [](const CurrentPrediction& a, const CurrentPrediction& b) { return a.time < b.time; });
}

// A slack leads into a flood when the next strength event is a flood, or, at the end of the list,
// when the one before it was an ebb.
bool slackBeforeFlood(const std::vector<CurrentPrediction>& events, std::size_t index) {
  for (std::size_t k = index + 1; k < events.size(); ++k) {
    if (events[k].type != "slack") return events[k].type == "flood";
  }
  for (std::size_t k = index; k-- > 0;) {
    if (events[k].type != "slack") return events[k].type == "ebb";
  }
  return true;
}

}  // namespace

std::vector<CurrentPrediction> harmonicCurrentEvents(const HarmonicStation& station, Instant from,
                                                     Instant to) {
  std::vector<CurrentPrediction> events;
  forEachDaySeries(station, from, to, [&](const HarmonicSeries& s, Instant start, Instant end) {
    for (const Instant t : s.zeroCrossings(start, end)) events.push_back({t, "slack", 0.0});
    // Only the strongest point of each run counts; a dip within a flood or ebb is not an event.
    for (const auto& point : s.turningPoints(start, end)) {
      if (point.value > 0 && point.maximum) events.push_back({point.time, "flood", point.value});
      if (point.value < 0 && !point.maximum) events.push_back({point.time, "ebb", point.value});
    }
  });
  sortByTime(events);
  return events;
}

std::vector<CurrentPrediction> subordinateCurrentEvents(
    const std::function<std::vector<CurrentPrediction>(Instant, Instant)>& reference_events,
    const SubordinateCurrentOffsets& offsets, Instant from, Instant to) {
  const double largest =
      std::max({std::abs(offsets.slack_before_flood_min), std::abs(offsets.slack_before_ebb_min),
                std::abs(offsets.flood_time_min), std::abs(offsets.ebb_time_min)});
  const Instant pad = minutesToMs(largest) + core::kMsPerMinute;
  const std::vector<CurrentPrediction> reference = reference_events(from - pad, to + pad);

  std::vector<CurrentPrediction> shifted;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    CurrentPrediction event = reference[i];
    if (event.type == "flood") {
      event.time += minutesToMs(offsets.flood_time_min);
      event.velocity_kt *= offsets.flood_speed_ratio;
    } else if (event.type == "ebb") {
      event.time += minutesToMs(offsets.ebb_time_min);
      event.velocity_kt *= offsets.ebb_speed_ratio;
    } else {
      event.time += minutesToMs(slackBeforeFlood(reference, i) ? offsets.slack_before_flood_min
                                                               : offsets.slack_before_ebb_min);
    }
    if (event.time >= from && event.time < to) shifted.push_back(event);
  }
  sortByTime(shifted);
  return shifted;
}

}  // namespace tarrowind::model
