#include "catalogue/tide_tables.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "catalogue/towns.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::catalogue {
namespace {

Instant at(const char* iso) { return core::parseIso(iso).value(); }

const model::Zone kCentral("America/Chicago");
const model::Zone kEastern("America/New_York");

Place townPlace(const char* slug) {
  const Town& town = townBySlug(slug);
  return {town.slug, town.lat, town.lon, std::nullopt};
}

TEST(StationDayTable, PensacolaLowFiledUnderTheCentralDate) {
  // NOAA's published low at 00:22 UTC on 25 September 2026 is 19:22 on the 24th in Central time.
  const auto table = stationDayTable("8729840", "2026-09-24", kCentral);
  ASSERT_FALSE(table.empty());
  const TideExtreme& last = table.back();
  EXPECT_EQ(last.type, "L");
  EXPECT_LE(std::abs(last.time - at("2026-09-25T00:22:00Z")), 2 * core::kMsPerMinute)
      << core::isoSecondsText(last.time);
  EXPECT_EQ(last.time % core::kMsPerMinute, 0);  // tables keep whole minutes
  EXPECT_EQ(core::isoSecondsText(last.time).size(), 20u);
  EXPECT_TRUE(stationDayTable("8729840", "2026-02-30", kCentral).empty());
  EXPECT_TRUE(stationDayTable("0000000", "2026-09-24", kCentral).empty());
}

TEST(WindowExtremes, ReadsEachLocalDateOnceAcrossTheAutumnClockChange) {
  // 04:30Z on 1 November 2026 is 00:30 EDT; the clock falls back at 06:00Z.
  const auto extremes = windowExtremes(townPlace("sarasota"), at("2026-11-01T05:30:00Z"), 1, 30);
  ASSERT_TRUE(extremes);
  std::set<Instant> times;
  for (const auto& e : *extremes) EXPECT_TRUE(times.insert(e.time).second) << core::isoText(e.time);
  EXPECT_TRUE(std::is_sorted(extremes->begin(), extremes->end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; }));
  // Whole days: the list reaches from the day before the window's start.
  EXPECT_LT(extremes->front().time, at("2026-11-01T04:30:00Z"));
}

TEST(WindowExtremes, NeverRunOutAndNeedAStation) {
  EXPECT_TRUE(windowExtremes(townPlace("sarasota"), at("2030-12-31T12:00:00Z"), 3, 15));
  EXPECT_FALSE(
      windowExtremes({std::nullopt, 27.3, -82.5, std::nullopt}, at("2026-07-01T12:00:00Z"), 3, 15));
  EXPECT_FALSE(
      windowExtremes({"atlantis", 27.3, -82.5, std::nullopt}, at("2026-07-01T12:00:00Z"), 3, 15));
}

TEST(TideDay, AnswersForEveryTownFrom2026To2030) {
  for (const Town& town : allTowns()) {
    for (const char* date : {"2026-01-15", "2028-02-29", "2030-12-31"}) {
      const auto day = tideDay(town.slug, date, at("2020-01-01T00:00:00Z"));
      ASSERT_TRUE(day) << town.slug << " " << date;
      EXPECT_GE(day->extrema.size(), 1u) << town.slug << " " << date;
      EXPECT_FALSE(day->nowFrac);
    }
  }
}

TEST(StationDayTable, ConcurrentFirstCallersAgree) {
  // Several threads ask for days nobody has asked for yet; every one sees the same tables.
  const char* dates[] = {"2029-03-01", "2029-03-02", "2029-03-03", "2029-03-04"};
  std::vector<std::vector<std::vector<TideExtreme>>> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      for (const char* date : dates) seen[t].push_back(stationDayTable("8726520", date, kEastern));
    });
  }
  for (auto& thread : threads) thread.join();
  for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t], seen[0]);
  EXPECT_FALSE(seen[0][0].empty());
}

TEST(TideDay, LaysOutTheLocalDay) {
  const auto day = tideDay("sarasota", "2026-07-14", at("2026-07-14T16:00:00Z"));
  ASSERT_TRUE(day);
  EXPECT_EQ(core::isoText(day->dayStart), "2026-07-14T04:00:00.000Z");
  EXPECT_EQ(day->curve.size(), 145u);  // every 10 minutes, both midnights included
  EXPECT_LE(day->min, day->max);
  for (const auto& e : day->extrema) {
    EXPECT_GE(e.time, day->dayStart);
    EXPECT_LT(e.time, day->dayEnd);
  }
  ASSERT_TRUE(day->nowFrac);
  EXPECT_NEAR(*day->nowFrac, 0.5, 1e-9);
  ASSERT_TRUE(day->now);
  EXPECT_DOUBLE_EQ(day->now->height_ft, day->curve[72].height_ft);
  EXPECT_TRUE(day->sun.sunrise);
  EXPECT_EQ(day->moon.phase, "new");
  const std::set<std::string> strengths = {"spring", "neap", "average"};
  EXPECT_TRUE(strengths.contains(day->strength));
  const core::Json json = *day;
  EXPECT_EQ(json.at("dayStart"), "2026-07-14T04:00:00.000Z");
  EXPECT_EQ(json.at("moon").at("majorPeriods").size(), 2u);
  EXPECT_FALSE(tideDay("sarasota", "2026-13-01", 0));
  EXPECT_FALSE(tideDay("atlantis", "2026-07-14", 0));
}

TEST(TideWeek, SevenDaysWithTheMoonAtNoon) {
  const auto week = tideWeek("cedar-key", at("2026-10-10T15:00:00Z"));
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week.front().date, "2026-10-10");
  EXPECT_EQ(week.back().date, "2026-10-16");
  for (const auto& day : week) {
    EXPECT_GT(day.rangeFt, 0) << day.date;
    EXPECT_GE(day.solunarRating, 1);
  }
  EXPECT_TRUE(tideWeek("atlantis", at("2026-10-10T15:00:00Z")).empty());
}

TEST(SpringNeapReference, SpansTheYearsSmallestToLargestDailyRange) {
  const auto reference = springNeapReference("8720218", at("2026-06-01T00:00:00Z"), kEastern);
  EXPECT_GT(reference.neapFt, 0);
  EXPECT_GT(reference.springFt, reference.neapFt);
  const auto day = stationDayTable("8720218", "2026-06-01", kEastern);
  const double range = model::tideRange(day);
  EXPECT_GE(range, reference.neapFt - 0.01);
  EXPECT_LE(range, reference.springFt + 0.01);
}

TEST(NextExtremes, TakesTheNextFourFromTheTables) {
  const Instant now = at("2026-08-03T13:17:00Z");
  const auto next = nextExtremes(townPlace("key-west"), now);
  ASSERT_EQ(next.size(), 4u);
  for (const auto& e : next) EXPECT_GE(e.time, now);
  for (std::size_t i = 1; i < next.size(); ++i) EXPECT_NE(next[i].type, next[i - 1].type);
}

TEST(TideCurveWindow, BuiltInCurveAroundNowAndTheLiveSeam) {
  const Instant now = at("2026-08-03T13:17:00Z");
  const auto window = tideCurveWindow(townPlace("key-west"), now);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->startsAt, now - 3 * core::kMsPerHour);
  EXPECT_EQ(window->endsAt, now + 15 * core::kMsPerHour);
  EXPECT_EQ(window->curve.size(), 39u);  // 18 hours in 28-minute steps
  EXPECT_NEAR(*window->nowFrac, 3.0 / 18.0, 1e-12);
  ASSERT_TRUE(window->now);

  // A station with no tables: the live predictions stand in, here a synthetic pair.
  const Place unknown{std::nullopt, 27.3, -82.5, "9999999"};
  int calls = 0;
  const LiveTideExtremes live = [&](std::string_view station, Instant, Instant) {
    ++calls;
    EXPECT_EQ(station, "9999999");
    return std::optional<std::vector<TideExtreme>>(
        {{now - core::kMsPerHour, 0.2, "L"}, {now + 5 * core::kMsPerHour, 2.2, "H"}});
  };
  const auto fallback = tideCurveWindow(unknown, now, live);
  ASSERT_TRUE(fallback);
  EXPECT_GE(calls, 1);
  EXPECT_EQ(fallback->startsAt, now - core::kMsPerHour);  // the span the extremes cover
  EXPECT_EQ(fallback->now->phase, "incoming");
  EXPECT_FALSE(tideCurveWindow(unknown, now));
}

TEST(QuickTideRead, PhaseRangeAndMoon) {
  const auto read = quickTideRead("sarasota", at("2026-07-14T16:00:00Z"));
  EXPECT_TRUE(read.tide_phase);
  EXPECT_TRUE(read.tide_range_ft);
  EXPECT_EQ(read.moon_phase, "new");
  const core::Json json = read;
  EXPECT_EQ(json.size(), 3u);
}

TEST(StoredCurrentEvents, InclusiveSpanToTheMinute) {
  const Instant from = at("2026-10-01T00:00:00Z"), to = at("2026-10-02T00:00:00Z");
  const auto events = storedCurrentEvents("ACT8381", from, to);
  ASSERT_GE(events.size(), 4u);
  for (const auto& e : events) {
    EXPECT_GE(e.time, from);
    EXPECT_LE(e.time, to);
    EXPECT_EQ(e.time % core::kMsPerMinute, 0);
  }
  EXPECT_TRUE(storedCurrentEvents("XYZ0000", from, to).empty());
}

}  // namespace
}  // namespace tarrowind::catalogue
