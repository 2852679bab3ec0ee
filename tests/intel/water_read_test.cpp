// The water-features read: the flags' thresholds seen through the features they move, the why
// texts with their inserted words, species and bias weighting with clamping, ordering and ties,
// and the summary sentence.
#include "intel/water_read.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarrowind::intel {
namespace {

FeatureResult feature(const WaterRead& read, std::string_view id) {
  const auto found = std::find_if(read.features.begin(), read.features.end(),
                                  [&](const FeatureResult& f) { return f.id == id; });
  if (found == read.features.end()) throw std::runtime_error("no feature " + std::string(id));
  return *found;
}

std::vector<std::string> ids(const WaterRead& read) {
  std::vector<std::string> out;
  for (const FeatureResult& f : read.features) out.push_back(f.id);
  return out;
}

// Slack water on a calm, clear September day with a small range.
ReadContext slackSeptember() {
  ReadContext c;
  c.wind_mph = 5;
  c.tide_direction = "slack";
  c.tide_strength = "slack";
  c.tide_range_ft = 0.8;
  c.water_temp_f = 70;
  c.solunar_rating = 2;
  c.month = 8;
  c.sight_score = 4;
  return c;
}

TEST(ReadWater, SlackCalmClearDayRanksPotholesThenBeach) {
  const WaterRead read = readWater(slackSeptember());
  EXPECT_NEAR(feature(read, "grass-pothole").fit, 0.9, 1e-12);
  EXPECT_EQ(feature(read, "grass-pothole").score, 5);  // 4.5 rounds up
  EXPECT_NEAR(feature(read, "down-current-rock").fit, 0.15, 1e-12);
  EXPECT_EQ(feature(read, "down-current-rock").score, 1);
  EXPECT_EQ(feature(read, "down-current-rock").why,
            "Slack water kills the pass bite; wait for the tide to move.");
  // Shadow lines tie the rock at 0.15 and come first by name.
  EXPECT_EQ(ids(read),
            (std::vector<std::string>{"grass-pothole", "beach-trough", "channel-dropoff",
                                      "mangrove-point", "creek-mouth-cut", "windward-oyster-bar",
                                      "shadow-line", "down-current-rock"}));
  EXPECT_EQ(read.summary,
            "Slack water now: run sand potholes in the grass and nearshore beach troughs.");
}

TEST(ReadWater, WindBandsMoveTheWindwardBars) {
  struct Case {
    std::optional<double> wind;
    std::optional<std::string> dir;
    double fit;
    const char* why;
  };
  const char* stacks_none = "Wind and falling water pin bait against the shell.";
  const char* too_little = "Too little wind to stack bait on the bars today.";
  const Case cases[] = {
      {std::nullopt, "se", 0.25, too_little},
      {8, std::nullopt, 0.25, too_little},
      {9, std::nullopt, 0.35, stacks_none},
      {10, std::nullopt, 0.6, "10 mph wind stacks bait on the windward bars."},
      {12.5, "nw", 0.6, "12.5 mph NW wind stacks bait on the windward bars."},
      {20, "se", 0.6, "20 mph SE wind stacks bait on the windward bars."},
      {22, std::nullopt, 0.35, stacks_none},
      {23, std::nullopt, 0.25, stacks_none},
  };
  for (const Case& c : cases) {
    ReadContext context;
    context.wind_mph = c.wind;
    context.wind_dir = c.dir;
    const FeatureResult bars = feature(readWater(context), "windward-oyster-bar");
    const double shown = c.wind.value_or(-1);
    EXPECT_NEAR(bars.fit, c.fit, 1e-12) << shown;
    EXPECT_EQ(bars.why, c.why) << shown;
  }
}

TEST(ReadWater, TemperatureRangeAndSeasonThresholds) {
  struct Case {
    const char* label;
    ReadContext context;
    const char* feature;
    double fit;
    const char* why;
  };
  auto make = [](auto change) {
    ReadContext c;
    change(c);
    return c;
  };
  const char* staging = "Fish stage on the drop-offs and slide up to feed on the tide.";
  const Case cases[] = {
      {"86 F is hot", make([](ReadContext& c) { c.water_temp_f = 86; }), "channel-dropoff", 0.5,
       "Hot water pushes fish off the flats onto cooler, deeper edges."},
      {"85.9 F is not", make([](ReadContext& c) { c.water_temp_f = 85.9; }), "channel-dropoff", 0.3,
       staging},
      {"63.9 F is cold", make([](ReadContext& c) { c.water_temp_f = 63.9; }), "channel-dropoff",
       0.5, "Cold water holds fish deep on the channel edges where it is stable."},
      {"64 F is not", make([](ReadContext& c) { c.water_temp_f = 64; }), "channel-dropoff", 0.3,
       staging},
      {"1.49 ft is a small range", make([](ReadContext& c) { c.tide_range_ft = 1.49; }),
       "channel-dropoff", 0.4, staging},
      {"1.5 ft is not", make([](ReadContext& c) { c.tide_range_ft = 1.5; }), "channel-dropoff", 0.3,
       staging},
      {"April is not summer", make([](ReadContext& c) { c.month = 3; }), "beach-trough", 0.4,
       "Off-season for the beach; fish have pulled back inside."},
      {"May is summer", make([](ReadContext& c) { c.month = 4; }), "beach-trough", 0.7,
       "Summer beach run: snook and tarpon cruise the first trough in calm surf."},
      {"October is summer", make([](ReadContext& c) { c.month = 9; }), "beach-trough", 0.7,
       "Summer beach run: snook and tarpon cruise the first trough in calm surf."},
      {"November is neither", make([](ReadContext& c) { c.month = 10; }), "beach-trough", 0.4,
       "Off-season for the beach; fish have pulled back inside."},
      {"December is winter", make([](ReadContext& c) { c.month = 11; }), "beach-trough", 0.15,
       "Off-season for the beach; fish have pulled back inside."},
      {"February is winter", make([](ReadContext& c) { c.month = 1; }), "beach-trough", 0.15,
       "Off-season for the beach; fish have pulled back inside."},
      {"72 F is warm", make([](ReadContext& c) { c.water_temp_f = 72; }), "mangrove-point", 0.45,
       "Mangrove edges hold fish through the tide."},
      {"rating 4 is feeding", make([](ReadContext& c) { c.solunar_rating = 4; }), "shadow-line",
       0.45, "Needs current; the shadow line goes quiet on slack water."},
      {"an open period is feeding", make([](ReadContext& c) { c.solunar_open = true; }),
       "shadow-line", 0.45, "Needs current; the shadow line goes quiet on slack water."},
  };
  for (const Case& c : cases) {
    const FeatureResult f = feature(readWater(c.context), c.feature);
    EXPECT_NEAR(f.fit, c.fit, 1e-12) << c.label;
    EXPECT_EQ(f.why, c.why) << c.label;
  }
}

TEST(ReadWater, WhyTextsInsertDirectionAndRange) {
  ReadContext falling;
  falling.tide_direction = "outgoing";
  falling.tide_strength = "strong";
  falling.tide_range_ft = 2.25;
  const WaterRead read = readWater(falling);
  EXPECT_EQ(feature(read, "down-current-rock").why,
            "outgoing water (2.3 ft range) flushes bait over the hard bottom.");
  EXPECT_NEAR(feature(read, "down-current-rock").fit, 0.95, 1e-12);  // strong, outgoing, big
  EXPECT_EQ(feature(read, "creek-mouth-cut").why,
            "Falling tide drains the back bays; bait pours through the cuts (2.3 ft range).");
  EXPECT_EQ(feature(read, "mangrove-point").why,
            "Falling water pulls fish out onto the points and cuts.");

  ReadContext unknown;
  unknown.tide_strength = "moderate";
  EXPECT_EQ(feature(readWater(unknown), "down-current-rock").why,
            "moving water (the range) flushes bait over the hard bottom.");
}

TEST(ReadWater, SpeciesAndBiasWeightAndClampTheFit) {
  ReadContext summer_calm;
  summer_calm.month = 6;
  summer_calm.water_temp_f = 80;
  summer_calm.solunar_open = true;
  summer_calm.species = "tarpon";
  // 0.9 for the beach times 1.35 is past 1.
  const FeatureResult beach = feature(readWater(summer_calm), "beach-trough");
  EXPECT_DOUBLE_EQ(beach.fit, 1.0);
  EXPECT_EQ(beach.score, 5);

  ReadContext winter_gale;
  winter_gale.month = 0;
  winter_gale.wind_mph = 30;
  const FeatureResult cold_beach = feature(readWater(winter_gale), "beach-trough");
  EXPECT_DOUBLE_EQ(cold_beach.fit, 0.05);
  EXPECT_EQ(cold_beach.score, 1);

  ReadContext trophy = slackSeptember();
  trophy.species = "speckled-trout:trophy";
  EXPECT_NEAR(feature(readWater(trophy), "channel-dropoff").fit, 0.4 * 1.3, 1e-12);
  trophy.species = "bonefish";  // no multipliers: every feature counts 1
  EXPECT_NEAR(feature(readWater(trophy), "channel-dropoff").fit, 0.4, 1e-12);

  // A doubled mangrove point ties the beach at 0.7 and takes second place by name.
  ReadContext biased = slackSeptember();
  biased.bias = FeatureBias{{"mangrove-point", 2.0}, {"not-a-feature", 3.0}};
  const WaterRead read = readWater(biased);
  EXPECT_EQ(read.features[1].id, "mangrove-point");
  EXPECT_EQ(read.features[2].id, "beach-trough");
  EXPECT_EQ(read.summary,
            "Slack water now: run sand potholes in the grass and mangrove points and cuts.");
}

TEST(ReadWater, SummaryStatesTheWater) {
  struct Case {
    std::optional<std::string> direction;
    std::optional<std::string> strength;
    std::optional<std::string> wind_dir;
    const char* prefix;
  };
  const Case cases[] = {
      {"outgoing", "moderate", "se", "Falling water and SE wind: run "},
      {"outgoing", "moderate", std::nullopt, "Falling water: run "},
      {"incoming", "strong", "n", "Rising water and N wind: run "},
      {"incoming", "slack", "n", "Slack water now: run "},
      {std::nullopt, "moderate", "n", "Moving water: run "},
      {std::nullopt, std::nullopt, std::nullopt, "Moving water: run "},
  };
  for (const Case& c : cases) {
    ReadContext context;
    context.tide_direction = c.direction;
    context.tide_strength = c.strength;
    context.wind_dir = c.wind_dir;
    const WaterRead read = readWater(context);
    EXPECT_EQ(read.summary.rfind(c.prefix, 0), 0u) << read.summary;
    EXPECT_EQ(read.summary.back(), '.');
  }
}

TEST(FeatureBias, CountsTopThreeAppearancesPerCatch) {
  auto readOf = [](std::vector<std::string> order) {
    WaterRead read;
    for (std::string& id : order) read.features.push_back({.id = std::move(id)});
    return read;
  };
  const std::vector<WaterRead> reads = {
      readOf({"grass-pothole", "beach-trough", "shadow-line", "mangrove-point"}),
      readOf({"grass-pothole", "shadow-line", "channel-dropoff", "beach-trough"}),
      readOf({"grass-pothole", "mangrove-point", "channel-dropoff", "shadow-line"}),
      readOf({"creek-mouth-cut", "channel-dropoff", "grass-pothole", "beach-trough"}),
  };
  const std::optional<FeatureBias> bias = featureBias(reads);
  ASSERT_TRUE(bias);
  EXPECT_DOUBLE_EQ(bias->at("grass-pothole"), 1.6);                  // 4 of 4
  EXPECT_DOUBLE_EQ(bias->at("channel-dropoff"), 1 + 3.0 / 4 * 0.6);  // 3 of 4
  EXPECT_DOUBLE_EQ(bias->at("beach-trough"), 1 + 1.0 / 4 * 0.6);     // top three once, fourth twice
  EXPECT_DOUBLE_EQ(bias->at("down-current-rock"), 1.0);              // never near the top
  EXPECT_EQ(bias->size(), 8u);

  EXPECT_FALSE(featureBias(std::span(reads).first(2)));
  EXPECT_FALSE(featureBias({}));
}

TEST(FeatureBias, FromContextsMatchesOneReadPerContext) {
  // Every input the flags read, crossed, so that a flag the shared read left out shows up as a
  // different count; wind directions and exact figures change only the texts.
  std::vector<ReadContext> contexts;
  for (const char* tide : {"incoming", "outgoing", "slack"}) {
    for (const double range : {0.8, 1.7, 2.4}) {
      for (const double temp : {60.0, 70.0, 75.0, 88.0}) {
        for (const int month : {0, 3, 6, 11}) {
          for (const double wind : {4.0, 15.0, 25.0}) {
            contexts.push_back({.wind_mph = wind,
                                .wind_dir = month % 2 ? "ne" : "sw",
                                .tide_direction = tide,
                                .tide_strength = std::string(tide) == "slack" ? "slack" : "strong",
                                .tide_range_ft = range,
                                .water_temp_f = temp,
                                .solunar_rating = month == 6 ? 4 : 2,
                                .month = month,
                                .sight_score = month == 3 ? 5 : 2});
          }
        }
      }
    }
  }
  contexts.push_back({.month = 5, .species = "snook"});
  std::vector<WaterRead> reads;
  for (const ReadContext& context : contexts) reads.push_back(readWater(context));
  EXPECT_EQ(featureBiasAt(contexts), featureBias(reads));
  EXPECT_FALSE(featureBiasAt(std::span(contexts).first(2)));
}

TEST(ReadWater, JsonCarriesTheDocumentedFields) {
  const core::Json json = readWater(slackSeptember());
  ASSERT_EQ(json.at("features").size(), 8u);
  const core::Json& first = json.at("features").at(0);
  EXPECT_EQ(first.at("id"), "grass-pothole");
  EXPECT_EQ(first.at("name"), "Sand potholes in the grass");
  EXPECT_EQ(first.at("target"), "trout, redfish, snook");
  EXPECT_EQ(first.at("score"), 5);
  EXPECT_EQ(first.at("lookFor"),
            "Idle the flats and mark light-colored sand holes in the grass; fish the edges of "
            "each pothole.");
  EXPECT_TRUE(json.at("summary").is_string());
}

}  // namespace
}  // namespace tarrowind::intel
