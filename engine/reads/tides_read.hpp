// The Tides screen's read: the town's tide week, the chosen day in full, the current station's
// events from now, and what the screen draws from them: the day's flow lane, the station names
// and each week day's curve for the Planner's sparklines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/tide_tables.hpp"
#include "core/json.hpp"
#include "model/currents.hpp"
#include "reads/current_reads.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct TidesRead {
  std::vector<catalogue::TideWeekDay> week;
  std::vector<std::vector<double>> weekCurves;  // each week day's 10-minute heights, in order
  CurrentSpan currents;
  std::optional<catalogue::TideDay> day;
  // The chosen day's runs, slacks and peaks; empty without a current station.
  model::FlowLane dayFlow;
  std::optional<std::string> tideStationName;
};

// The read for `date` (a local date key of the town). The day's flow comes from the span's
// events when they cover the day, else from the station's built-in table for that day.
TidesRead tidesRead(const ReadContext& ctx, const std::string& date);

void to_json(core::Json& out, const TidesRead& read);

}  // namespace tarrowind::reads
