// The day verdict of the Today read.
#include "reads/day_verdict.hpp"

namespace tarrowind::reads {
namespace {

constexpr int kGoScore = 4;
constexpr int kFairScore = 3;

// The highest-scoring window that has not ended; on equal scores the earlier one.
const intel::FeedingWindow* bestAhead(const std::vector<intel::FeedingWindow>& windows,
                                      core::Instant now) {
  const intel::FeedingWindow* best = nullptr;
  for (const auto& window : windows) {
    if (window.end <= now) continue;
    if (!best || window.score > best->score ||
        (window.score == best->score && window.start < best->start)) {
      best = &window;
    }
  }
  return best;
}

std::string scoreText(int score) { return std::to_string(score) + "/5"; }

}  // namespace

DayVerdict dayVerdict(const std::vector<intel::FeedingWindow>& windows,
                      const intel::RunConditions& run,
                      const std::optional<conditions::StormStatus>& storm, core::Instant now) {
  if (storm && storm->active) {
    return {"hold", "Stay off the water",
            storm->recommendation.empty() ? "A storm is near the water." : storm->recommendation,
            std::nullopt};
  }
  if (run.level == "rough") {
    return {"hold", "Too rough to run", "Wind or seas are rough: " + run.note, std::nullopt};
  }
  const intel::FeedingWindow* best = bestAhead(windows, now);
  if (!best) {
    return {"hold", "Today's windows are over",
            "Every feeding window today has passed; the days ahead are below.", std::nullopt};
  }
  const bool open = best->start <= now;
  const std::string when = open ? "is open now" : "is still ahead";
  const std::string window =
      "The best window left today scores " + scoreText(best->score) + " and " + when;
  if (best->score >= kGoScore && run.level == "good") {
    return {"go", open ? "Fish now" : "Good day to fish",
            window + ", and it is calm enough to run.", *best};
  }
  if (best->score >= kGoScore) {
    return {"fair", "Fish it close to shelter", window + ", but the run is marginal: " + run.note,
            *best};
  }
  if (best->score >= kFairScore) {
    return {"fair", "Fair: fish the window", window + ".", *best};
  }
  return {"hold", "Slow day", window + "; the bite is slow today.", *best};
}

void to_json(core::Json& out, const DayVerdict& verdict) {
  out = {{"level", verdict.level}, {"label", verdict.label}, {"reason", verdict.reason}};
  if (verdict.window) out["window"] = *verdict.window;
}

}  // namespace tarrowind::reads
