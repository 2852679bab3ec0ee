#include "reads/freshwater_read.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "conditions/canned_client.hpp"
#include "conditions/rule_upstream.hpp"
#include "core/geo.hpp"

namespace tarrowind::reads {
namespace {

using conditions::testing::liveOn;
using conditions::testing::RuleUpstream;
using conditions::testing::testSettings;

core::Instant at(const char* iso) { return *core::parseIso(iso); }

// Miles per degree of latitude on the great circle the engine measures with.
const double kMilesPerDegree = core::greatCircleMiles(27, -82, 28, -82);

// A synthetic water due south of the default centre, `miles` away.
catalogue::FreshwaterWater waterSouth(std::string id, double miles, std::string species_ref) {
  catalogue::FreshwaterWater water;
  water.id = std::move(id);
  water.name = "Synthetic " + water.id;
  water.kind = "canal";
  water.county = "Synthetic";
  water.species[std::move(species_ref)] = {"Tarrowind test fixture", ""};
  water.lat = conditions::kDefaultCentre.lat - miles / kMilesPerDegree;
  water.lon = conditions::kDefaultCentre.lon;
  return water;
}

TEST(FarWaterNote, OnlyBeyondSixtyMiles) {
  struct Case {
    double miles;
    std::optional<std::string> town;
    const char* note;  // nullptr: none
  };
  const Case cases[] = {
      {75, "Sarasota",
       "The nearest documented water is 75 miles from Sarasota; the day is read at that water, "
       "not at home."},
      {60.4, std::nullopt,
       "The nearest documented water is 60 miles from your town; the day is read at that water, "
       "not at home."},
      {60, "Sarasota", nullptr},
      {12, "Sarasota", nullptr},
  };
  for (const Case& c : cases) {
    const auto note = farWaterNote(c.miles, c.town);
    if (c.note == nullptr) {
      EXPECT_FALSE(note) << c.miles;
    } else {
      EXPECT_EQ(note.value_or(""), c.note) << c.miles;
    }
  }
}

// Every source down: the samples stand in, so the read is made offline on synthetic waters.
TEST(FreshwaterRead, ReadsAtTheNearestWaterAndSaysWhenItIsFar) {
  const core::Instant now = at("2026-06-27T16:00:00Z");
  RuleUpstream down;
  auto live = liveOn(down, testSettings(), now);
  const ReadContext context{.live = *live, .now = now};

  const std::vector<catalogue::FreshwaterWater> far = {
      waterSouth("farther-lake", 90, "peacock-bass"),
      waterSouth("near-canal", 75, "peacock-bass"),
      waterSouth("other-fish-canal", 80, "clown-knifefish"),
  };
  const FreshwaterRead read = freshwaterRead(context, "peacock-bass", far);
  EXPECT_EQ(read.farNote.value_or(""),
            "The nearest documented water is 75 miles from Sarasota; the day is read at that "
            "water, not at home.");
  ASSERT_EQ(read.waters.size(), 2u);  // only the waters listing the fish, nearest first
  EXPECT_EQ(read.waters[0].water.id, "near-canal");
  EXPECT_EQ(read.waters[1].water.id, "farther-lake");
  EXPECT_EQ(read.report.ref, "peacock-bass");
  EXPECT_EQ(read.tomorrow.ref, "peacock-bass");

  const core::Json json = read;
  for (const char* member : {"ref", "species", "report", "tomorrow", "waters", "farNote", "town"}) {
    EXPECT_TRUE(json.contains(member)) << member;
  }

  const FreshwaterRead near = freshwaterRead(
      context, "peacock-bass", std::vector{waterSouth("near-canal", 30, "peacock-bass")});
  EXPECT_FALSE(near.farNote);
  EXPECT_FALSE(core::Json(near).contains("farNote"));

  // No documented water at all: the day is still read, at the fallback point in Broward, and the
  // note says how far from the town that point is rather than leaving the far reading unsaid.
  const FreshwaterRead none = freshwaterRead(context, "peacock-bass", {});
  EXPECT_TRUE(none.waters.empty());
  const double fallback_miles = core::greatCircleMiles(27.336, -82.53, 26.1, -80.3);
  EXPECT_EQ(none.farNote.value_or(""), "The nearest documented water is " +
                                           std::to_string(std::lround(fallback_miles)) +
                                           " miles from Sarasota; the day is read at that water, "
                                           "not at home.");

  EXPECT_THROW(freshwaterRead(context, "snook", far), std::invalid_argument);
}

}  // namespace
}  // namespace tarrowind::reads
