// The Today hero's one verdict: whether the day is worth going out for, judged from the same
// windows, run call and storm state the screen shows beneath it, so the three never disagree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "intel/feeding_windows.hpp"
#include "intel/run_conditions.hpp"

namespace tarrowind::reads {

struct DayVerdict {
  std::string level;   // "go", "fair" or "hold"
  std::string label;   // a few words, read at a glance
  std::string reason;  // what it judged, in one sentence
  // The window it is about: the best one still to come today (or open now), when there is one.
  std::optional<intel::FeedingWindow> window;
};

// Storms first, then a sea too rough to run, then the best of today's windows that has not ended:
// 4 or 5 is a go, 3 fair, lower (or none left) hold; a marginal run caps a go at fair.
DayVerdict dayVerdict(const std::vector<intel::FeedingWindow>& windows,
                      const intel::RunConditions& run,
                      const std::optional<conditions::StormStatus>& storm, core::Instant now);

void to_json(core::Json& out, const DayVerdict& verdict);

}  // namespace tarrowind::reads
