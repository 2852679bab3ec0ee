#include "model/harmonics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

TEST(ConstituentSpeed, MatchesNoaaPublishedSpeeds) {
  struct Case {
    const char* name;
    double degrees_per_hour;
  };
  // NOAA CO-OPS harmonic constituent speeds.
  const Case cases[] = {
      {"M2", 28.9841042}, {"S2", 30.0},        {"N2", 28.4397295},   {"K1", 15.0410686},
      {"O1", 13.9430356}, {"M4", 57.9682084},  {"2MK3", 42.9271398}, {"MSF", 1.0158958},
      {"L2", 29.5284789}, {"RHO", 13.4715145}, {"OO1", 16.1391017},  {"M1", 14.4966939},
      {"SA", 0.0410686},  {"T2", 29.9589333},  {"R2", 30.0410667},   {"LAM2", 29.4556253},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(constituentSpeed(c.name).value(), c.degrees_per_hour, 2e-6) << c.name;
  }
  EXPECT_FALSE(constituentSpeed("Z9"));
}

TEST(NodeCorrection, CompoundsCombineTheirParts) {
  const core::Instant mid_2026 = at("2026-07-02T12:00:00Z");
  const auto m2 = nodeCorrection("M2", mid_2026).value();
  const auto k1 = nodeCorrection("K1", mid_2026).value();
  const auto m4 = nodeCorrection("M4", mid_2026).value();
  const auto mk3 = nodeCorrection("MK3", mid_2026).value();
  const auto two_mk3 = nodeCorrection("2MK3", mid_2026).value();
  EXPECT_NEAR(m4.f, m2.f * m2.f, 1e-12);
  EXPECT_NEAR(m4.u_deg, 2 * m2.u_deg, 1e-9);
  EXPECT_NEAR(mk3.u_deg, m2.u_deg + k1.u_deg, 1e-9);
  EXPECT_NEAR(two_mk3.f, m2.f * m2.f * k1.f, 1e-12);
  EXPECT_NEAR(two_mk3.u_deg, 2 * m2.u_deg - k1.u_deg, 1e-9);
  // Node factors stay within their 18.6-year swings.
  for (const char* name : {"M2", "K1", "O1", "K2", "L2", "M1", "MF", "MM", "J1", "OO1", "M3"}) {
    for (int year = 2024; year <= 2034; ++year) {
      const auto c = nodeCorrection(name, core::utcMidnight({year, 7, 2})).value();
      EXPECT_GT(c.f, 0.0) << name << " " << year;
      EXPECT_LT(c.f, 2.5) << name << " " << year;
      EXPECT_LE(std::abs(c.u_deg), 180.0) << name << " " << year;
    }
  }
}

TEST(EquilibriumArgument, S2IsZeroAtMidnightAndTracksItsSpeed) {
  EXPECT_NEAR(equilibriumArgument("S2", at("2026-01-01T00:00:00Z")).value(), 0, 1e-9);
  const double m2_start = equilibriumArgument("M2", at("2026-01-01T00:00:00Z")).value();
  const double m2_later = equilibriumArgument("M2", at("2026-01-01T01:00:00Z")).value();
  EXPECT_NEAR(std::remainder(m2_later - m2_start - 28.9841042, 360.0), 0, 1e-5);
}

TEST(HarmonicSeries, FindsTurningPointsAndZerosOfASingleWave) {
  // A synthetic S2 wave of 1 ft about 0.5 ft with zero phase: highs at 00:00 and 12:00 UTC.
  const HarmonicSeries series = HarmonicSeries::forDay(HarmonicConstituents({{"S2", 1.0, 0.0}}),
                                                       0.5, at("2026-03-01T00:00:00Z"));
  EXPECT_NEAR(series.value(at("2026-03-01T00:00:00Z")), 1.5, 1e-9);
  EXPECT_NEAR(series.value(at("2026-03-01T06:00:00Z")), -0.5, 1e-9);

  const auto turning = series.turningPoints(at("2026-03-01T01:00:00Z"), at("2026-03-02T01:00:00Z"));
  ASSERT_EQ(turning.size(), 4u);
  EXPECT_LE(std::abs(turning[0].time - at("2026-03-01T06:00:00Z")), core::kMsPerSecond);
  EXPECT_FALSE(turning[0].maximum);
  EXPECT_NEAR(turning[0].value, -0.5, 1e-6);
  EXPECT_LE(std::abs(turning[3].time - at("2026-03-02T00:00:00Z")), core::kMsPerSecond);
  EXPECT_TRUE(turning[3].maximum);

  // cos(30°/h · t) = -0.5 at t = 4 h and 8 h.
  const auto zeros = series.zeroCrossings(at("2026-03-01T00:00:00Z"), at("2026-03-01T12:00:00Z"));
  ASSERT_EQ(zeros.size(), 2u);
  EXPECT_LE(std::abs(zeros[0] - at("2026-03-01T04:00:00Z")), core::kMsPerSecond);
  EXPECT_LE(std::abs(zeros[1] - at("2026-03-01T08:00:00Z")), core::kMsPerSecond);
}

TEST(HarmonicSeries, SeesAPairOfTurningPointsBetweenTwoGridPoints) {
  // S6 at just over a third of S2's height turns S2's steepest stretches into short stands,
  // each with a tiny high and low minutes apart: more turning points than S2's four.
  const auto series = HarmonicSeries::forDay(
      HarmonicConstituents({{"S2", 1.0, 0.0}, {"S6", 0.34, 0.0}}), 0, at("2026-03-01T00:00:00Z"));
  const auto points = series.turningPoints(at("2026-03-01T00:00:00Z"), at("2026-03-02T00:00:00Z"));
  for (std::size_t i = 1; i < points.size(); ++i) {
    EXPECT_NE(points[i].maximum, points[i - 1].maximum) << i;
    // Each found point really is a turning point of the exact series.
    EXPECT_LT(std::abs(series.rate(points[i].time)), 1e-3) << i;
  }
  EXPECT_EQ(points.size() % 2, 0u);
  EXPECT_GT(points.size(), 4u);
}

TEST(HarmonicSeries, RefusesAConstituentItCannotCompute) {
  try {
    HarmonicConstituents({{"M2", 1.0, 0.0}, {"SK3", 0.1, 10.0}});
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "unknown constituent \"SK3\"");
  }
}

}  // namespace
}  // namespace tarrowind::model
