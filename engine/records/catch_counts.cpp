// Counts, lift patterns and the angler's habits over the logged catches.
#include "records/catch_counts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "records/record_fields.hpp"

namespace tarrowind::records {

namespace {

constexpr std::array<std::string_view, 4> kTidePhases = {"incoming", "outgoing", "high-slack",
                                                         "low-slack"};
constexpr std::array<std::string_view, 8> kMoonPhases = {
    "new",  "waxing-crescent", "first-quarter", "waxing-gibbous",
    "full", "waning-gibbous",  "last-quarter",  "waning-crescent"};
constexpr std::array<std::string_view, 4> kDominantConditions = {"baro_trend", "tide_phase",
                                                                 "moon_phase", "wind_dir"};
constexpr std::array<std::string_view, 3> kBaroTrends = {"rising", "falling", "steady"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& values, std::string_view value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// "slack", "outgoing", "incoming" or nothing. "outgoing" holds "in", so ebb words are tried first.
std::optional<std::string> tideDirection(const std::optional<std::string>& phase) {
  if (!phase) return std::nullopt;
  if (contains(*phase, "slack")) return "slack";
  if (contains(*phase, "out") || contains(*phase, "ebb") || contains(*phase, "falling")) {
    return "outgoing";
  }
  if (contains(*phase, "in") || contains(*phase, "flood") || contains(*phase, "rising")) {
    return "incoming";
  }
  return std::nullopt;
}

std::string moonBracket(std::string_view phase) {
  if (phase == "new" || phase == "full") return std::string(phase);
  return phase.starts_with("waxing") || phase == "first-quarter" ? "waxing" : "waning";
}

std::string tempBand(double temp_f) {
  const int low = 5 * static_cast<int>(std::floor(temp_f / 5));
  return std::to_string(low) + "-" + std::to_string(low + 5);
}

std::string confidenceLabel(int rows) {
  if (rows >= 25) return "Repeatable pattern";
  if (rows >= 11) return "Strong pattern";
  if (rows >= 5) return "Pattern forming";
  return "Anecdotal - keep logging";
}

}  // namespace

std::vector<SpeciesRollupRow> speciesRollup(std::span<const CatchRecord> catches) {
  std::vector<SpeciesRollupRow> rows;
  std::map<std::string, std::size_t, std::less<>> rowOf;
  for (const CatchRecord& fish : catches) {
    if (fish.deleted) continue;
    auto [it, added] = rowOf.try_emplace(fish.species, rows.size());
    if (added) rows.push_back({.species = fish.species, .lastCaughtIso = fish.logged_at});
    SpeciesRollupRow& row = rows[it->second];
    ++row.count;
    const auto length = finiteLength(fish);
    if (length && (!row.biggest || *length > *row.biggest)) row.biggest = length;
    row.lastCaughtIso = std::max(row.lastCaughtIso, fish.logged_at);
  }
  std::sort(rows.begin(), rows.end(), [](const SpeciesRollupRow& a, const SpeciesRollupRow& b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.lastCaughtIso != b.lastCaughtIso) return a.lastCaughtIso > b.lastCaughtIso;
    return a.species < b.species;
  });
  return rows;
}

CatchSummary catchSummary(std::span<const CatchRecord> catches) {
  std::map<std::string, int> baits;  // alphabetical, so the first maximum wins a tie
  int live = 0, released = 0;
  for (const CatchRecord& fish : catches) {
    if (fish.deleted) continue;
    ++live;
    if (fish.released) ++released;
    const auto first = fish.bait.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) continue;
    const auto last = fish.bait.find_last_not_of(" \t\r\n");
    ++baits[fish.bait.substr(first, last - first + 1)];
  }
  CatchSummary summary;
  for (const auto& [bait, count] : baits) {
    if (count > summary.topBaitCount) {
      summary.topBait = bait;
      summary.topBaitCount = count;
    }
  }
  if (live > 0) summary.releaseRate = static_cast<double>(released) / live;
  return summary;
}

std::vector<DominantCondition> dominantConditions(std::span<const CatchRecord> catches,
                                                  int minSample,
                                                  std::optional<std::string_view> species) {
  std::vector<DominantCondition> rows;
  for (std::string_view condition : kDominantConditions) {
    std::map<std::string, int, std::less<>> counts;
    int total = 0;
    for (const CatchRecord& fish : catches) {
      if (fish.deleted || !fish.conditions || (species && fish.species != *species)) continue;
      const auto value = conditionText(*fish.conditions, condition);
      if (!value) continue;
      ++counts[std::string(*value)];
      ++total;
    }
    if (total < minSample) continue;
    const std::string* top = nullptr;
    int best = 0;
    bool tied = false;
    for (const auto& [value, count] : counts) {
      if (count > best) {
        top = &value;
        best = count;
        tied = false;
      } else if (count == best) {
        tied = true;
      }
    }
    if (top == nullptr || tied || best < 2) continue;
    rows.push_back({std::string(condition), *top, best, total});
  }
  std::stable_sort(
      rows.begin(), rows.end(), [](const DominantCondition& a, const DominantCondition& b) {
        return static_cast<double>(a.count) / a.total > static_cast<double>(b.count) / b.total;
      });
  return rows;
}

std::vector<LiftTripRow> liftTripRows(std::span<const TripRecord> trips,
                                      std::span<const CatchRecord> catches, Instant now) {
  std::vector<Instant> times;  // live catch times, sorted, so each trip counts by two searches
  times.reserve(catches.size());
  for (const CatchRecord& fish : catches) {
    if (!fish.deleted && fish.logged_at_ms) times.push_back(*fish.logged_at_ms);
  }
  std::sort(times.begin(), times.end());
  std::vector<LiftTripRow> rows;
  for (const TripRecord& trip : trips) {
    if (trip.deleted || !trip.conditions) continue;
    const auto start = trip.started_at_ms;
    if (!start) continue;
    const CatchConditions& stamp = *trip.conditions;
    if (!stamp.tide_phase || !oneOf(kTidePhases, *stamp.tide_phase)) continue;
    if (!stamp.moon_phase || !oneOf(kMoonPhases, *stamp.moon_phase)) continue;
    if (!stamp.water_temp_f || !std::isfinite(*stamp.water_temp_f)) continue;
    // An end that does not read counts like an open trip.
    const Instant until = trip.ended_at_ms.value_or(now);
    const auto from = std::lower_bound(times.begin(), times.end(), *start);
    const auto to = std::upper_bound(times.begin(), times.end(), until);
    const int count = to > from ? static_cast<int>(to - from) : 0;
    rows.push_back({*stamp.tide_phase, *stamp.water_temp_f, *stamp.moon_phase, count});
  }
  return rows;
}

std::vector<LiftPattern> liftPatterns(std::span<const LiftTripRow> rows, int minSamples) {
  if (rows.empty()) return {};
  double sum = 0;
  for (const LiftTripRow& row : rows) sum += row.catch_count;
  const double average = sum / rows.size();

  struct Group {
    LiftFingerprint fingerprint;
    int rows = 0;
    double total = 0;
  };
  std::vector<Group> groups;
  for (const LiftTripRow& row : rows) {
    LiftFingerprint fingerprint{row.tide_phase, tempBand(row.water_temp_f),
                                moonBracket(row.moon_phase)};
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return g.fingerprint == fingerprint; });
    if (it == groups.end()) it = groups.insert(groups.end(), Group{std::move(fingerprint)});
    ++it->rows;
    it->total += row.catch_count;
  }
  std::vector<LiftPattern> patterns;
  for (const Group& group : groups) {
    if (group.rows < minSamples) continue;
    const double avg = group.total / group.rows;
    const double lift = average == 0 ? 0 : avg / average;
    if (!(lift > 1)) continue;
    patterns.push_back({group.fingerprint, group.rows, avg, lift, confidenceLabel(group.rows)});
  }
  std::stable_sort(patterns.begin(), patterns.end(),
                   [](const LiftPattern& a, const LiftPattern& b) { return a.lift > b.lift; });
  return patterns;
}

std::optional<intel::FeatureBias> featureWeights(std::span<const CatchRecord> catches,
                                                 double offsetHours) {
  std::vector<intel::ReadContext> contexts;
  for (const CatchRecord& fish : catches) {
    if (fish.deleted || !fish.conditions) continue;
    const CatchConditions& stamp = *fish.conditions;
    intel::ReadContext& context = contexts.emplace_back();
    context.water_temp_f = stamp.water_temp_f.value_or(78);
    context.wind_dir = stamp.wind_dir;
    context.tide_direction = tideDirection(stamp.tide_phase);
    context.tide_strength = context.tide_direction == "slack" ? "slack" : "moderate";
    context.tide_range_ft = stamp.tide_range_ft;
    context.solunar_rating = 3;
    if (fish.logged_at_ms) {
      const auto shift = static_cast<Instant>(std::llround(offsetHours * core::kMsPerHour));
      context.month = core::utcCivil(*fish.logged_at_ms + shift).date.month - 1;
    }
  }
  auto bias = intel::featureBiasAt(contexts);
  // A feature never in a top three has no weight of its own.
  if (bias) std::erase_if(*bias, [](const auto& entry) { return entry.second == 1; });
  return bias;
}

std::optional<CatchPattern> catchPattern(std::span<const CatchRecord> catches) {
  int stamped = 0, moving = 0, slack = 0;
  std::array<int, 3> baro{};
  for (const CatchRecord& fish : catches) {
    if (fish.deleted || !fish.conditions) continue;
    ++stamped;
    const auto direction = tideDirection(fish.conditions->tide_phase);
    if (direction == "slack") ++slack;
    if (direction == "incoming" || direction == "outgoing") ++moving;
    for (std::size_t i = 0; i < kBaroTrends.size(); ++i) {
      if (fish.conditions->baro_trend == kBaroTrends[i]) ++baro[i];
    }
  }
  if (stamped < 3) return std::nullopt;
  CatchPattern pattern;
  if (moving > 0 || slack > 0) pattern.tide = moving >= slack ? "moving" : "slack";
  const auto top = std::max_element(baro.begin(), baro.end());  // first of equals wins
  if (*top > 0) pattern.baro = std::string(kBaroTrends[top - baro.begin()]);
  if (!pattern.tide && !pattern.baro) return std::nullopt;
  return pattern;
}

void to_json(core::Json& out, const SpeciesRollupRow& row) {
  out = {{"species", row.species}, {"count", row.count}};
  if (row.biggest) out["biggest"] = *row.biggest;
  out["lastCaughtIso"] = row.lastCaughtIso;
}

void to_json(core::Json& out, const CatchSummary& summary) {
  out = {{"topBait", orNull(summary.topBait)},
         {"topBaitCount", summary.topBaitCount},
         {"releaseRate", summary.releaseRate}};
}

void to_json(core::Json& out, const DominantCondition& row) {
  out = {{"dimension", row.dimension},
         {"value", row.value},
         {"count", row.count},
         {"total", row.total}};
}

void to_json(core::Json& out, const LiftPattern& pattern) {
  out = {{"fingerprint",
          {{"tide_phase", pattern.fingerprint.tide_phase},
           {"temp_band", pattern.fingerprint.temp_band},
           {"moon", pattern.fingerprint.moon}}},
         {"sample_count", pattern.sample_count},
         {"avg_catch", pattern.avg_catch},
         {"lift", pattern.lift},
         {"confidence_label", pattern.confidence_label}};
}

void to_json(core::Json& out, const CatchPattern& pattern) {
  out = core::Json::object();
  if (pattern.tide) out["tide"] = *pattern.tide;
  if (pattern.baro) out["baro"] = *pattern.baro;
}

}  // namespace tarrowind::records
