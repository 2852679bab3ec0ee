#include "conditions/live_water.hpp"

#include <gtest/gtest.h>

#include "conditions/noaa_test_settings.hpp"
#include "conditions/rule_upstream.hpp"
#include "conditions/sample_watch.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::Json;

Instant at(const char* iso) { return *core::parseIso(iso); }

Json hiloRows(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
  Json predictions = Json::array();
  for (const auto& [t, v, type] : rows) predictions.push_back({{"t", t}, {"v", v}, {"type", type}});
  return {{"predictions", predictions}};
}

// A station id with no built-in table, so every tide reader must go live.
const catalogue::Place kUntabled{std::nullopt, 27.3, -82.5, "TEST001"};

TEST(LiveTideExtremes, FeedsTheReadersWhenTheTablesHaveNothing) {
  testing::RuleUpstream client;
  client.answer("station=TEST001", hiloRows({{"2026-06-26 23:00", "2.00", "H"},
                                             {"2026-06-27 05:30", "0.15", "L"},
                                             {"2026-06-27 11:40", "2.95", "H"},
                                             {"2026-06-27 18:10", "0.35", "L"},
                                             {"2026-06-28 00:20", "2.40", "H"},
                                             {"2026-06-28 06:30", "0.30", "L"}}));
  const core::Settings settings = testing::fakeNoaaSettings();
  const SourceAccess access{client, settings};
  const Instant now = at("2026-06-27T10:00:00Z");

  const auto next = catalogue::nextExtremes(kUntabled, now, liveTideExtremes(access));
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next.front().time, at("2026-06-27T11:40Z"));
  EXPECT_NE(client.asked().at(0).find("begin_date=20260626&end_date=20260628"), std::string::npos);

  const auto window = catalogue::tideCurveWindow(kUntabled, now, liveTideExtremes(access));
  ASSERT_TRUE(window);
  EXPECT_NE(client.asked().at(1).find("begin_date=20260626&end_date=20260629"), std::string::npos);
  // The answer covers three hours back to fifteen ahead, so the curve keeps that window.
  EXPECT_EQ(window->startsAt, at("2026-06-27T07:00Z"));
  EXPECT_EQ(window->endsAt, at("2026-06-28T01:00Z"));
}

TEST(LiveTideExtremes, AFailedRequestIsNothing) {
  testing::RuleUpstream client;
  client.fail("station=TEST001");
  client.answer("station=TEST002", hiloRows({}));
  const core::Settings settings = testing::fakeNoaaSettings();
  const auto live = liveTideExtremes({client, settings});
  EXPECT_FALSE(live("TEST001", at("2026-06-26T00:00Z"), at("2026-06-29T00:00Z")));
  EXPECT_FALSE(live("TEST002", at("2026-06-26T00:00Z"), at("2026-06-29T00:00Z")));
  EXPECT_TRUE(catalogue::nextExtremes(kUntabled, at("2026-06-27T10:00Z"), live).empty());
}

TEST(CurrentEventsLiveFirst, LiveWhenTwoEventsFallInTheSpanElseTheTable) {
  const Instant now = at("2026-10-01T12:00:00Z");
  const Json in_span_a = {
      {"Time", "2026-10-01 08:04"}, {"Velocity_Major", 0.94}, {"Type", "flood"}};
  const Json in_span_b = {{"Time", "2026-10-01 12:44"}, {"Velocity_Major", 0}, {"Type", "slack"}};
  const Json too_early = {{"Time", "2026-09-30 11:59"}, {"Velocity_Major", -1.4}, {"Type", "ebb"}};
  const auto answer = [](Json rows) { return Json{{"current_predictions", {{"cp", rows}}}}; };
  const auto stored =
      catalogue::storedCurrentEvents("ACT8381", now - core::kMsPerDay, now + core::kMsPerDay);
  ASSERT_GE(stored.size(), 2u);

  struct Case {
    const char* name;
    std::optional<Json> live;  // nothing: the request fails
    std::size_t live_events;   // 0: the table is used
  };
  const Case cases[] = {
      {"two in span", answer({in_span_a, too_early, in_span_b}), 2},
      {"one in span", answer({in_span_a, too_early}), 0},
      {"empty answer", answer(Json::array()), 0},
      {"request fails", std::nullopt, 0},
  };
  const core::Settings settings = testing::fakeNoaaSettings();
  for (const Case& c : cases) {
    testing::RuleUpstream client;
    if (c.live) {
      client.answer("currents_predictions", *c.live);
    } else {
      client.fail("currents_predictions");
    }
    CurrentDirectionMemory memory;
    const auto events = currentEventsLiveFirst({client, settings}, "ACT8381", now, 1, memory);
    if (c.live_events > 0) {
      EXPECT_EQ(events.size(), c.live_events) << c.name;
      EXPECT_EQ(events.front().velocity_kt, 0.94) << c.name;
    } else {
      EXPECT_EQ(events, stored) << c.name;
    }
  }

  testing::RuleUpstream dead;
  dead.fail("currents_predictions");
  CurrentDirectionMemory memory;
  EXPECT_TRUE(currentEventsLiveFirst({dead, settings}, "TEST001", now, 1, memory).empty());
}

TEST(LiveWater, ASampleNeverStandsInForTheTables) {
  // On the samples' own day the sample's current events and highs and lows would fit the span:
  // the tables' real predictions are read instead, and nothing says a sample was used.
  const Instant now = at("2026-06-27T12:00:00Z");
  testing::RuleUpstream down;
  const auto live = testing::liveOn(down, testing::fakeNoaaSettings(), now);
  const SourceAccess access{*live, live->settings()};
  const SampleWatch watch;
  CurrentDirectionMemory memory;
  EXPECT_EQ(
      currentEventsLiveFirst(access, "ACT8381", now, 1, memory),
      catalogue::storedCurrentEvents("ACT8381", now - core::kMsPerDay, now + core::kMsPerDay));
  EXPECT_FALSE(liveTideExtremes(access)("TEST001", now - core::kMsPerDay, now));
  EXPECT_FALSE(watch.sampled());
  EXPECT_TRUE(down.wasAsked("currents_predictions"));
}

}  // namespace
}  // namespace tarrowind::conditions
