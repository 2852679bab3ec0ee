#include "model/moon.hpp"

#include <gtest/gtest.h>

#include "model/test_support.hpp"

namespace tarrowind::model {
namespace {

using testing::at;

TEST(MoonPhaseName, CoversFortyFiveDegreesCentredOnEachMultiple) {
  struct Case {
    double elongation;
    const char* name;
  };
  const Case cases[] = {
      {0, "new"},
      {22.4999, "new"},
      {22.5, "waxing-crescent"},
      {90, "first-quarter"},
      {135, "waxing-gibbous"},
      {180, "full"},
      {225, "waning-gibbous"},
      {270, "last-quarter"},
      {337.4999, "waning-crescent"},
      {337.5, "new"},
      {359.999, "new"},
  };
  for (const auto& c : cases) EXPECT_EQ(moonPhaseName(c.elongation), c.name) << c.elongation;
}

TEST(MoonIllumination, FollowsTheElongation) {
  struct Case {
    const char* instant;
    double illumination_pct;
  };
  const Case cases[] = {
      {"2026-07-14T16:00:00Z", 0.10},
      {"2026-01-03T17:00:00Z", 99.9},
      {"2026-06-27T16:00:00Z", 95.1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(moonIllumination(at(c.instant)), c.illumination_pct, 0.05) << c.instant;
  }
}

TEST(MoonEquatorial, StaysInRange) {
  for (int day = 0; day < 60; ++day) {
    const MoonEquatorial eq = moonEquatorial(at("2026-01-01T00:00:00Z") + day * core::kMsPerDay);
    EXPECT_GE(eq.raHours, 0);
    EXPECT_LT(eq.raHours, 24);
    EXPECT_LE(std::abs(eq.decDeg), 29.0);  // the moon never strays further from the equator
  }
}

}  // namespace
}  // namespace tarrowind::model
