// Fits the eight features from flags of the moment, then weights, scores, sorts and sums them up.
// Base fits are summed in whole hundredths so a fit that lands on a half score (0.9 -> 4.5) rounds
// the way the arithmetic says rather than the way binary fractions fall.
#include "intel/water_read.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "intel/rounding.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::intel {
namespace {

struct Flags {
  bool outgoing = false;
  bool incoming = false;
  bool slack = false;
  bool strong = false;
  bool moving = false;
  bool bigRange = false;
  bool smallRange = false;
  bool warm = false;
  bool hot = false;
  bool cold = false;
  bool feeding = false;
  bool calm = false;
  bool breezy = false;
  bool blown = false;
  bool summer = false;
  bool winter = false;
  bool clearWater = false;  // sight score 4 or more
};

Flags flagsOf(const ReadContext& c) {
  Flags f;
  const double w = c.wind_mph.value_or(0);
  f.outgoing = c.tide_direction == "outgoing";
  f.incoming = c.tide_direction == "incoming";
  f.slack = c.tide_strength == "slack" || c.tide_direction == "slack";
  f.strong = c.tide_strength == "strong";
  f.moving = c.tide_strength == "strong" || c.tide_strength == "moderate";
  f.bigRange = c.tide_range_ft.value_or(0) >= 2;
  f.smallRange = c.tide_range_ft.value_or(99) < 1.5;
  if (c.water_temp_f) {
    f.warm = *c.water_temp_f >= 72;
    f.hot = *c.water_temp_f >= 86;
    f.cold = *c.water_temp_f < 64;
  }
  f.feeding = c.solunar_open || c.solunar_rating.value_or(0) >= 4;
  f.calm = w <= 8;
  f.breezy = w >= 10 && w <= 20;
  f.blown = w > 22;
  f.summer = c.month >= 4 && c.month <= 9;
  f.winter = c.month == 11 || c.month == 0 || c.month == 1;
  f.clearWater = c.sight_score.value_or(0) >= 4;
  return f;
}

// The shortest text that reads back as the same number: 12, 12.5.
std::string numberText(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string upperCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

std::string lowerCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// The words the why texts insert.
struct Words {
  std::string wind;      // "12"
  std::string windDir;   // "SE", or empty
  std::string rangeTxt;  // "2.3 ft" or "the"
  std::string dirTxt;    // the tide direction or "moving"
};

Words wordsOf(const ReadContext& c) {
  return Words{
      .wind = numberText(c.wind_mph.value_or(0)),
      .windDir = upperCase(c.wind_dir.value_or("")),
      .rangeTxt = c.tide_range_ft ? model::decimalText(*c.tide_range_ft, 1) + " ft" : "the",
      .dirTxt = c.tide_direction.value_or("moving"),
  };
}

struct Fitted {
  int hundredths;
  std::string why;
};

using FitFunction = Fitted (*)(const Flags&, const Words&);

struct Feature {
  std::string_view id;
  std::string_view name;
  std::string_view target;
  std::string_view lookFor;
  FitFunction fit;
};

Fitted downCurrentRock(const Flags& f, const Words& w) {
  int fit = 40;
  fit += f.strong ? 30 : f.moving ? 15 : -25;
  if (f.outgoing) fit += 15;
  if (f.bigRange) fit += 10;
  if (f.feeding) fit += 10;
  if (f.summer && f.warm) fit += 10;
  if (f.slack) return {fit, "Slack water kills the pass bite; wait for the tide to move."};
  return {fit, w.dirTxt + " water (" + w.rangeTxt + " range) flushes bait over the hard bottom."};
}

Fitted windwardOysterBar(const Flags& f, const Words& w) {
  int fit = 35;
  if (f.breezy) {
    fit += 25;
  } else if (f.calm) {
    fit -= 10;
  }
  if (f.blown) fit -= 10;
  if (f.outgoing) fit += 15;
  if (f.warm) fit += 10;
  if (f.moving) fit += 10;
  if (f.breezy) {
    const std::string dir = w.windDir.empty() ? "" : " " + w.windDir;
    return {fit, w.wind + " mph" + dir + " wind stacks bait on the windward bars."};
  }
  if (f.calm) return {fit, "Too little wind to stack bait on the bars today."};
  return {fit, "Wind and falling water pin bait against the shell."};
}

Fitted grassPothole(const Flags& f, const Words&) {
  int fit = 35;
  if (f.clearWater) fit += 25;
  if (f.calm) fit += 15;
  if (f.outgoing || f.smallRange) fit += 15;
  if (f.warm) fit += 10;
  if (f.blown) fit -= 25;
  if (f.blown) return {fit, "Wind chop muddies the flats; potholes are hard to read today."};
  if (f.clearWater) {
    return {fit, "Clear, calm low water drops fish into sand holes you can pick apart."};
  }
  return {fit, "Fish hold on the pothole edges as the water falls."};
}

Fitted mangrovePoint(const Flags& f, const Words&) {
  int fit = 35;
  if (f.incoming) fit += 20;
  if (f.bigRange) fit += 10;
  if (f.outgoing) fit += 15;
  if (f.warm) fit += 10;
  if (f.feeding) fit += 10;
  if (f.incoming) return {fit, "Rising water lets fish push into the roots to ambush bait."};
  if (f.outgoing) return {fit, "Falling water pulls fish out onto the points and cuts."};
  return {fit, "Mangrove edges hold fish through the tide."};
}

Fitted creekMouthCut(const Flags& f, const Words& w) {
  int fit = 33;
  if (f.outgoing) {
    fit += 30;
  } else if (f.incoming) {
    fit -= 15;
  }
  if (f.strong) fit += 10;
  if (f.bigRange) fit += 10;
  if (f.warm) fit += 10;
  if (f.outgoing) {
    return {fit, "Falling tide drains the back bays; bait pours through the cuts (" + w.rangeTxt +
                     " range)."};
  }
  return {fit, "Wait for the fall; these light up when the water drains out."};
}

Fitted beachTrough(const Flags& f, const Words&) {
  int fit = 20;
  if (f.summer) fit += 30;
  if (f.calm) fit += 20;
  if (f.hot || f.warm) fit += 10;
  if (f.feeding) fit += 10;
  if (f.winter) fit -= 25;
  if (f.blown) fit -= 15;
  if (f.summer) {
    return {fit, "Summer beach run: snook and tarpon cruise the first trough in calm surf."};
  }
  return {fit, "Off-season for the beach; fish have pulled back inside."};
}

Fitted shadowLine(const Flags& f, const Words&) {
  int fit = 30;
  if (f.moving) fit += 20;
  if (f.feeding) fit += 15;
  if (f.warm) fit += 10;
  if (f.slack) fit -= 15;
  if (f.moving) {
    return {fit, "Moving water plus a shade line stacks ambush fish on the down-current edge."};
  }
  return {fit, "Needs current; the shadow line goes quiet on slack water."};
}

Fitted channelDropoff(const Flags& f, const Words&) {
  int fit = 30;
  if (f.hot) fit += 20;
  if (f.cold) fit += 20;
  if (f.moving) fit += 15;
  if (f.smallRange) fit += 10;
  if (f.hot) return {fit, "Hot water pushes fish off the flats onto cooler, deeper edges."};
  if (f.cold) return {fit, "Cold water holds fish deep on the channel edges where it is stable."};
  return {fit, "Fish stage on the drop-offs and slide up to feed on the tide."};
}

constexpr std::array<Feature, 8> kFeatures = {{
    {"down-current-rock", "Down-current rock at a pass", "snook, tarpon, flounder",
     "Find moving water over rock or shell on the down-current edge of a pass, jetty, or inlet.",
     downCurrentRock},
    {"windward-oyster-bar", "Windward oyster bars", "redfish, trout, snook",
     "Look for oyster bars and shell points on the wind-hit shoreline; fish the up-wind, "
     "up-current edge.",
     windwardOysterBar},
    {"grass-pothole", "Sand potholes in the grass", "trout, redfish, snook",
     "Idle the flats and mark light-colored sand holes in the grass; fish the edges of each "
     "pothole.",
     grassPothole},
    {"mangrove-point", "Mangrove points and cuts", "snook, redfish",
     "Work mangrove points and cuts where the shoreline bends; fish outflowing points as the tide "
     "falls.",
     mangrovePoint},
    {"creek-mouth-cut", "Creek mouths and draining cuts", "snook, redfish, trout, flounder",
     "Find where a creek or flat drains into deeper water; set up down-current of the cut on the "
     "fall.",
     creekMouthCut},
    {"beach-trough", "Nearshore beach troughs", "snook, tarpon",
     "Walk the beach and read the first trough and sandbar cuts; look for nervous bait and "
     "rolling fish.",
     beachTrough},
    {"shadow-line", "Dock and bridge shadow lines", "snook, trout",
     "Fish the shadow line of lit docks and bridges where current sweeps bait past the structure.",
     shadowLine},
    {"channel-dropoff", "Channel edges and drop-offs", "trout, redfish, staging fish",
     "Mark the 4-8 ft drop-offs along channels and basin edges; fish the up-current lip.",
     channelDropoff},
}};

// Species key, feature, multiplier; a feature a species does not list counts 1.
struct Multiplier {
  std::string_view species;
  std::string_view feature;
  double by;
};

constexpr Multiplier kSpeciesMultipliers[] = {
    {"snook", "down-current-rock", 1.3},
    {"snook", "mangrove-point", 1.25},
    {"snook", "shadow-line", 1.2},
    {"snook", "creek-mouth-cut", 1.2},
    {"snook", "beach-trough", 1.15},
    {"redfish", "windward-oyster-bar", 1.3},
    {"redfish", "grass-pothole", 1.25},
    {"redfish", "mangrove-point", 1.2},
    {"redfish", "creek-mouth-cut", 1.1},
    {"speckled-trout", "grass-pothole", 1.3},
    {"speckled-trout", "channel-dropoff", 1.2},
    {"speckled-trout", "windward-oyster-bar", 1.1},
    {"speckled-trout:trophy", "grass-pothole", 1.35},
    {"speckled-trout:trophy", "shadow-line", 1.3},
    {"speckled-trout:trophy", "channel-dropoff", 1.3},
    {"speckled-trout:trophy", "windward-oyster-bar", 1.15},
    {"speckled-trout:trophy", "down-current-rock", 1.1},
    {"tarpon", "beach-trough", 1.35},
    {"tarpon", "down-current-rock", 1.25},
    {"tarpon", "channel-dropoff", 1.1},
    {"flounder", "creek-mouth-cut", 1.3},
    {"flounder", "channel-dropoff", 1.2},
    {"flounder", "down-current-rock", 1.1},
    {"gag-grouper", "channel-dropoff", 1.4},
    {"mangrove-snapper", "down-current-rock", 1.25},
    {"mangrove-snapper", "channel-dropoff", 1.25},
    {"mangrove-snapper", "shadow-line", 1.2},
    {"sheepshead", "down-current-rock", 1.35},
    {"sheepshead", "shadow-line", 1.2},
    {"sheepshead", "channel-dropoff", 1.1},
    {"jack-crevalle", "down-current-rock", 1.2},
    {"jack-crevalle", "beach-trough", 1.2},
    {"jack-crevalle", "creek-mouth-cut", 1.15},
    {"pompano", "beach-trough", 1.4},
    {"pompano", "down-current-rock", 1.1},
    {"black-drum", "shadow-line", 1.25},
    {"black-drum", "windward-oyster-bar", 1.2},
    {"black-drum", "channel-dropoff", 1.15},
    {"spanish-mackerel", "down-current-rock", 1.3},
    {"spanish-mackerel", "beach-trough", 1.2},
    {"cobia", "channel-dropoff", 1.3},
    {"cobia", "down-current-rock", 1.15},
};

double speciesMultiplier(const std::optional<std::string>& species, std::string_view feature) {
  if (!species) return 1;
  for (const Multiplier& m : kSpeciesMultipliers) {
    if (m.species == *species && m.feature == feature) return m.by;
  }
  return 1;
}

double biasFor(const std::optional<FeatureBias>& bias, std::string_view feature) {
  if (!bias) return 1;
  const auto found = bias->find(feature);
  return found == bias->end() ? 1 : found->second;
}

// Fits equal in decimal can differ in their last binary digit; compare them at a fixed grain so
// the name decides between them.
long long fitKey(double fit) { return std::llround(fit * 1e9); }

std::string summaryOf(const ReadContext& c, const Flags& f,
                      const std::vector<FeatureResult>& features) {
  if (features.empty()) return "Not enough signal to read the water.";
  const std::string windDir = upperCase(c.wind_dir.value_or(""));
  const std::string windClause = windDir.empty() ? "" : " and " + windDir + " wind";
  std::string state = "Moving water";
  if (f.slack) {
    state = "Slack water now";
  } else if (f.outgoing) {
    state = "Falling water" + windClause;
  } else if (f.incoming) {
    state = "Rising water" + windClause;
  }
  std::string text = state + ": run " + lowerCase(features[0].name);
  if (features.size() > 1) text += " and " + lowerCase(features[1].name);
  return text + ".";
}

}  // namespace

ReadContext readContextFrom(const conditions::SnapshotBrief& brief,
                            std::optional<std::string> species, std::optional<FeatureBias> bias) {
  return ReadContext{
      .wind_mph = brief.wind_mph,
      .wind_dir = brief.wind_dir,
      .tide_direction = brief.tide_direction,
      .tide_strength = brief.tide_strength,
      .tide_range_ft = brief.tide_range_ft,
      .water_temp_f = brief.water_temp_f,
      .solunar_open = brief.solunar_open,
      .solunar_rating = brief.solunar_rating,
      .month = brief.month,
      .sight_score = brief.sight_score,
      .species = std::move(species),
      .bias = std::move(bias),
  };
}

WaterRead readWater(const ReadContext& context) {
  const Flags flags = flagsOf(context);
  const Words words = wordsOf(context);
  WaterRead read;
  for (const Feature& feature : kFeatures) {
    const Fitted fitted = feature.fit(flags, words);
    const double fit = std::clamp(fitted.hundredths / 100.0 * biasFor(context.bias, feature.id) *
                                      speciesMultiplier(context.species, feature.id),
                                  0.05, 1.0);
    read.features.push_back(FeatureResult{
        .id = std::string(feature.id),
        .name = std::string(feature.name),
        .target = std::string(feature.target),
        .fit = fit,
        .score = roundedScore(5 * fit),
        .why = fitted.why,
        .lookFor = std::string(feature.lookFor),
    });
  }
  std::sort(read.features.begin(), read.features.end(),
            [](const FeatureResult& a, const FeatureResult& b) {
              const long long ka = fitKey(a.fit);
              const long long kb = fitKey(b.fit);
              if (ka != kb) return ka > kb;
              return a.name < b.name;
            });
  read.summary = summaryOf(context, flags, read.features);
  return read;
}

namespace {

constexpr std::size_t kMinBiasCatches = 3;
constexpr std::size_t kTopFeatures = 3;

// Each feature's weight from the number of catches whose read had it in the top three.
FeatureBias biasFromCounts(const std::map<std::string, int, std::less<>>& counts,
                           std::size_t catches) {
  FeatureBias bias;
  for (const auto& [id, count] : counts) {
    bias[id] = 1 + count / static_cast<double>(catches) * 0.6;
  }
  return bias;
}

std::map<std::string, int, std::less<>> zeroCounts() {
  std::map<std::string, int, std::less<>> counts;
  for (const Feature& feature : kFeatures) counts[std::string(feature.id)] = 0;
  return counts;
}

}  // namespace

std::optional<FeatureBias> featureBias(std::span<const WaterRead> reads_at_catches) {
  if (reads_at_catches.size() < kMinBiasCatches) return std::nullopt;
  auto counts = zeroCounts();
  for (const WaterRead& read : reads_at_catches) {
    for (std::size_t i = 0; i < read.features.size() && i < kTopFeatures; ++i) {
      ++counts[read.features[i].id];
    }
  }
  return biasFromCounts(counts, reads_at_catches.size());
}

std::optional<FeatureBias> featureBiasAt(std::span<const ReadContext> contexts_at_catches) {
  if (contexts_at_catches.size() < kMinBiasCatches) return std::nullopt;
  const auto bitsOf = [](const Flags& f) {
    const std::array<bool, 17> flags = {f.outgoing, f.incoming,   f.slack,  f.strong, f.moving,
                                        f.bigRange, f.smallRange, f.warm,   f.hot,    f.cold,
                                        f.feeding,  f.calm,       f.breezy, f.blown,  f.summer,
                                        f.winter,   f.clearWater};
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) bits |= std::uint32_t{flags[i]} << i;
    return bits;
  };
  auto counts = zeroCounts();
  const auto countTop = [&counts](const ReadContext& context, int times) {
    const WaterRead read = readWater(context);
    for (std::size_t i = 0; i < read.features.size() && i < kTopFeatures; ++i) {
      counts[read.features[i].id] += times;
    }
  };
  // How many catches share each set of flags, with one of their contexts to read.
  std::unordered_map<std::uint32_t, std::pair<const ReadContext*, int>> byFlags;
  for (const ReadContext& context : contexts_at_catches) {
    if (context.bias || context.species) {
      countTop(context, 1);
      continue;
    }
    auto& [first, times] = byFlags.try_emplace(bitsOf(flagsOf(context)), &context, 0).first->second;
    ++times;
  }
  for (const auto& [bits, entry] : byFlags) countTop(*entry.first, entry.second);
  return biasFromCounts(counts, contexts_at_catches.size());
}

void to_json(core::Json& out, const FeatureResult& feature) {
  out = {{"id", feature.id},          {"name", feature.name},   {"target", feature.target},
         {"fit", feature.fit},        {"score", feature.score}, {"why", feature.why},
         {"lookFor", feature.lookFor}};
}

void to_json(core::Json& out, const WaterRead& read) {
  out = {{"features", read.features}, {"summary", read.summary}};
}

}  // namespace tarrowind::intel
