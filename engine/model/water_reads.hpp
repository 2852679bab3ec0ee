// Readings of the water against a reference: the depth on a spot's mark from its survey depth
// and the tide chart, a live gauge against the predicted table, and a river's flow against its
// monthly median. Pure wording and arithmetic; fetching the readings lives elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::model {

struct MarkDepthInputs {
  std::optional<double> centre_m;         // sea-floor elevation, metres, negative below NAVD88
  double navd88_minus_mllw_ft = 0;        // height of NAVD88 above MLLW at the datum station
  std::string datum_station;              // that station's name
  std::optional<TideChart> chart;         // the water now, at the low and at the high
  std::optional<double> gauge_offset_ft;  // observed minus predicted at a live gauge
};

// Feet of water, one decimal each.
struct MarkDepth {
  double mllw_ft = 0;  // depth of the mark below MLLW
  double now_ft = 0;
  double low_ft = 0;
  double high_ft = 0;
  std::optional<double> gauge_ft;  // the gauge offset applied
  std::string datum_station;
};

struct GaugeRead {
  double offset_ft = 0;
  std::string cls;        // "large", "notable" or "on-table"
  std::string direction;  // "over", "under" or "on"
  std::string line;
  std::string note;
};

struct FlowRead {
  double cfs = 0;
  std::optional<double> median_cfs;
  std::optional<double> ratio;
  std::string cls;  // "flood", "high", "normal" or "very-low"
  std::string line;
  std::string note;
};

// Nothing without a survey depth or a chart, or when the survey puts the centre at or above
// NAVD88.
std::optional<MarkDepth> markDepth(const MarkDepthInputs& inputs);
// "{now} ft on the mark now, {low} at the low"; nothing without a mark depth.
std::optional<std::string> markDepthLine(const std::optional<MarkDepth>& depth);

// The class, direction and wording of a gauge's offset (observed minus predicted, feet).
GaugeRead gaugeRead(double offset_ft);
// True when the ISO text parses and is at most three hours older than `now`.
bool isFreshReading(std::string_view time, core::Instant now);

// A river's flow against its median for the month (0 = January); without a median above zero
// the flow is shown as read.
FlowRead flowRead(double cfs, std::optional<double> median_cfs, int month_index);

void to_json(core::Json& out, const MarkDepth& depth);
void to_json(core::Json& out, const GaugeRead& read);
void to_json(core::Json& out, const FlowRead& read);

}  // namespace tarrowind::model
