// Best feeding windows of a day.
#include "intel/feeding_windows.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "intel/rounding.hpp"
#include "model/currents.hpp"

namespace tarrowind::intel {
namespace {

struct WaterPoints {
  double points = 0;
  std::string suffix;  // " + moving flood", or empty at slack
};

WaterPoints waterAt(const std::vector<model::TideExtreme>& tides,
                    const std::optional<std::vector<model::CurrentPrediction>>& currents,
                    Instant at) {
  if (currents) {
    if (const auto state = model::currentAt(*currents, at)) {
      if (state->direction == "slack") return {};
      const double points = state->relative >= 0.65 ? 2 : state->relative >= 0.35 ? 1 : 0;
      return {points, " + " + state->label + " " + state->direction};
    }
  }
  const model::TideMovement movement = model::tideMovement(tides, at);
  const double points = movement.label == "strong" ? 2 : movement.label == "moderate" ? 1 : 0;
  if (movement.direction == "slack") return {points, ""};
  return {points, " + " + movement.label + " " + movement.direction};
}

Instant middle(Instant start, Instant end) { return start + (end - start) / 2; }

bool overlaps(const model::Period& p, Instant start, Instant end) {
  return p.start < end && start < p.end;
}

}  // namespace

std::vector<FeedingWindow> bestWindows(
    const model::SolunarDay& solunar, const std::vector<model::TideExtreme>& tides, int count,
    const std::optional<std::vector<model::CurrentPrediction>>& currents,
    const std::optional<model::SunTimes>& sun, const std::optional<DaySpan>& day) {
  std::vector<FeedingWindow> windows;
  struct Counted {
    std::string_view kind;  // the solunar kind a light window scored
    Instant start, end;
  };
  std::vector<Counted> counted;
  const auto addPeriods = [&](const auto& periods, const char* kind, const char* name, int base) {
    for (const model::Period& p : periods) {
      const WaterPoints water = waterAt(tides, currents, middle(p.start, p.end));
      windows.push_back({kind, p.start, p.end, std::min(5, base + static_cast<int>(water.points)),
                         std::string(name) + " solunar" + water.suffix});
    }
  };
  addPeriods(solunar.major_periods, "major", "Major", 3);
  addPeriods(solunar.minor_periods, "minor", "Minor", 2);

  const auto addLight = [&](const char* name, Instant start, Instant end) {
    const WaterPoints water = waterAt(tides, currents, middle(start, end));
    const auto anyOverlap = [&](const auto& periods) {
      return std::any_of(periods.begin(), periods.end(),
                         [&](const model::Period& p) { return overlaps(p, start, end); });
    };
    double solunar_points = 0;
    std::string solunar_text;
    if (anyOverlap(solunar.major_periods)) {
      solunar_points = 1;
      solunar_text = " + major solunar";
    } else if (anyOverlap(solunar.minor_periods)) {
      solunar_points = 0.5;
      solunar_text = " + minor solunar";
    }
    windows.push_back({"light", start, end,
                       std::min(5, roundHalfUp(2 + water.points + solunar_points)),
                       name + water.suffix + solunar_text});
    if (solunar_points > 0)
      counted.push_back({solunar_points == 1 ? "major" : "minor", start, end});
  };
  if (sun && sun->sunrise) {
    addLight("Dawn", *sun->sunrise - core::kMsPerHour, *sun->sunrise + 9000000);
  }
  if (sun && sun->sunset) {
    const Instant last = sun->lastLight.value_or(*sun->sunset + core::kMsPerHour);
    addLight("Dusk", *sun->sunset - 2 * core::kMsPerHour, last + 1800000);
  }

  std::erase_if(windows, [&](const FeedingWindow& w) {
    const bool outside_day =
        day && (middle(w.start, w.end) < day->start || middle(w.start, w.end) >= day->end);
    // Inside to the minute the screens show: light windows run on whole minutes, periods do not.
    const bool already_counted =
        std::any_of(counted.begin(), counted.end(), [&](const Counted& light) {
          return w.kind == light.kind && w.start > light.start - core::kMsPerMinute &&
                 w.end < light.end + core::kMsPerMinute;
        });
    return outside_day || already_counted;
  });
  std::stable_sort(windows.begin(), windows.end(),
                   [](const FeedingWindow& a, const FeedingWindow& b) {
                     if (a.score != b.score) return a.score > b.score;
                     return a.start < b.start;
                   });
  if (count >= 0 && windows.size() > static_cast<std::size_t>(count)) windows.resize(count);
  return windows;
}

void to_json(core::Json& out, const FeedingWindow& window) {
  out = {{"kind", window.kind},
         {"start", core::isoText(window.start)},
         {"end", core::isoText(window.end)},
         {"score", window.score},
         {"reason", window.reason}};
}

}  // namespace tarrowind::intel
