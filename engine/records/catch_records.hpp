// The angler's catch and trip records as the engine receives them from device storage: typed
// structs parsed from the stored JSON, with the field names the store uses. Storage itself stays
// on the device; nothing here reads or writes it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::records {

using core::Instant;

// The conditions stamp of a catch or a trip start; every field may be missing.
struct CatchConditions {
  std::optional<double> water_temp_f;
  std::optional<std::string> tide_phase;
  std::optional<double> tide_range_ft;
  std::optional<std::string> baro_trend;
  std::optional<std::string> moon_phase;
  std::optional<std::string> wind_dir;
  std::optional<std::string> current_direction;
  std::optional<double> current_kt;
  std::optional<std::string> current_state;
};

// The stamp's value for a text condition ("tide_phase", "wind_dir", ...) when it is a non-empty
// text; nothing for an empty or missing value or a condition that is not a text field.
std::optional<std::string_view> conditionText(const CatchConditions& stamp,
                                              std::string_view condition);

struct CatchRecord {
  std::string id;
  std::string species;
  std::string bait;
  std::optional<double> size_in;  // null when not measured
  bool released = true;
  std::string notes;
  std::string logged_at;
  std::optional<Instant> logged_at_ms;  // nothing when the text does not parse
  std::optional<CatchConditions> conditions;
  std::optional<std::string> trip_id;
  bool deleted = false;
};

struct TripRecord {
  std::string id;
  std::string started_at;
  std::optional<std::string> ended_at;   // null while the trip is open
  std::optional<Instant> started_at_ms;  // each nothing when its text does not parse
  std::optional<Instant> ended_at_ms;
  std::optional<std::string> town;
  std::optional<CatchConditions> conditions;
  std::optional<std::string> notes;
  bool deleted = false;
};

// Every present field of the stamp, absent ones left out.
void to_json(core::Json& out, const CatchConditions& stamp);

// Parse one stored record. A record of the wrong shape throws std::invalid_argument naming the
// field ("catch 3: released must be a boolean"); `where` prefixes the message. Members this
// engine does not use are ignored.
CatchConditions conditionsFromJson(const core::Json& json, std::string_view where);
CatchRecord catchFromJson(const core::Json& json, std::string_view where);
TripRecord tripFromJson(const core::Json& json, std::string_view where);

// Whole stored arrays; `what` names the array in messages ("catches[4].species ...").
std::vector<CatchRecord> catchesFromJson(const core::Json& json, std::string_view what);
std::vector<TripRecord> tripsFromJson(const core::Json& json, std::string_view what);

// The records that are not tombstones, in list order.
std::vector<CatchRecord> liveCatches(std::span<const CatchRecord> catches);

// The length when it is a finite number.
std::optional<double> finiteLength(const CatchRecord& fish);

// The local date key ("YYYY-MM-DD") of an instant at a whole-hour offset from UTC.
std::string localDateAt(Instant at, double offset_hours);

}  // namespace tarrowind::records
