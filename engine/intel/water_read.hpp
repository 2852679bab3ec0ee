// The water-features read: eight kinds of micro-structure an angler can look for anywhere, each
// fitted to the tide, wind, water temperature, season and solunar state of the moment, weighted
// by a species' preferences and the angler's own history, and summed up in one sentence.
// Scoring named candidate waters by their feature lives in candidate_scores.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"

namespace tarrowind::intel {

// Feature id -> multiplier learned from the angler's own catches.
using FeatureBias = std::map<std::string, double, std::less<>>;

struct ReadContext {
  std::optional<double> wind_mph;
  std::optional<std::string> wind_dir;        // "n" .. "nw": where the wind comes from
  std::optional<std::string> tide_direction;  // "incoming", "outgoing" or "slack"
  std::optional<std::string> tide_strength;   // "slack", "moderate" or "strong"
  std::optional<double> tide_range_ft;
  std::optional<double> water_temp_f;
  bool solunar_open = false;  // now lies inside a solunar period
  std::optional<int> solunar_rating;
  int month = 0;  // 0 = January
  std::optional<int> sight_score;
  std::optional<std::string> species;  // a species ref, or "speckled-trout:trophy"
  std::optional<FeatureBias> bias;
};

struct FeatureResult {
  std::string id;
  std::string name;
  std::string target;  // the fish it holds, as prose
  double fit = 0;      // 0.05..1, the sort key
  int score = 1;       // 1..5
  std::string why;
  std::string lookFor;
  friend bool operator==(const FeatureResult&, const FeatureResult&) = default;
};

struct WaterRead {
  std::vector<FeatureResult> features;  // best fit first, then by name
  std::string summary;
  friend bool operator==(const WaterRead&, const WaterRead&) = default;
};

// The read context of a snapshot's brief, with the species key and the angler's bias.
ReadContext readContextFrom(const conditions::SnapshotBrief& brief,
                            std::optional<std::string> species = std::nullopt,
                            std::optional<FeatureBias> bias = std::nullopt);

WaterRead readWater(const ReadContext& context);

// The angler's bias from the reads at their logged catches: each feature counts its appearances
// among the top three of those reads, giving 1 + count / catches * 0.6. Nothing with fewer than
// three reads, too few to tell a habit from chance.
std::optional<FeatureBias> featureBias(std::span<const WaterRead> reads_at_catches);
// The same bias from the contexts of those reads, each distinct read made once: without a bias
// or species key a read's ranking follows from the flags its context sets, so contexts that set
// the same flags share one read.
std::optional<FeatureBias> featureBiasAt(std::span<const ReadContext> contexts_at_catches);

void to_json(core::Json& out, const FeatureResult& feature);
void to_json(core::Json& out, const WaterRead& read);

}  // namespace tarrowind::intel
