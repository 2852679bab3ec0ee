// The tide between its high and low waters: height and phase at any instant, sampled curves for
// the charts, the day's range and its spring/neap class, and the water now against the day's low
// and high. Works only from lists of extremes; predicting those extremes lives elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/water_types.hpp"

namespace tarrowind::model {

using core::Instant;

// Phase words: "incoming", "outgoing", "high-slack", "low-slack" (within 30 minutes of a high or
// a low).
struct TideReading {
  double height_ft = 0;
  std::string phase;
};

struct TideSample {
  Instant time = 0;
  double height_ft = 0;
  std::string phase;
};

// A station's own yardstick for spring and neap: its largest and smallest daily ranges.
struct StationRange {
  double springFt = 0;
  double neapFt = 0;
};

struct TideChart {
  double now_ft = 0;
  double low_ft = 0;
  Instant low_at = 0;
  double high_ft = 0;
  Instant high_at = 0;
};

// Cosine interpolation between the extremes around `at`; before the first or after the last
// extreme, that extreme's height and slack. Lists need not be sorted. Throws
// std::invalid_argument("tideAt: need at least one extremum") on an empty list.
TideReading tideAt(const std::vector<TideExtreme>& extremes, Instant at);

// Highest minus lowest height, to two decimals; 0 with fewer than two extremes.
double tideRange(const std::vector<TideExtreme>& extremes);

// "spring", "neap" or "average": by thirds of the station's span when the reference has
// springFt above neapFt, else by the fixed yardstick (2.3 ft and up spring, 1.2 ft and down neap).
std::string_view springNeap(double rangeFt, std::optional<StationRange> reference = std::nullopt);

// The reference from a station's days of extremes: the smallest and largest unrounded daily
// range over the days holding at least two extremes; 0 and 0 when no day does.
StationRange stationRange(const std::vector<std::vector<TideExtreme>>& days);

// Samples from `from`, one every `stepMinutes`, while not after `to`. Throws
// std::invalid_argument("tideCurve: stepMinutes must be positive") for a step of zero or less.
std::vector<TideSample> tideCurve(const std::vector<TideExtreme>& extremes, Instant from,
                                  Instant to, int stepMinutes = 60);

// The water at `at` with the lowest and highest of `window` (earlier in list order on ties);
// nothing with fewer than two extremes or an empty window. The window defaults to the extremes.
std::optional<TideChart> tideChart(const std::vector<TideExtreme>& extremes, Instant at);
std::optional<TideChart> tideChart(const std::vector<TideExtreme>& extremes, Instant at,
                                   const std::vector<TideExtreme>& window);

// x rounded half up to `digits` decimals, as a number and as fixed-point text.
double roundTo(double x, int digits);
std::string decimalText(double x, int digits);

// a + b to one decimal.
double sumTenths(double a, double b);
// x to `digits` decimals with "+" in front when the rounded value is above zero; a rounded zero
// prints unsigned.
std::string signedText(double x, int digits = 1);

void to_json(core::Json& out, const TideReading& reading);
void to_json(core::Json& out, const TideSample& sample);
void to_json(core::Json& out, const StationRange& range);
void to_json(core::Json& out, const TideChart& chart);

}  // namespace tarrowind::model
