#include <gtest/gtest.h>

#include "catalogue/spots.hpp"
#include "catalogue/towns.hpp"
#include "reads/day_verdict.hpp"
#include "reads/species_names.hpp"
#include "reads/spots_elsewhere.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::kMsPerHour;

// Synthetic windows around a fixed instant.
constexpr Instant kNow = 1'800'000'000'000;

intel::FeedingWindow window(double startHours, double endHours, int score) {
  return {"minor", kNow + static_cast<Instant>(startHours * kMsPerHour),
          kNow + static_cast<Instant>(endHours * kMsPerHour), score, "synthetic"};
}

const intel::RunConditions kGood{"good", "Good to run", "calm"};
const intel::RunConditions kMarginal{"marginal", "Marginal", "pick lees"};
const intel::RunConditions kRough{"rough", "Rough", "stay in"};

TEST(DayVerdict, JudgesStormsThenTheRunThenTheBestWindowLeft) {
  conditions::StormStatus calm;
  conditions::StormStatus storm{.active = true, .recommendation = "Leave the water now."};
  struct Case {
    const char* name;
    std::vector<intel::FeedingWindow> windows;
    intel::RunConditions run;
    conditions::StormStatus storm;
    const char* level;
    const char* label;
    std::optional<int> windowScore;
  };
  const Case cases[] = {
      {"storm over a prime window",
       {window(-1, 1, 5)},
       kGood,
       storm,
       "hold",
       "Stay off the water",
       std::nullopt},
      {"rough over a prime window",
       {window(-1, 1, 5)},
       kRough,
       calm,
       "hold",
       "Too rough to run",
       std::nullopt},
      {"prime window open now", {window(-1, 1, 5)}, kGood, calm, "go", "Fish now", 5},
      {"prime window ahead", {window(2, 3, 4)}, kGood, calm, "go", "Good day to fish", 4},
      {"prime window, marginal run",
       {window(2, 3, 5)},
       kMarginal,
       calm,
       "fair",
       "Fish it close to shelter",
       5},
      // An ended 5/5 window no longer counts: the 3/5 one ahead is what is left.
      {"only a fair window left",
       {window(-3, -1, 5), window(4, 5, 3)},
       kGood,
       calm,
       "fair",
       "Fair: fish the window",
       3},
      {"slow windows", {window(1, 2, 2)}, kGood, calm, "hold", "Slow day", 2},
      {"every window ended",
       {window(-3, -1, 5)},
       kGood,
       calm,
       "hold",
       "Today's windows are over",
       std::nullopt},
      {"no windows", {}, kGood, calm, "hold", "Today's windows are over", std::nullopt},
  };
  for (const Case& c : cases) {
    const DayVerdict verdict = dayVerdict(c.windows, c.run, c.storm, kNow);
    EXPECT_EQ(verdict.level, c.level) << c.name;
    EXPECT_EQ(verdict.label, c.label) << c.name;
    EXPECT_FALSE(verdict.reason.empty()) << c.name;
    EXPECT_EQ(verdict.window ? std::optional(verdict.window->score) : std::nullopt, c.windowScore)
        << c.name;
  }
  EXPECT_EQ(dayVerdict({window(-1, 1, 5)}, kGood, storm, kNow).reason, "Leave the water now.");
}

TEST(DayVerdict, EqualScoresGoToTheEarlierWindow) {
  const DayVerdict verdict = dayVerdict({window(5, 6, 4), window(2, 3, 4)}, kGood, {}, kNow);
  ASSERT_TRUE(verdict.window);
  EXPECT_EQ(verdict.window->start, kNow + 2 * kMsPerHour);
}

TEST(SpotsElsewhere, PointsATownWithoutSpotsToTheNearestOneWithSome) {
  const catalogue::Town& sarasota = catalogue::townBySlug("sarasota");
  EXPECT_FALSE(nearestTownWithSpots(sarasota.lat, sarasota.lon));

  const catalogue::Town* bare = nullptr;
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (catalogue::spotsNear(town.lat, town.lon).empty()) {
      bare = &town;
      break;
    }
  }
  ASSERT_NE(bare, nullptr) << "every town has spots: nothing to point elsewhere";
  const auto elsewhere = nearestTownWithSpots(bare->lat, bare->lon);
  ASSERT_TRUE(elsewhere) << bare->slug;
  EXPECT_NE(elsewhere->slug, bare->slug);
  const catalogue::Town& named = catalogue::townBySlug(elsewhere->slug);
  EXPECT_EQ(elsewhere->name, named.name);
  EXPECT_FALSE(catalogue::spotsNear(named.lat, named.lon).empty());
  EXPECT_NEAR(elsewhere->distance_mi,
              core::townAreaMeasure(named.lat, named.lon, bare->lat, bare->lon) * 69, 1e-9);
  // No town with spots lies nearer.
  for (const catalogue::Town& town : catalogue::allTowns()) {
    if (catalogue::spotsNear(town.lat, town.lon).empty()) continue;
    EXPECT_GE(core::townAreaMeasure(town.lat, town.lon, bare->lat, bare->lon) * 69,
              elsewhere->distance_mi - 1e-9)
        << town.slug;
  }
}

TEST(SpeciesNames, UseTheCatalogueNameElseTheRefWithBlanks) {
  EXPECT_EQ(speciesDisplayName("speckled-trout"), "Spotted Seatrout");
  EXPECT_EQ(speciesDisplayName("no-such-fish"), "no such fish");
}

}  // namespace
}  // namespace tarrowind::reads
