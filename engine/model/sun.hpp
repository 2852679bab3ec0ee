// The sun as the angler uses it: its elevation at any instant and place and the four light times
// of a local day (NOAA solar-calculator equations). Pure computation; no clock, no I/O.
#pragma once

#include <optional>

#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::model {

using core::Instant;

struct SolarTerms {
  double declination = 0;  // degrees
  double eqTime = 0;       // equation of time, minutes
};

// Each field is absent when the sun makes no such crossing in the local day.
struct SunTimes {
  std::optional<Instant> firstLight;  // morning civil twilight begins (sun at -6 degrees)
  std::optional<Instant> sunrise;     // upper limb on the horizon (-0.833 degrees)
  std::optional<Instant> sunset;
  std::optional<Instant> lastLight;  // evening civil twilight ends
};

double julianDay(Instant at);
SolarTerms solarTerms(Instant at);
// Apparent longitude of the sun in degrees, in [0, 360).
double solarApparentLongitude(Instant at);
// Geometric elevation in degrees (-90..90), no refraction.
double solarElevation(Instant at, double lat, double lon);
// Light times of the local day that holds `at` under the given whole-hour offset.
SunTimes lightTimes(Instant at, double lat, double lon, int tzOffsetHours = -4);

// {"firstLight": ISO, ...}, absent fields left out.
void to_json(core::Json& out, const SunTimes& times);

}  // namespace tarrowind::model
