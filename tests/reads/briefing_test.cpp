#include <gtest/gtest.h>

#include "reads/ai_facts.hpp"
#include "reads/briefing_read.hpp"
#include "reads/read_fixture.hpp"
#include "reads/species_names.hpp"
#include "reads/top_spots_near.hpp"
#include "reads/trip_summary.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::Json;
using testing::OfflineReads;
using testing::samplesNoon;

const conditions::Centre kSarasota = conditions::kDefaultCentre;

// A synthetic snapshot: 83.6 F, an outgoing tide of 2.25 ft, wind 9.5 mph from the southwest.
conditions::ConditionsSnapshot snapshotFixture() {
  conditions::ConditionsSnapshot snapshot;
  snapshot.water_temp_f = 83.6;
  snapshot.wind_mph = 9.5;
  snapshot.wind_dir = "sw";
  snapshot.baro_trend = "falling";
  snapshot.solunar.moon_phase = "waxing-gibbous";
  snapshot.solunar.rating = 3;
  snapshot.tide = model::TideReading{1.1, "outgoing"};
  snapshot.tide_range_ft = 2.25;
  return snapshot;
}

CurrentReading currentWith(std::optional<model::CurrentState> state) {
  CurrentReading reading;
  if (!state) return reading;
  reading.station = CurrentStation{"synthetic", "Synthetic station", 1};
  reading.state = std::move(state);
  return reading;
}

TEST(Briefing, TheWaterWordFollowsTheCurrentThenTheTide) {
  struct Case {
    const char* name;
    std::optional<model::CurrentState> state;
    bool tide;
    const char* headline_water;
    const char* summary_water;
  };
  const Case cases[] = {
      {"running", model::CurrentState{1.26, "flood", 0.7, "moving"}, true, "Moving flood",
       "moving flood at 1.3 kt"},
      {"slack", model::CurrentState{0.05, "slack", 0, "slack"}, true, "Slack water",
       "slack current"},
      {"no current", std::nullopt, true, "Outgoing tide", "outgoing tide"},
      {"neither", std::nullopt, false, "Moving water", "outgoing tide"},
  };
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  for (const Case& c : cases) {
    auto snapshot = snapshotFixture();
    if (!c.tide) snapshot.tide.reset();
    const Briefing briefing =
        briefingFrom(ctx, "big-pass-south-jetty", snapshot, currentWith(c.state));
    ASSERT_FALSE(briefing.top_targets.empty()) << c.name;
    // The species by its display name, so the headline starts with a capital.
    const std::string prefix = speciesDisplayName(briefing.top_targets.front().species) +
                               " are the call. " + c.headline_water + ", 84°F.";
    EXPECT_EQ(briefing.headline.substr(0, prefix.size()), prefix) << c.name;
    EXPECT_EQ(briefing.conditions_summary,
              std::string("84°F water, ") + c.summary_water + ", solunar 3/5")
        << c.name;
  }
}

TEST(Briefing, TargetsAlertsAndShape) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  for (const char* status : {"none", "low", "medium", "high"}) {
    auto snapshot = snapshotFixture();
    snapshot.red_tide_status = status;
    const Briefing briefing = briefingFrom(ctx, "big-pass-south-jetty", snapshot, {});
    const bool on = std::string(status) == "medium" || std::string(status) == "high";
    EXPECT_EQ(briefing.alerts, on ? std::vector<std::string>{std::string(kRedTideAlert)}
                                  : std::vector<std::string>{})
        << status;
    ASSERT_LE(briefing.top_targets.size(), 3u);
    for (const auto& target : briefing.top_targets) {
      const char* expected = target.score >= 4 ? "high" : target.score == 3 ? "medium" : "low";
      EXPECT_EQ(target.confidence, expected);
      EXPECT_LE(target.suggested_baits.size(), 2u);
      EXPECT_FALSE(target.where_to_look.empty());
    }
  }
  const Json json = briefingRead(ctx, "big-pass-south-jetty");
  for (const char* member :
       {"spot_id", "headline", "conditions_summary", "top_targets", "alerts"}) {
    EXPECT_TRUE(json.contains(member)) << member;
  }
}

TEST(Briefing, NoWaterToRankGivesTheToughHeadline) {
  OfflineReads reads;
  // A synthetic point far out in the Gulf: no spots and no structure around it.
  const ReadContext ctx = reads.at({std::nullopt, 27.0, -86.5});
  const Briefing briefing = briefingFrom(ctx, "big-pass-south-jetty", snapshotFixture(), {});
  EXPECT_TRUE(briefing.top_targets.empty());
  EXPECT_EQ(briefing.headline, kToughHeadline);
  EXPECT_FALSE(briefing.regulations_note);
}

TEST(AiFacts, MembersInOrderAndAbsentWhenThereIsNothing) {
  const Briefing briefing{.spot_id = "s",
                          .headline = "snook are the call.",
                          .conditions_summary = "84F water",
                          .top_targets = {{"snook", "high", 4, "r", {}, "Somewhere"}},
                          .alerts = {},
                          .regulations_note = std::nullopt};
  const std::vector<intel::TopSpot> spots(
      4, intel::TopSpot{.id = "a", .name = "A", .species = "snook", .score = 4});
  const std::vector<SpawningSpecies> spawning{{"snook", {.phase = "peak"}},
                                              {"tarpon", {.phase = "staging"}},
                                              {"red-drum", {.phase = "active"}}};
  const SpeciesWindows none;

  // Mid-February: no forage peaks; no current station; an unknown tide range.
  auto quiet = snapshotFixture();
  quiet.tide_range_ft.reset();
  quiet.wind_dir.reset();
  const Instant february = *core::parseIso("2026-02-15T17:00:00Z");
  const Json bare =
      aiFactsFrom({briefing, quiet, spots, spawning, CurrentReading{}, none}, february, -82.53);
  std::vector<std::string> keys;
  for (const auto& item : bare.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"headline", "conditions", "water_temp_f", "tide",
                                            "wind", "barometer", "moon", "solunar_rating",
                                            "top_spots", "spawning", "top_targets"}));
  EXPECT_EQ(bare["wind"], "unknown");
  EXPECT_EQ(bare["water_temp_f"], 84);
  EXPECT_EQ(bare["top_spots"].size(), 3u);
  EXPECT_EQ(bare["spawning"], Json::parse(R"(["snook", "red-drum"])"));
  EXPECT_EQ(bare["top_targets"], Json::parse(R"([{"species": "snook", "where": "Somewhere"}])"));
  EXPECT_EQ(aiSignature(quiet, february), "2026-02-15|84|outgoing|falling|waxing-gibbous|na");

  // June at Sarasota with a running current and a flood run for the top species.
  const Instant june = *core::parseIso("2026-06-27T16:00:00Z");
  SpeciesWindows windows;
  windows["snook"] = {*core::parseIso("2026-06-27T14:05:00Z"),
                      *core::parseIso("2026-06-27T17:40:00Z"), "flood", 1.4};
  const auto full = snapshotFixture();
  const Json facts =
      aiFactsFrom({briefing, full, spots, spawning,
                   currentWith(model::CurrentState{1.84, "ebb", 0.9, "strong"}), windows},
                  june, -82.53);
  keys.clear();
  for (const auto& item : facts.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"headline", "conditions", "water_temp_f", "tide",
                                            "tide_range_ft", "current", "species_window", "bait",
                                            "wind", "barometer", "moon", "solunar_rating",
                                            "top_spots", "spawning", "top_targets"}));
  EXPECT_EQ(facts["current"], "strong ebb at 1.8 kt");
  EXPECT_EQ(facts["species_window"], "snook best on the flood, 10:05 AM to 1:40 PM");
  EXPECT_EQ(facts["wind"], "SW 10 mph");
  EXPECT_EQ(aiSignature(full, june), "2026-06-27|84|outgoing|falling|waxing-gibbous|2.25");
}

TEST(AiSignature, TheDateIsTheUtcDate) {
  // 22:30 on the 27th at Sarasota is already the 28th in UTC.
  EXPECT_EQ(aiSignature(snapshotFixture(), *core::parseIso("2026-06-28T02:30:00Z")).substr(0, 11),
            "2026-06-28|");
}

TEST(TopSpotsNear, CountAndOrder) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  const auto all = topSpotsNear(ctx);
  ASSERT_GT(all.size(), 3u);
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].weight, all[i].weight);
  const auto three = topSpotsNear(ctx, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three.front().id, all.front().id);
}

TEST(TripSummary, SarasotaShape) {
  OfflineReads reads;
  const Json json = tripSummary(reads.at(kSarasota));
  EXPECT_EQ(json["at"], "2026-06-27T16:00:00.000Z");
  EXPECT_EQ(json["town"], "Sarasota");
  EXPECT_EQ(json["topSpots"].size(), 3u);
  EXPECT_FALSE(json["bestWindows"].empty());
  ASSERT_TRUE(json.contains("gator"));
  EXPECT_TRUE(json["gator"].contains("regimeLine"));
  const std::string conditions = json["conditions"];
  EXPECT_NE(conditions.find("F water, "), std::string::npos);
  EXPECT_NE(conditions.find(" barometer, solunar "), std::string::npos);
  // A bare point has no town name.
  EXPECT_FALSE(tripSummary(reads.at({std::nullopt, kSarasota.lat, kSarasota.lon})).town);
}

}  // namespace
}  // namespace tarrowind::reads
