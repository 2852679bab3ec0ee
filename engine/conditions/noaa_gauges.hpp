// What NOAA's gauges measure: the latest water temperature of a station, and a water-level gauge's
// latest reading set beside the six-minute predicted height for the same minute.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/json_client.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

struct WaterTempReading {
  std::string station_id;
  double water_temp_f = 0;
  core::Instant observed_at = 0;
};

struct WaterLevelRead {
  std::string stationId;
  core::Instant at = 0;
  double observed_ft = 0;
  double predicted_ft = 0;
  double offset_ft = 0;  // observed minus predicted, to the hundredth
};

struct GaugeTempRead {
  std::string stationId;
  core::Instant at = 0;
  double temp_f = 0;
};

// A gauge's latest water level as the answer gave it.
struct WaterLevelObservation {
  std::string t;  // the answer's time text, for the failure message
  core::Instant at = 0;
  double observed_ft = 0;
};

struct PredictedHeight {
  core::Instant at = 0;
  double height_ft = 0;
};

// Heights and temperatures outside their plausible range (reading_bounds.hpp) count as missing.
// The last `data` row. No row throws "NOAA water temp: no data for station {id}"; a bad row
// throws core::schema::SchemaError.
WaterTempReading parseLatestWaterTemp(const core::Json& answer, std::string_view station_id);
// The first `data` row; without a time or a finite height it throws
// "NOAA water level: no observation at {id}".
WaterLevelObservation parseWaterLevelObservation(const core::Json& answer,
                                                 std::string_view station_id);
// The `predictions` rows that carry a time and a finite height, in the answer's order.
std::vector<PredictedHeight> parsePredictedHeights(const core::Json& answer);
// The observation against the prediction nearest its time (the first of equals). None, or none
// within 15 minutes, throws "NOAA water level: no prediction near {t}".
WaterLevelRead waterLevelRead(std::string_view station_id, const WaterLevelObservation& observed,
                              const std::vector<PredictedHeight>& predicted);
// The first `data` row; without a time or a finite temperature it throws
// "NOAA water temp: no observation at {id}".
GaugeTempRead parseGaugeTemp(const core::Json& answer, std::string_view station_id);

WaterTempReading fetchLatestWaterTemp(const SourceAccess& access, std::string_view station_id);
// Two requests: the latest level, then the six-minute predictions from an hour before it.
WaterLevelRead fetchWaterLevelRead(const SourceAccess& access, std::string_view station_id);
GaugeTempRead fetchGaugeTemp(const SourceAccess& access, std::string_view station_id);

void to_json(core::Json& out, const WaterTempReading& reading);
void to_json(core::Json& out, const WaterLevelRead& read);
void to_json(core::Json& out, const GaugeTempRead& read);

}  // namespace tarrowind::conditions
