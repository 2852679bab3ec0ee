#include "model/currents.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/geo.hpp"
#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

// Synthetic events: slack 08:00, flood 2.0 kt 11:00, slack 14:00, and optionally an ebb of
// 1.5 kt at 17:00 with a slack at 20:00.
std::vector<CurrentPrediction> floodThenEbb(double flood_kt = 2.0, bool with_ebb = true) {
  std::vector<CurrentPrediction> events = {{at("2026-06-27T08:00:00Z"), "slack", 0.0},
                                           {at("2026-06-27T11:00:00Z"), "flood", flood_kt},
                                           {at("2026-06-27T14:00:00Z"), "slack", 0.0}};
  if (with_ebb) {
    events.push_back({at("2026-06-27T17:00:00Z"), "ebb", -1.5});
    events.push_back({at("2026-06-27T20:00:00Z"), "slack", 0.0});
  }
  return events;
}

std::string iso(core::Instant t) { return core::isoText(t); }

TEST(CurrentAt, SpeedDirectionAndLabelThroughAFloodAndAnEbb) {
  struct Case {
    const char* at;
    double speed_kt;
    const char* direction;
    double relative;
    const char* label;
  };
  const Case cases[] = {
      {"2026-06-27T09:30:00Z", 1.0, "flood", 0.5, "moving"},
      {"2026-06-27T08:05:00Z", 2 * (1 - std::cos(core::kPi / 36)) / 2, "slack",
       (1 - std::cos(core::kPi / 36)) / 2, "slack"},
      {"2026-06-27T09:00:00Z", 0.5, "flood", 0.25, "easing"},
      {"2026-06-27T11:00:00Z", 2.0, "flood", 1.0, "ripping"},
      {"2026-06-27T12:30:00Z", 1.0, "flood", 0.5, "moving"},  // after the peak: still the flood
      {"2026-06-27T14:00:00Z", 0.0, "slack", 0.0, "slack"},
      {"2026-06-27T15:30:00Z", 0.75, "ebb", 0.375, "moving"},
      {"2026-06-27T20:00:00Z", 0.0, "slack", 0.0, "slack"},  // the last event itself
  };
  std::vector<CurrentPrediction> shuffled = floodThenEbb();
  std::reverse(shuffled.begin(), shuffled.end());
  for (const auto& c : cases) {
    const auto state = currentAt(shuffled, at(c.at));
    ASSERT_TRUE(state) << c.at;
    EXPECT_NEAR(state->speed_kt, c.speed_kt, 1e-9) << c.at;
    EXPECT_EQ(state->direction, c.direction) << c.at;
    EXPECT_NEAR(state->relative, c.relative, 1e-9) << c.at;
    EXPECT_EQ(state->label, c.label) << c.at;
  }
  EXPECT_NEAR(currentAt(shuffled, at("2026-06-27T08:05:00Z"))->speed_kt, 0.004, 0.0005);
}

TEST(CurrentAt, NothingOutsideTheEventsOrWithTooFew) {
  const auto events = floodThenEbb(2.0, false);
  EXPECT_TRUE(currentAt(events, at("2026-06-27T14:00:00Z")));
  EXPECT_FALSE(currentAt(events, at("2026-06-27T14:01:00Z")));
  EXPECT_FALSE(currentAt(events, at("2026-06-27T07:59:00Z")));
  EXPECT_FALSE(currentAt({events[1]}, at("2026-06-27T11:00:00Z")));
  EXPECT_FALSE(currentAt({}, 0));
}

TEST(CurrentAt, RunBelongsToTheEarlierEventUnlessItIsASlack) {
  // A flood running straight into an ebb with no slack event between them.
  const std::vector<CurrentPrediction> events = {{at("2026-06-27T11:00:00Z"), "flood", 2.0},
                                                 {at("2026-06-27T14:00:00Z"), "ebb", -1.5}};
  const auto state = currentAt(events, at("2026-06-27T11:30:00Z"));
  ASSERT_TRUE(state);
  EXPECT_NEAR(state->speed_kt, 2.0 - 3.5 * (1 - std::cos(core::kPi / 6)) / 2, 1e-9);
  EXPECT_EQ(state->direction, "flood");
}

TEST(CurrentAt, WeakStationReadsAgainstTheSlackSpeedFloor) {
  // A 0.1 kt flood is two thirds of the 0.15 kt floor but still below slack speed.
  const auto state = currentAt(floodThenEbb(0.1, false), at("2026-06-27T11:00:00Z"));
  ASSERT_TRUE(state);
  EXPECT_NEAR(state->relative, 0.1 / 0.15, 1e-9);
  EXPECT_EQ(state->direction, "slack");
  EXPECT_EQ(state->label, "slack");
}

TEST(NextCurrentEvent, FirstEventStrictlyAfterNow) {
  const auto events = floodThenEbb();
  const auto at_peak = nextCurrentEvent(events, at("2026-06-27T11:00:00Z"));
  ASSERT_TRUE(at_peak);
  EXPECT_EQ(at_peak->type, "slack");
  EXPECT_EQ(at_peak->at, at("2026-06-27T14:00:00Z"));
  EXPECT_EQ(at_peak->minutes, 180);

  const auto before_ebb = nextCurrentEvent(events, at("2026-06-27T14:54:40Z"));
  ASSERT_TRUE(before_ebb);
  EXPECT_EQ(before_ebb->type, "ebb");
  EXPECT_EQ(before_ebb->velocity_kt, 1.5);  // absolute
  EXPECT_EQ(before_ebb->minutes, 125);      // 125 min 20 s

  EXPECT_FALSE(nextCurrentEvent(events, at("2026-06-27T20:00:00Z")));
  EXPECT_FALSE(nextCurrentEvent({}, 0));
}

TEST(CurrentEventText, MinutesUnderAnHourElseHoursAndMinutes) {
  struct Case {
    const char* type;
    int minutes;
    const char* text;
  };
  const Case cases[] = {
      {"slack", 45, "slack water in 45 min"}, {"ebb", 125, "ebb peaks in 2h 5m"},
      {"flood", 65, "flood peaks in 1h 5m"},  {"flood", 59, "flood peaks in 59 min"},
      {"slack", 60, "slack water in 1h 0m"},  {"slack", 0, "slack water in 0 min"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(currentEventText(NextCurrentEvent{c.type, 0, c.minutes, 1.0}), c.text) << c.text;
  }
  EXPECT_EQ(currentEventText(std::nullopt), std::nullopt);
}

TEST(CurrentRunWindow, TenMinuteStepsHoldingTheThresholdAroundThePeak) {
  struct Case {
    const char* tide;
    const char* from;
    const char* to;
    double threshold;
    const char* start;  // nullptr: no window
    const char* end;
    const char* direction;
    double peak_kt;
  };
  const Case cases[] = {
      {"incoming", "2026-06-27T00:00:00Z", "2026-06-27T23:59:00Z", 0.4, "2026-06-27T09:20:00.000Z",
       "2026-06-27T12:40:00.000Z", "flood", 2.0},
      {"outgoing", "2026-06-27T00:00:00Z", "2026-06-27T23:59:00Z", 0.4, "2026-06-27T15:20:00.000Z",
       "2026-06-27T18:40:00.000Z", "ebb", 1.5},
      // Steps may land on either end of [from, to] but never leave it.
      {"incoming", "2026-06-27T10:10:00Z", "2026-06-27T12:00:00Z", 0.4, "2026-06-27T10:10:00.000Z",
       "2026-06-27T12:00:00.000Z", "flood", 2.0},
      {"incoming", "2026-06-27T00:00:00Z", "2026-06-27T23:59:00Z", 0.9, "2026-06-27T10:30:00.000Z",
       "2026-06-27T11:30:00.000Z", "flood", 2.0},
      {"any", "2026-06-27T00:00:00Z", "2026-06-27T23:59:00Z", 0.4, nullptr},
      // The peak alone, or no peak of that type inside the range.
      {"incoming", "2026-06-27T11:00:00Z", "2026-06-27T11:00:00Z", 0.4, nullptr},
      {"incoming", "2026-06-27T12:00:00Z", "2026-06-27T23:59:00Z", 0.4, nullptr},
  };
  for (const auto& c : cases) {
    const auto window =
        currentRunWindow(c.tide, floodThenEbb(), {at(c.from), at(c.to), c.threshold});
    const std::string label = std::string(c.tide) + " from " + c.from;
    ASSERT_EQ(window.has_value(), c.start != nullptr) << label;
    if (!window) continue;
    EXPECT_EQ(iso(window->start), c.start) << label;
    EXPECT_EQ(iso(window->end), c.end) << label;
    EXPECT_EQ(window->direction, c.direction) << label;
    EXPECT_EQ(window->peak_kt, c.peak_kt) << label;
  }
  EXPECT_FALSE(currentRunWindow("incoming", {floodThenEbb()[1]}, {0, at("2026-06-28T00:00:00Z")}));
}

TEST(FindCurrentRuns, EveryRunTrimmedToFourTenthsOfItsOwnPeak) {
  // Two floods split by a slack, then an ebb.
  std::vector<CurrentPrediction> events = {{at("2026-06-27T02:00:00Z"), "slack", 0.0},
                                           {at("2026-06-27T05:00:00Z"), "flood", 1.0}};
  for (const auto& e : floodThenEbb()) events.push_back(e);

  struct Case {
    const char* direction;
    std::vector<std::string> runs;  // "start end peak"
  };
  const Case cases[] = {
      {"flood",
       {"2026-06-27T03:20:00.000Z 2026-06-27T06:40:00.000Z 1.0",
        "2026-06-27T09:20:00.000Z 2026-06-27T12:40:00.000Z 2.0"}},
      {"ebb", {"2026-06-27T15:20:00.000Z 2026-06-27T18:40:00.000Z 1.5"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> runs;
    for (const CurrentRun& run : findCurrentRuns(events, c.direction, at("2026-06-27T00:00:00Z"),
                                                 at("2026-06-28T00:00:00Z"))) {
      char peak[16];
      std::snprintf(peak, sizeof peak, "%.1f", run.peak_kt);
      runs.push_back(iso(run.start) + " " + iso(run.end) + " " + peak);
    }
    EXPECT_EQ(runs, c.runs) << c.direction;
  }
  // A range cutting a run keeps only what lies inside it.
  const auto cut =
      findCurrentRuns(events, "flood", at("2026-06-27T11:00:00Z"), at("2026-06-27T16:00:00Z"));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(iso(cut[0].start), "2026-06-27T11:00:00.000Z");
  EXPECT_EQ(iso(cut[0].end), "2026-06-27T12:40:00.000Z");
}

TEST(TideMovement, StrengthFromTheSurroundingPair) {
  // Synthetic extremes: high 06:00, low 12:00, high 18:00.
  const std::vector<TideExtreme> extremes = {{at("2026-06-27T18:00:00Z"), 0.8, "H"},
                                             {at("2026-06-27T06:00:00Z"), 2.0, "H"},
                                             {at("2026-06-27T12:00:00Z"), 0.2, "L"}};
  struct Case {
    const char* at;
    double strength;
    const char* label;
    const char* direction;
  };
  const Case cases[] = {
      {"2026-06-27T12:00:00Z", 0.0, "slack", "outgoing"},  // the pair ending at the low
      {"2026-06-27T06:00:00Z", 0.0, "slack", "outgoing"},  // the pair starting at the first
      {"2026-06-27T09:00:00Z", 1.0, "strong", "outgoing"},
      {"2026-06-27T15:00:00Z", 0.5, "moderate", "incoming"},  // 0.6 ft apart
      {"2026-06-27T14:00:00Z", 0.5 * std::sin(core::kPi / 3), "moderate", "incoming"},
      {"2026-06-27T05:59:00Z", 0.0, "slack", "slack"},
      {"2026-06-27T18:01:00Z", 0.0, "slack", "slack"},
  };
  for (const auto& c : cases) {
    const TideMovement movement = tideMovement(extremes, at(c.at));
    EXPECT_NEAR(movement.strength, c.strength, 1e-9) << c.at;
    EXPECT_EQ(movement.label, c.label) << c.at;
    EXPECT_EQ(movement.direction, c.direction) << c.at;
  }
  const TideMovement one = tideMovement({extremes[0]}, at("2026-06-27T18:00:00Z"));
  EXPECT_EQ(one.label, "slack");
  EXPECT_EQ(one.direction, "slack");
}

TEST(FlowLane, RunsSlacksAndPeaksPlacedOnTheSpan) {
  const FlowLane lane =
      flowLane(floodThenEbb(), at("2026-06-27T10:00:00Z"), at("2026-06-27T16:00:00Z"));
  ASSERT_EQ(lane.runs.size(), 3u);
  struct Run {
    double from, to;
    const char* direction;
    double peak_kt;
  };
  const Run runs[] = {
      {0, 1.0 / 6, "flood", 2.0}, {1.0 / 6, 2.0 / 3, "flood", 2.0}, {2.0 / 3, 1, "ebb", 1.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(lane.runs[i].from, runs[i].from, 1e-12) << i;
    EXPECT_NEAR(lane.runs[i].to, runs[i].to, 1e-12) << i;
    EXPECT_EQ(lane.runs[i].direction, runs[i].direction) << i;
    EXPECT_EQ(lane.runs[i].peak_kt, runs[i].peak_kt) << i;
  }
  ASSERT_EQ(lane.slacks.size(), 1u);
  EXPECT_NEAR(lane.slacks[0].at, 2.0 / 3, 1e-12);
  EXPECT_EQ(lane.slacks[0].time, at("2026-06-27T14:00:00Z"));
  ASSERT_EQ(lane.peaks.size(), 1u);
  EXPECT_EQ(lane.peaks[0].direction, "flood");
  EXPECT_EQ(lane.peaks[0].speed_kt, 2.0);

  // Two slacks in a row make a slack run; the ends of the span count as on it.
  const std::vector<CurrentPrediction> still = {{at("2026-06-27T10:00:00Z"), "slack", 0.1},
                                                {at("2026-06-27T16:00:00Z"), "slack", -0.1}};
  const FlowLane quiet = flowLane(still, at("2026-06-27T10:00:00Z"), at("2026-06-27T16:00:00Z"));
  ASSERT_EQ(quiet.runs.size(), 1u);
  EXPECT_EQ(quiet.runs[0].direction, "slack");
  EXPECT_EQ(quiet.runs[0].peak_kt, 0);
  EXPECT_EQ(quiet.slacks.size(), 2u);

  for (const FlowLane& empty :
       {flowLane(floodThenEbb(), at("2026-06-27T16:00:00Z"), at("2026-06-27T10:00:00Z")),
        flowLane(floodThenEbb(), at("2026-06-27T10:00:00Z"), at("2026-06-27T10:00:00Z")),
        flowLane({floodThenEbb()[1]}, at("2026-06-27T10:00:00Z"), at("2026-06-27T16:00:00Z"))}) {
    EXPECT_TRUE(empty.runs.empty() && empty.slacks.empty() && empty.peaks.empty());
  }
}

TEST(RunOpacity, FromSlackToTwoKnots) {
  struct Case {
    double peak_kt, opacity;
  };
  const Case cases[] = {{0, 0.22}, {1, 0.51}, {2, 0.8}, {5, 0.8}, {-1, 0.22}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(runOpacity(c.peak_kt), c.opacity) << c.peak_kt;
}

TEST(Compass, EightPointsWithHalvesUpward) {
  struct Case {
    double degrees;
    const char* word;
    const char* short_word;
  };
  const Case cases[] = {
      {0, "north", "n"},     {359, "north", "n"},      {337.4, "northwest", "nw"},
      {337.5, "north", "n"}, {-45, "northwest", "nw"}, {22.5, "northeast", "ne"},
      {22.4, "north", "n"},  {90, "east", "e"},        {135, "southeast", "se"},
      {200, "south", "s"},   {225, "southwest", "sw"}, {990, "west", "w"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compassWord(c.degrees), c.word) << c.degrees;
    EXPECT_EQ(compassShort(c.degrees), c.short_word) << c.degrees;
  }
}

TEST(SetAndLee, JettyWallOrLeeSideOfTheSet) {
  struct Case {
    const char* run;
    const char* spot_type;
    const char* mark_kind;
    double set_toward, work_bearing;
    const char* work_side;
    const char* cast_from;
    const char* line;
  };
  const Case cases[] = {
      {"flood", "jetty", "", 90, 270, "west", "west",
       "The flood is setting east, so the water piles against the west wall and pins bait on it. "
       "Work that side and let the lure swing along the rock."},
      {"flood", "flat", "dock", 90, 90, "east", "west",
       "The flood is setting east, so fish sit in the lee on the east side facing into it. Cast "
       "from the west and bring the lure down-current to them."},
      {"ebb", "creek", "oyster-bar", 200, 200, "south", "north",
       "The ebb is setting south, so fish sit in the lee on the south side facing into it. Cast "
       "from the north and bring the lure down-current to them."},
      {"ebb", "jetty", "bar", 200, 20, "north", "north",
       "The ebb is setting south, so the water piles against the north wall and pins bait on it. "
       "Work that side and let the lure swing along the rock."},
  };
  const SetDirections set{90.0, 200.0};
  for (const auto& c : cases) {
    const auto advice = setAndLee(c.run, set, c.spot_type, c.mark_kind);
    ASSERT_TRUE(advice) << c.line;
    EXPECT_EQ(advice->setToward, c.set_toward);
    EXPECT_EQ(advice->workBearing, c.work_bearing);
    EXPECT_EQ(advice->workSide, c.work_side);
    EXPECT_EQ(advice->castFrom, c.cast_from);
    EXPECT_EQ(advice->line, c.line);
  }
}

TEST(SetAndLee, NothingWithoutASetOrAStructureThatHoldsFish) {
  struct Case {
    const char* what;
    const char* run;
    SetDirections set;
    const char* spot_type;
    const char* mark_kind;
  };
  const Case cases[] = {
      {"no flood direction", "flood", {std::nullopt, 200.0}, "jetty", ""},
      {"no ebb direction", "ebb", {90.0, std::nullopt}, "flat", "bridge"},
      {"open water", "flood", {90.0, 200.0}, "flat", "grass"},
      {"no mark", "flood", {90.0, 200.0}, "pass", ""},
      {"slack is not a run", "slack", {90.0, 200.0}, "jetty", ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(setAndLee(c.run, c.set, c.spot_type, c.mark_kind)) << c.what;
  }
}

TEST(CurrentRecords, ToJsonUsesTheDocumentedNamesAndIsoTimes) {
  const auto window = currentRunWindow("incoming", floodThenEbb(),
                                       {at("2026-06-27T00:00:00Z"), at("2026-06-27T23:59:00Z")});
  EXPECT_EQ(core::Json(*window).dump(),
            R"({"start":"2026-06-27T09:20:00.000Z","end":"2026-06-27T12:40:00.000Z",)"
            R"("direction":"flood","peak_kt":2.0})");
  const core::Json next = *nextCurrentEvent(floodThenEbb(), at("2026-06-27T13:15:00Z"));
  EXPECT_EQ(next.dump(),
            R"({"type":"slack","at":"2026-06-27T14:00:00.000Z","minutes":45,"velocity_kt":0.0})");
  const core::Json lane =
      flowLane(floodThenEbb(), at("2026-06-27T10:00:00Z"), at("2026-06-27T16:00:00Z"));
  EXPECT_EQ(lane.at("slacks")[0].at("time"), "2026-06-27T14:00:00.000Z");
  EXPECT_EQ(lane.at("peaks")[0].at("speed_kt"), 2.0);
  EXPECT_EQ(lane.at("runs")[2].at("direction"), "ebb");
  EXPECT_EQ(core::Json(SetDirections{90.0, std::nullopt}).dump(),
            R"({"floodDir":90.0,"ebbDir":null})");
}

}  // namespace
}  // namespace tarrowind::model
