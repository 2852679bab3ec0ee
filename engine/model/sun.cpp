// Solar position and light times.
#include "model/sun.hpp"

#include <algorithm>
#include <cmath>

#include "core/geo.hpp"
#include "model/day_memo.hpp"

namespace tarrowind::model {
namespace {

using core::degreesToRadians;
using core::radiansToDegrees;

constexpr double kCivilTwilight = -6.0;
constexpr double kHorizonWithRefraction = -0.833;

double reduce360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

double julianCenturies(Instant at) { return (julianDay(at) - 2451545.0) / 36525.0; }

double meanLongitude(double t) { return reduce360(280.46646 + t * (36000.76983 + 0.0003032 * t)); }
double meanAnomaly(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }
double omega(double t) { return 125.04 - 1934.136 * t; }

double equationOfCentre(double t, double m_deg) {
  const double m = degreesToRadians(m_deg);
  return std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
         std::sin(2 * m) * (0.019993 - 0.000101 * t) + 0.000289 * std::sin(3 * m);
}

// Apparent longitude before reduction, shared by the declination and the public reduced form.
double apparentLongitude(double t) {
  return meanLongitude(t) + equationOfCentre(t, meanAnomaly(t)) - 0.00569 -
         0.00478 * std::sin(degreesToRadians(omega(t)));
}

// Rounds an epoch time to the nearest whole minute, halves upward.
Instant nearestMinute(double ms) {
  return static_cast<Instant>(std::floor(ms / core::kMsPerMinute + 0.5)) * core::kMsPerMinute;
}

// The day's light times by stepping the sun's elevation minute by minute from local midnight.
SunTimes searchLightTimes(Instant day_start, double lat, double lon) {
  SunTimes times;
  const auto crossing = [](Instant t, double h, double o, double threshold) {
    return nearestMinute(static_cast<double>(t) - (o - threshold) / (o - h) * core::kMsPerMinute);
  };
  // h is the previous minute's elevation, o the current one.
  double h = solarElevation(day_start, lat, lon);
  for (int k = 1; k <= 1440; ++k) {
    const Instant t = day_start + k * core::kMsPerMinute;
    const double o = solarElevation(t, lat, lon);
    if (!times.firstLight && h < kCivilTwilight && o >= kCivilTwilight) {
      times.firstLight = crossing(t, h, o, kCivilTwilight);
    }
    if (!times.sunrise && h < kHorizonWithRefraction && o >= kHorizonWithRefraction) {
      times.sunrise = crossing(t, h, o, kHorizonWithRefraction);
    }
    if (!times.sunset && h >= kHorizonWithRefraction && o < kHorizonWithRefraction) {
      times.sunset = crossing(t, h, o, kHorizonWithRefraction);
    }
    if (!times.lastLight && h >= kCivilTwilight && o < kCivilTwilight) {
      times.lastLight = crossing(t, h, o, kCivilTwilight);
    }
    h = o;
  }
  return times;
}

}  // namespace

double julianDay(Instant at) { return static_cast<double>(at) / 86400000.0 + 2440587.5; }

SolarTerms solarTerms(Instant at) {
  const double t = julianCenturies(at);
  const double l0 = degreesToRadians(meanLongitude(t));
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double m = degreesToRadians(meanAnomaly(t));
  const double lambda = degreesToRadians(apparentLongitude(t));
  const double epsilon_deg =
      23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - 0.001813 * t))) / 60) / 60 +
      0.00256 * std::cos(degreesToRadians(omega(t)));
  const double epsilon = degreesToRadians(epsilon_deg);

  const double declination = radiansToDegrees(std::asin(std::sin(epsilon) * std::sin(lambda)));
  const double y = std::pow(std::tan(epsilon / 2), 2);
  const double eq_radians = y * std::sin(2 * l0) - 2 * e * std::sin(m) +
                            4 * e * y * std::sin(m) * std::cos(2 * l0) -
                            0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
  return {declination, 4 * radiansToDegrees(eq_radians)};
}

double solarApparentLongitude(Instant at) {
  return reduce360(apparentLongitude(julianCenturies(at)));
}

double solarElevation(Instant at, double lat, double lon) {
  const SolarTerms terms = solarTerms(at);
  const core::CivilTime utc = core::utcCivil(at);
  const double minutes = 60.0 * utc.hour + utc.minute + utc.second / 60.0;
  const double true_solar_time =
      std::fmod(std::fmod(minutes + terms.eqTime + 4 * lon, 1440.0) + 1440.0, 1440.0);
  const double hour_angle = degreesToRadians(true_solar_time / 4 - 180);
  const double phi = degreesToRadians(lat);
  const double decl = degreesToRadians(terms.declination);
  double cos_zenith =
      std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(hour_angle);
  cos_zenith = std::clamp(cos_zenith, -1.0, 1.0);
  return 90 - radiansToDegrees(std::acos(cos_zenith));
}

SunTimes lightTimes(Instant at, double lat, double lon, int tzOffsetHours) {
  const Instant offset_ms = tzOffsetHours * core::kMsPerHour;
  const core::CivilDate local_date = core::utcCivil(at + offset_ms).date;
  const Instant day_start = core::utcMidnight(local_date) - offset_ms;
  static DayMemo<SunTimes> memo;
  return memo.get(day_start, lat, lon, [&] { return searchLightTimes(day_start, lat, lon); });
}

void to_json(core::Json& out, const SunTimes& times) {
  out = core::Json::object();
  if (times.firstLight) out["firstLight"] = core::isoText(*times.firstLight);
  if (times.sunrise) out["sunrise"] = core::isoText(*times.sunrise);
  if (times.sunset) out["sunset"] = core::isoText(*times.sunset);
  if (times.lastLight) out["lastLight"] = core::isoText(*times.lastLight);
}

}  // namespace tarrowind::model
