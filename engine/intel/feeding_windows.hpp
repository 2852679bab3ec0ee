// The day's best feeding windows: the solunar majors and minors and the dawn and dusk light,
// each scored by how hard the water is moving at its middle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"
#include "model/water_types.hpp"

namespace tarrowind::intel {

using core::Instant;

struct FeedingWindow {
  std::string kind;  // "major", "minor" or "light"
  Instant start = 0;
  Instant end = 0;
  int score = 1;  // 1..5
  std::string reason;
};

// A local day, from its midnight to the next.
struct DaySpan {
  Instant start = 0;
  Instant end = 0;
};

// The best `count` windows, highest score first, equal scores earlier first. Current
// predictions, when they cover a window's middle, stand in for the tide's movement; the dawn and
// dusk windows need the sun times they hang on. With a day, only windows whose middle falls in it
// are listed. A solunar period wholly inside a light window that already scored it is not listed
// again.
std::vector<FeedingWindow> bestWindows(
    const model::SolunarDay& solunar, const std::vector<model::TideExtreme>& tides, int count = 3,
    const std::optional<std::vector<model::CurrentPrediction>>& currents = {},
    const std::optional<model::SunTimes>& sun = {}, const std::optional<DaySpan>& day = {});

// {"kind", "start", "end" as ISO texts, "score", "reason"}.
void to_json(core::Json& out, const FeedingWindow& window);

}  // namespace tarrowind::intel
