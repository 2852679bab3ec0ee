// What a live answer's numbers and times may be. A value outside its range is no reading,
// whatever the source sent (an overflowed number, a sentinel, a corrupted field): the readers
// treat it as missing, so one bad value costs its own field and never the answer or the read.
// The ranges are generous on purpose: they keep everything physics and Florida allow and drop
// only the impossible.
#pragma once

#include <cmath>
#include <optional>

#include "core/instant.hpp"

namespace tarrowind::conditions {

struct ReadingRange {
  double min = 0;
  double max = 0;
  bool holds(double value) const { return std::isfinite(value) && value >= min && value <= max; }
};

// Sea water freezes near 28 F; no Florida water, however shallow, comes near 110 F.
inline constexpr ReadingRange kWaterTempF{28, 110};
// Florida's recorded extremes lie within about -5 F and 110 F.
inline constexpr ReadingRange kAirTempF{-20, 130};
// Past the strongest gust ever measured (about 253 mph) and any hurricane's sustained wind.
inline constexpr ReadingRange kWindMph{0, 260};
// Sea-level pressure has never been measured below 870 mb or above 1085 mb.
inline constexpr ReadingRange kPressureMb{850, 1090};
// Hurricane seas in the Gulf and off the Atlantic coast have stayed under 30 m from crest to
// trough; ocean swell periods stay under 30 s.
inline constexpr ReadingRange kWaveHeightM{0, 35};
inline constexpr ReadingRange kWavePeriodS{0, 40};
// Several times the greatest flood of any Florida river; a flow is never negative.
inline constexpr ReadingRange kRiverFlowCfs{0, 1'000'000};
// Sea water holds about 35 ppt; lagoons in a drought reach about 70 ppt.
inline constexpr ReadingRange kSalinityPpt{0, 100};
// Heights above MLLW: Florida's tides span a few feet and its worst storm tides stay under 30 ft.
inline constexpr ReadingRange kTideHeightFt{-20, 40};
// Florida's swiftest inlets run a few knots at most, flood or ebb.
inline constexpr ReadingRange kCurrentKt{-20, 20};
// The fastest thunderstorm cells move near 70 kt.
inline constexpr ReadingRange kCellSpeedKt{0, 150};
// Radar reflectivity of the heaviest hail stays under about 80 dBZ.
inline constexpr ReadingRange kReflectivityDbz{-40, 100};
// A day's rain: Florida's wettest day on record is under 40 in.
inline constexpr ReadingRange kRainIn{0, 60};
inline constexpr ReadingRange kDegrees{0, 360};
inline constexpr ReadingRange kPercent{0, 100};
inline constexpr ReadingRange kWeatherCode{0, 99};  // the WMO code table
inline constexpr ReadingRange kLatitude{-90, 90};
inline constexpr ReadingRange kLongitude{-180, 180};

// An observation stamped after now is no reading of now. Clocks of the sources and of the
// program agree within seconds; an hour of slack keeps every honest stamp.
inline constexpr core::Instant kClockSlackMs = core::kMsPerHour;
// Red-tide samples carry the day they were drawn, sometimes in local time written as UTC.
inline constexpr core::Instant kSampleDateSlackMs = core::kMsPerDay;

inline std::optional<double> within(std::optional<double> value, ReadingRange range) {
  return value && range.holds(*value) ? value : std::nullopt;
}

inline bool notAfter(core::Instant at, core::Instant now, core::Instant slack = kClockSlackMs) {
  return at <= now + slack;
}

}  // namespace tarrowind::conditions
