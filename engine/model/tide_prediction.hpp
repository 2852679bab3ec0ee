// High and low waters from harmonic constants (reference stations) or from a reference's highs
// and lows shifted by published time and height offsets (subordinate stations).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/harmonics.hpp"
#include "model/water_types.hpp"

namespace tarrowind::model {

// A reference station's harmonic constants and the constant term they oscillate about (for
// tides, MSL above MLLW; for currents, the mean flow).
struct HarmonicStation {
  const HarmonicConstituents& constituents;
  double offset = 0;
};

// Highs and lows in [from, to), time-sorted, alternating high and low.
std::vector<TideExtreme> harmonicTideExtremes(const HarmonicStation& station, Instant from,
                                              Instant to);

struct SubordinateTideOffsets {
  double high_time_min = 0;
  double low_time_min = 0;
  bool height_ratio = true;  // true: heights multiply; false: heights add (feet)
  double high_height = 1;
  double low_height = 1;
};

// The reference's highs and lows (asked for with the window padded by the larger time offset),
// shifted and scaled, re-sorted and cut to [from, to).
std::vector<TideExtreme> subordinateTideExtremes(
    const std::function<std::vector<TideExtreme>(Instant, Instant)>& reference_extremes,
    const SubordinateTideOffsets& offsets, Instant from, Instant to);

// Calls `each` with the series of every UTC day that [from, to) touches and the part of the
// window inside that day.
void forEachDaySeries(const HarmonicStation& station, Instant from, Instant to,
                      const std::function<void(const HarmonicSeries&, Instant, Instant)>& each);

}  // namespace tarrowind::model
