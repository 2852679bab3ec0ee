#include "core/geo.hpp"

#include <gtest/gtest.h>

namespace tarrowind::core {
namespace {

TEST(GreatCircleMiles, UsesTheStatedEarthDiameter) {
  // One degree of latitude along a meridian is π × diameter / 360.
  EXPECT_NEAR(greatCircleMiles(27, -82.5, 28, -82.5), kPi * kEarthDiameterMiles / 360, 1e-9);
  EXPECT_DOUBLE_EQ(greatCircleMiles(27.3366, -82.5309, 27.3366, -82.5309), 0);
  // Antipodes: half the circumference, without a domain error.
  EXPECT_NEAR(greatCircleMiles(0, 0, 0, 180), kPi * kEarthDiameterMiles / 2, 1e-6);
}

TEST(TownArea, ScalesLongitudeByTheCentreLatitude) {
  // At 60 N a degree of longitude counts half.
  EXPECT_NEAR(townAreaMeasure(60, -81.5, 60, -82), 0.25, 1e-12);
  EXPECT_TRUE(inTownArea(27.336 + 0.36, -82.53, 27.336, -82.53));  // the edge is inside
  EXPECT_FALSE(inTownArea(27.336 + 0.3601, -82.53, 27.336, -82.53));
}

}  // namespace
}  // namespace tarrowind::core
