// The town briefing on the Today screen: the three species to target and where, the lures for
// each, a headline and a one-line summary of the water, alerts and a closed-season note.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "reads/current_reads.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct BriefingTarget {
  std::string species;
  std::string confidence;  // "high", "medium" or "low"
  int score = 1;
  std::string rationale;
  std::vector<std::string> suggested_baits;  // lure names
  std::string where_to_look;
};

struct Briefing {
  std::string spot_id;
  std::string headline;
  std::string conditions_summary;
  std::vector<BriefingTarget> top_targets;  // up to three
  std::vector<std::string> alerts;
  std::optional<std::string> regulations_note;
};

inline constexpr std::string_view kRedTideAlert =
    "Red tide advisory - consider flagging the session or relocating";
inline constexpr std::string_view kToughHeadline =
    "Conditions are tough right now - keep it simple and cover water.";

// Reads the town's snapshot and current together, then builds the briefing.
// The briefing read; with `sampled`, the briefing members that rest on a sampled value are named
// there.
class SampledParts;
Briefing briefingRead(const ReadContext& ctx, std::string_view spotId,
                      SampledParts* sampled = nullptr);

// The briefing from a snapshot and current reading already made.
Briefing briefingFrom(const ReadContext& ctx, std::string_view spotId,
                      const conditions::ConditionsSnapshot& snapshot,
                      const CurrentReading& current);

// "speckled trout" for "speckled-trout".
std::string withBlanks(std::string_view ref);

void to_json(core::Json& out, const BriefingTarget& target);
void to_json(core::Json& out, const Briefing& briefing);

}  // namespace tarrowind::reads
