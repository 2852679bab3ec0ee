// The moon's position from a truncated lunar series: ecliptic and equatorial coordinates,
// elongation from the sun, illumination, phase name and altitude above a place's horizon.
#pragma once

#include <string_view>

#include "core/instant.hpp"

namespace tarrowind::model {

using core::Instant;

struct MoonPosition {
  double lambda = 0;  // ecliptic longitude, radians
  double beta = 0;    // ecliptic latitude, radians
};

struct MoonEquatorial {
  double raHours = 0;  // 0..24
  double decDeg = 0;
};

MoonPosition moonPosition(Instant at);
MoonEquatorial moonEquatorial(Instant at);
// Elongation from the sun in degrees, [0, 360).
double moonElongation(Instant at);
// Illuminated fraction of the disc in percent, 0..100.
double moonIllumination(Instant at);
// One of the eight phase names, each covering 45 degrees of elongation centred on its multiple.
std::string_view moonPhaseName(double elongation_deg);
// Altitude above the horizon in degrees, no refraction.
double moonAltitude(Instant at, double lat, double lon);

}  // namespace tarrowind::model
