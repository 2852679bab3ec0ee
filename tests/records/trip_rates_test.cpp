#include "records/trip_rates.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "records/record_fixtures.hpp"

namespace tarrowind::records {
namespace {

using testing::catchOnTrip;
using testing::makeTrip;
using testing::tide;

TEST(TripHours, ValidOnlyBetweenZeroAndEighteenHours) {
  struct Case {
    const char* name;
    const char* start;
    std::optional<std::string> end;
    std::optional<double> hours;
  };
  const Case cases[] = {
      {"four hours", "2026-06-01T12:00:00.000Z", "2026-06-01T16:00:00.000Z", 4},
      {"exactly 18", "2026-06-01T00:00:00.000Z", "2026-06-01T18:00:00.000Z", 18},
      {"19 hours", "2026-06-01T00:00:00.000Z", "2026-06-01T19:00:00.000Z", std::nullopt},
      {"end before start", "2026-06-01T12:00:00.000Z", "2026-06-01T11:00:00.000Z", std::nullopt},
      {"zero length", "2026-06-01T12:00:00.000Z", "2026-06-01T12:00:00.000Z", std::nullopt},
      {"open", "2026-06-01T12:00:00.000Z", std::nullopt, std::nullopt},
      {"unreadable end", "2026-06-01T12:00:00.000Z", "yesterday", std::nullopt},
  };
  for (const Case& c : cases) {
    const core::Json stored = {{"id", "t"},
                               {"started_at", c.start},
                               {"ended_at", c.end ? core::Json(*c.end) : core::Json(nullptr)}};
    EXPECT_EQ(tripHours(tripFromJson(stored, "trip")), c.hours) << c.name;
  }
}

TEST(TripTotals, CountsOnlyValidUndeletedTripsAndTheirLiveCatches) {
  const TripRecord good = makeTrip("good", 0, 4);
  const TripRecord blank = makeTrip("blank", 1, 4);
  const TripRecord tooLong = makeTrip("long", 2, 19);
  TripRecord deleted = makeTrip("deleted", 3, 2);
  deleted.deleted = true;
  CatchRecord tombstone = catchOnTrip("c3", good);
  tombstone.deleted = true;
  const std::vector<TripRecord> trips = {good, blank, tooLong, deleted};
  const std::vector<CatchRecord> catches = {catchOnTrip("c1", good), catchOnTrip("c2", good),
                                            tombstone, catchOnTrip("c4", tooLong),
                                            catchOnTrip("c5", deleted)};
  const TripTotals totals = tripTotals(trips, catches);
  EXPECT_EQ(totals.tripCount, 2);
  EXPECT_DOUBLE_EQ(totals.totalHours, 8);
  EXPECT_EQ(totals.totalCatches, 2);
  EXPECT_DOUBLE_EQ(totals.cpue, 0.25);
  EXPECT_DOUBLE_EQ(totals.blankRate, 0.5);

  const TripTotals none = tripTotals({}, {});
  EXPECT_EQ(none.cpue, 0);
  EXPECT_EQ(none.blankRate, 0);
}

TEST(ConditionRates, CatchStampWinsOverTripStampAndThinValuesDrop) {
  const TripRecord incoming = makeTrip("in", 0, 4, tide("incoming"));
  const TripRecord outgoing = makeTrip("out", 1, 6, tide("outgoing"));
  const TripRecord slack = makeTrip("slack", 2, 1.5, tide("low-slack"));
  const TripRecord unstamped = makeTrip("none", 3, 5);
  CatchRecord turned = catchOnTrip("c2", incoming);
  turned.conditions = tide("outgoing");  // the tide turned during the trip
  CatchRecord noHours = catchOnTrip("c5", incoming);
  noHours.conditions = tide("high-slack");  // no trip started on that value
  const std::vector<TripRecord> trips = {incoming, outgoing, slack, unstamped};
  const std::vector<CatchRecord> catches = {
      catchOnTrip("c1", incoming), turned,  catchOnTrip("c3", outgoing),
      catchOnTrip("c4", slack),    noHours, catchOnTrip("c6", unstamped)};
  const auto rows = conditionRates(trips, catches, "tide_phase");
  ASSERT_EQ(rows.size(), 2u);  // low-slack has only 1.5 hours
  EXPECT_EQ(rows[0].value, "outgoing");
  EXPECT_EQ(rows[0].catches, 2);
  EXPECT_DOUBLE_EQ(rows[0].hours, 6);
  EXPECT_EQ(rows[1].value, "incoming");
  EXPECT_EQ(rows[1].catches, 1);
  EXPECT_DOUBLE_EQ(rows[1].cpue, 0.25);

  const auto all = conditionRates(trips, catches, "tide_phase", 0);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].value, "low-slack");  // 1 fish in 1.5 h is the best rate
}

TEST(ConditionRates, EqualRatesPutMoreHoursFirst) {
  const std::vector<TripRecord> trips = {makeTrip("a", 0, 2, tide("incoming")),
                                         makeTrip("b", 1, 4, tide("outgoing"))};
  const std::vector<CatchRecord> catches = {catchOnTrip("1", trips[0]), catchOnTrip("2", trips[1]),
                                            catchOnTrip("3", trips[1])};
  const auto rows = conditionRates(trips, catches, "tide_phase");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value, "outgoing");
}

TEST(RateReadiness, ThresholdsAtTenAndFortyHours) {
  struct Case {
    double hours;
    const char* state;
    int toGo;
  };
  const Case cases[] = {{0, "none", 40},   {9.5, "none", 31}, {10, "thin", 30},
                        {39.2, "thin", 1}, {40, "usable", 0}, {55, "usable", 0}};
  for (const Case& c : cases) {
    const RateReadiness readiness = rateReadiness({.totalHours = c.hours});
    EXPECT_EQ(readiness.state, c.state) << c.hours;
    EXPECT_EQ(readiness.hoursToGo, c.toGo) << c.hours;
  }
}

TEST(HoursToFit, RoundsUpAndNeverGoesNegative) {
  EXPECT_EQ(hoursToFit({}, {}), 25);
  const std::vector<TripRecord> some = {makeTrip("a", 0, 10.5)};
  EXPECT_EQ(hoursToFit(some, {}), 15);
  const std::vector<TripRecord> plenty = {makeTrip("a", 0, 15), makeTrip("b", 1, 15)};
  EXPECT_EQ(hoursToFit(plenty, {}), 0);
}

}  // namespace
}  // namespace tarrowind::records
