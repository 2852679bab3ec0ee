// Great-circle and town-area measures.
#include "core/geo.hpp"

#include <algorithm>
#include <cmath>

namespace tarrowind::core {

double greatCircleMiles(double lat1, double lon1, double lat2, double lon2) {
  const double phi1 = degreesToRadians(lat1);
  const double phi2 = degreesToRadians(lat2);
  const double dphi = phi2 - phi1;
  const double dlambda = degreesToRadians(lon2 - lon1);
  const double a = std::sin(dphi / 2) * std::sin(dphi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(dlambda / 2) * std::sin(dlambda / 2);
  return kEarthDiameterMiles * std::asin(std::min(1.0, std::sqrt(a)));
}

double townAreaMeasure(double lat, double lon, double centre_lat, double centre_lon) {
  return std::hypot(lat - centre_lat, (lon - centre_lon) * std::cos(degreesToRadians(centre_lat)));
}

bool inTownArea(double lat, double lon, double centre_lat, double centre_lon) {
  return townAreaMeasure(lat, lon, centre_lat, centre_lon) <= kTownAreaRadiusDegrees;
}

}  // namespace tarrowind::core
