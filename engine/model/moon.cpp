// Lunar series, equatorial conversion with a fixed obliquity, and sidereal time.
#include "model/moon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/geo.hpp"
#include "model/sun.hpp"

namespace tarrowind::model {
namespace {

using core::degreesToRadians;
using core::kPi;
using core::radiansToDegrees;

constexpr double kArcSecondsPerRadian = 206264.8062;
constexpr double kSinObliquity = 0.39778;
constexpr double kCosObliquity = 0.91748;

double frac(double x) { return x - std::floor(x); }

double reduce(double value, double period) {
  const double r = std::fmod(value, period);
  return r < 0 ? r + period : r;
}

// Greenwich mean sidereal time in hours.
double greenwichSiderealHours(Instant at) {
  const double d = julianDay(at) - 2451545.0;
  const double t = d / 36525.0;
  const double theta = 280.46061837 + 360.98564736629 * d + t * t * (0.000387933 - t / 38710000.0);
  return reduce(theta, 360.0) / 15.0;
}

}  // namespace

MoonPosition moonPosition(Instant at) {
  const double t = (julianDay(at) - 2451545.0) / 36525.0;
  const double l0 = frac(0.606433 + 1336.855225 * t);
  const double l = 2 * kPi * frac(0.374897 + 1325.55241 * t);
  const double ls = 2 * kPi * frac(0.993133 + 99.997361 * t);
  const double d = 2 * kPi * frac(0.827361 + 1236.853086 * t);
  const double f = 2 * kPi * frac(0.259086 + 1342.227825 * t);

  const double dl = 22640 * std::sin(l) - 4586 * std::sin(l - 2 * d) + 2370 * std::sin(2 * d) +
                    769 * std::sin(2 * l) - 668 * std::sin(ls) - 412 * std::sin(2 * f) -
                    212 * std::sin(2 * l - 2 * d) - 206 * std::sin(l + ls - 2 * d) +
                    192 * std::sin(l + 2 * d) - 165 * std::sin(ls - 2 * d) +
                    148 * std::sin(l - ls) - 125 * std::sin(d) - 110 * std::sin(l + ls) -
                    55 * std::sin(2 * f - 2 * d);
  const double s = f + (dl + 412 * std::sin(2 * f) + 541 * std::sin(ls)) / kArcSecondsPerRadian;
  const double h = f - 2 * d;
  const double n = -526 * std::sin(h) + 44 * std::sin(l + h) - 31 * std::sin(-l + h) -
                   23 * std::sin(ls + h) + 11 * std::sin(-ls + h) - 25 * std::sin(-2 * l + f) +
                   21 * std::sin(-l + f);
  return {2 * kPi * frac(l0 + dl / 1296000.0), (18520 * std::sin(s) + n) / kArcSecondsPerRadian};
}

MoonEquatorial moonEquatorial(Instant at) {
  const MoonPosition p = moonPosition(at);
  const double x = std::cos(p.beta) * std::cos(p.lambda);
  const double y = std::cos(p.beta) * std::sin(p.lambda);
  const double z = std::sin(p.beta);
  const double s = kSinObliquity * y + kCosObliquity * z;
  const double rho = std::sqrt(1 - s * s);
  double ra = (24 / (2 * kPi)) * 2 * std::atan((kCosObliquity * y - kSinObliquity * z) / (x + rho));
  if (ra < 0) ra += 24;
  return {ra, radiansToDegrees(std::atan(s / rho))};
}

double moonElongation(Instant at) {
  const double lambda_deg = reduce(radiansToDegrees(moonPosition(at).lambda), 360.0);
  return reduce(lambda_deg - solarApparentLongitude(at), 360.0);
}

double moonIllumination(Instant at) {
  return (1 - std::cos(degreesToRadians(moonElongation(at)))) / 2 * 100;
}

std::string_view moonPhaseName(double elongation_deg) {
  static constexpr std::array<std::string_view, 8> names = {
      "new",  "waxing-crescent", "first-quarter", "waxing-gibbous",
      "full", "waning-gibbous",  "last-quarter",  "waning-crescent"};
  const int index = static_cast<int>(std::floor((elongation_deg / 360.0 + 1.0 / 16.0) * 8)) % 8;
  return names[static_cast<std::size_t>((index + 8) % 8)];
}

double moonAltitude(Instant at, double lat, double lon) {
  const MoonEquatorial eq = moonEquatorial(at);
  const double local_sidereal = reduce(greenwichSiderealHours(at) + lon / 15.0, 24.0);
  const double hour_angle = reduce((local_sidereal - eq.raHours) * 15.0 + 180.0, 360.0) - 180.0;
  const double phi = degreesToRadians(lat);
  const double dec = degreesToRadians(eq.decDeg);
  const double sin_alt = std::sin(phi) * std::sin(dec) +
                         std::cos(phi) * std::cos(dec) * std::cos(degreesToRadians(hour_angle));
  return radiansToDegrees(std::asin(std::clamp(sin_alt, -1.0, 1.0)));
}

}  // namespace tarrowind::model
