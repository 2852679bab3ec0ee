// The small record of computed facts the AI briefing is written from, and the signature the
// written briefing is cached against. The model only words these; it ranks nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "intel/top_spots.hpp"
#include "reads/briefing_read.hpp"
#include "reads/current_reads.hpp"
#include "reads/fish_reads.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct AiSpot {
  std::string name;
  std::string species;
  int score = 1;
};

struct AiTarget {
  std::string species;
  std::string where;
};

// Optional members are left out of the JSON, never null.
struct AiFacts {
  std::string headline;
  std::string conditions;
  int water_temp_f = 75;
  std::string tide;  // the phase, or "unknown"
  std::optional<double> tide_range_ft;
  std::optional<std::string> current;
  std::optional<std::string> species_window;
  std::optional<std::string> bait;
  std::string wind;
  std::string barometer;
  std::string moon;
  int solunar_rating = 1;
  std::vector<AiSpot> top_spots;  // three
  std::vector<std::string> spawning;
  std::vector<AiTarget> top_targets;
};

// Everything it needs read at once, with every built-in sample refused: the facts hold live
// readings only, and the signature is of the same snapshot.
struct LiveAiFacts {
  AiFacts facts;
  std::string signature;
};
LiveAiFacts liveAiFacts(const ReadContext& ctx);
AiFacts aiFacts(const ReadContext& ctx);

struct AiFactsParts {
  const Briefing& briefing;
  const conditions::ConditionsSnapshot& snapshot;
  const std::vector<intel::TopSpot>& topSpots;
  const std::vector<SpawningSpecies>& spawning;
  const CurrentReading& current;
  const SpeciesWindows& windows;
};
// The facts from parts already read; `lon` places the clock times.
AiFacts aiFactsFrom(const AiFactsParts& parts, core::Instant now, double lon);

// UTC date|water|tide phase or "na"|barometer|moon phase|tide range or "na".
std::string aiSignature(const conditions::ConditionsSnapshot& snapshot, core::Instant now);

void to_json(core::Json& out, const AiSpot& spot);
void to_json(core::Json& out, const AiTarget& target);
void to_json(core::Json& out, const AiFacts& facts);

}  // namespace tarrowind::reads
