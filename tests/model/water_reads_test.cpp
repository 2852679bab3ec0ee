#include "model/water_reads.hpp"

#include <gtest/gtest.h>

#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

// Synthetic chart: 1.2 ft now, 0.3 at the low, 2.1 at the high.
TideChart chart() {
  return {1.2, 0.3, at("2026-06-27T06:00:00Z"), 2.1, at("2026-06-27T12:00:00Z")};
}

TEST(MarkDepth, SurveyDepthLessTheDatumDifferencePlusTheWater) {
  struct Case {
    double centre_m;
    double navd88_minus_mllw_ft;
    std::optional<double> gauge_ft;
    double mllw_ft, now_ft, low_ft, high_ft;
  };
  const Case cases[] = {
      // 3.048 m is 10 ft below NAVD88; with NAVD88 1.5 ft above MLLW the floor is 8.5 ft below
      // MLLW.
      {-3.048, 1.5, std::nullopt, 8.5, 9.7, 8.8, 10.6},
      {-3.048, 1.5, 0.4, 8.5, 10.1, 9.2, 11.0},
      {-3.048, 1.5, -0.45, 8.5, 9.3, 8.4, 10.2},
      // A floor just under NAVD88 can stand above MLLW: it dries at a low.
      {-0.3, 1.5, std::nullopt, -0.5, 0.7, -0.2, 1.6},
  };
  for (const auto& c : cases) {
    const auto depth =
        markDepth({c.centre_m, c.navd88_minus_mllw_ft, "Synthetic Datum", chart(), c.gauge_ft});
    ASSERT_TRUE(depth) << c.centre_m;
    EXPECT_DOUBLE_EQ(depth->mllw_ft, c.mllw_ft) << c.centre_m;
    EXPECT_DOUBLE_EQ(depth->now_ft, c.now_ft) << c.centre_m;
    EXPECT_DOUBLE_EQ(depth->low_ft, c.low_ft) << c.centre_m;
    EXPECT_DOUBLE_EQ(depth->high_ft, c.high_ft) << c.centre_m;
    EXPECT_EQ(depth->gauge_ft, c.gauge_ft);
    EXPECT_EQ(depth->datum_station, "Synthetic Datum");
  }
}

TEST(MarkDepth, NothingWithoutWaterOrAChart) {
  struct Case {
    const char* what;
    std::optional<double> centre_m;
    std::optional<TideChart> chart;
  };
  const Case cases[] = {
      {"at the survey datum", 0.0, chart()},
      {"above the survey datum", 1.2, chart()},
      {"no survey depth", std::nullopt, chart()},
      {"no chart", -3.0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(markDepth({c.centre_m, 1.5, "Synthetic Datum", c.chart})) << c.what;
  }
}

TEST(MarkDepthLine, NowAndLowToOneDecimal) {
  EXPECT_EQ(markDepthLine(markDepth({-3.048, 1.5, "Synthetic Datum", chart(), 0.4})),
            "10.1 ft on the mark now, 9.2 at the low");
  EXPECT_EQ(markDepthLine(MarkDepth{2, 3, -0.2, 4}), "3.0 ft on the mark now, -0.2 at the low");
  EXPECT_EQ(markDepthLine(std::nullopt), std::nullopt);
}

TEST(MarkDepth, ToJsonHasNullGaugeWhenNoneApplied) {
  const core::Json json = *markDepth({-3.048, 1.5, "Synthetic Datum", chart()});
  EXPECT_EQ(json.dump(),
            R"({"mllw_ft":8.5,"now_ft":9.7,"low_ft":8.8,"high_ft":10.6,"gauge_ft":null,)"
            R"("datum_station":"Synthetic Datum"})");
}

TEST(GaugeRead, ClassDirectionAndWording) {
  struct Case {
    double offset_ft;
    const char* cls;
    const char* direction;
    const char* line;
    const char* note;
  };
  const Case cases[] = {
      {0.29, "on-table", "on", "water on the table",
       "The gauge agrees with the table, so the depths it implies hold."},
      {-0.29, "on-table", "on", "water on the table",
       "The gauge agrees with the table, so the depths it implies hold."},
      {0.3, "notable", "over", "0.3 ft over the table",
       "0.3 ft more water than the table: a little extra on the flats and over the bars."},
      {-0.45, "notable", "under", "0.5 ft under the table",
       "0.5 ft less water than the table: the shallow edges are thinner than charted."},
      {0.74, "large", "over", "0.7 ft over the table",
       "The wind or a pressure swing has piled 0.7 ft more water on than the table says: the "
       "flats are deeper than charted and fish push further up onto them."},
      {-0.7, "large", "under", "0.7 ft under the table",
       "The wind has taken 0.7 ft off the table: bars and flats the chart calls passable may not "
       "be, and the fish drop to the edges and holes."},
  };
  for (const auto& c : cases) {
    const GaugeRead read = gaugeRead(c.offset_ft);
    EXPECT_EQ(read.offset_ft, c.offset_ft);
    EXPECT_EQ(read.cls, c.cls) << c.offset_ft;
    EXPECT_EQ(read.direction, c.direction) << c.offset_ft;
    EXPECT_EQ(read.line, c.line) << c.offset_ft;
    EXPECT_EQ(read.note, c.note) << c.offset_ft;
  }
}

TEST(IsFreshReading, ParsesAndIsAtMostThreeHoursOld) {
  const core::Instant now = at("2026-06-27T12:00:00Z");
  struct Case {
    const char* time;
    bool fresh;
  };
  const Case cases[] = {
      {"2026-06-27T09:00:00.000Z", true},
      {"2026-06-27T08:59:59.999Z", false},
      {"2026-06-27T05:00:00-04:00", true},
      {"2026-06-27T11:59:00Z", true},
      {"2026-06-27T12:30:00Z", true},
      {"yesterday", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isFreshReading(c.time, now), c.fresh) << c.time;
}

TEST(FlowRead, RatioToTheMonthlyMedian) {
  struct Case {
    double cfs;
    std::optional<double> median_cfs;
    int month;
    std::optional<double> ratio;
    const char* cls;
    const char* line;
  };
  const Case cases[] = {
      {300, 100, 6, 3.0, "flood", "300 cfs, 3.0x the July median"},
      {150, 100, 0, 1.5, "high", "150 cfs, 1.5x the January median"},
      {149, 100, 11, 1.49, "normal", "149 cfs, 1.5x the December median"},
      {50, 100, 6, 0.5, "normal", "50 cfs, 0.5x the July median"},
      {49.5, 100, 6, 0.495, "very-low", "50 cfs, 0.5x the July median"},
      {120.4, 40, 12, 3.01, "flood", "120 cfs, 3.0x the monthly median"},
      {120.5, 0.0, 6, std::nullopt, "normal", "121 cfs, no July median to judge it against"},
      {80, -5.0, 2, std::nullopt, "normal", "80 cfs, no March median to judge it against"},
      {80, std::nullopt, -1, std::nullopt, "normal",
       "80 cfs, no monthly median to judge it against"},
  };
  for (const auto& c : cases) {
    const FlowRead read = flowRead(c.cfs, c.median_cfs, c.month);
    EXPECT_EQ(read.cfs, c.cfs);
    EXPECT_EQ(read.median_cfs, c.median_cfs);
    EXPECT_EQ(read.ratio.has_value(), c.ratio.has_value()) << c.line;
    if (read.ratio && c.ratio) {
      EXPECT_NEAR(*read.ratio, *c.ratio, 1e-12) << c.line;
    }
    EXPECT_EQ(read.cls, c.cls) << c.line;
    EXPECT_EQ(read.line, c.line);
  }
}

TEST(FlowRead, NoteByClass) {
  struct Case {
    double cfs;
    std::optional<double> median_cfs;
    const char* note;
  };
  const Case cases[] = {
      {300, 100,
       "Fresh water is pushing the mouth out into the bay: the colour line and the fish sit well "
       "down-bay of it, and the creek itself is brown water."},
      {150, 100,
       "Running hard: the salinity front is out past the mouth, so fish the colour change on the "
       "bay side rather than up in the creek."},
      {40, 100,
       "Barely running: little fresh water and no colour line at the mouth; the creek fishes as "
       "an extension of the bay."},
      {100, 100,
       "Normal flow for the month: the mouth fishes as it usually does, with the front near the "
       "creek."},
      {100, std::nullopt,
       "USGS publishes no monthly median for this gauge; the flow is shown as read."},
  };
  for (const auto& c : cases) EXPECT_EQ(flowRead(c.cfs, c.median_cfs, 6).note, c.note) << c.cfs;
}

TEST(FlowRead, ToJsonHasNullRatioWithoutAMedian) {
  const core::Json json = flowRead(80, std::nullopt, 6);
  EXPECT_TRUE(json.at("median_cfs").is_null());
  EXPECT_TRUE(json.at("ratio").is_null());
  EXPECT_EQ(json.at("cls"), "normal");
  const core::Json gauge = gaugeRead(-0.7);
  EXPECT_EQ(gauge.at("direction"), "under");
  EXPECT_EQ(gauge.size(), 5u);
}

}  // namespace
}  // namespace tarrowind::model
