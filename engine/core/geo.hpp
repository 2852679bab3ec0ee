// Distance measures on the Florida coast: great-circle miles, the quick town-area measure and
// the degree-to-mile factor used wherever that measure is shown as a distance.
#pragma once

namespace tarrowind::core {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kEarthDiameterMiles = 7917.6;
inline constexpr double kMilesPerDegree = 69.0;
// A point belongs to a centre's area when the town-area measure is at most this (about 25 miles).
inline constexpr double kTownAreaRadiusDegrees = 0.36;

inline constexpr double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }
inline constexpr double radiansToDegrees(double radians) { return radians * 180.0 / kPi; }

// Haversine distance in statute miles.
double greatCircleMiles(double lat1, double lon1, double lat2, double lon2);

// hypot(Δlat, Δlon × cos(centre latitude)), in degrees of latitude.
double townAreaMeasure(double lat, double lon, double centre_lat, double centre_lon);

// True when the point lies in the centre's town area.
bool inTownArea(double lat, double lon, double centre_lat, double centre_lon);

}  // namespace tarrowind::core
