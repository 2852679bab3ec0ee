// Parsing the stored catch and trip records. Stored arrays may hold records written by an older
// version or received from a paired device, so missing optional fields are tolerated while a
// field of the wrong type is refused by name.
#include "records/catch_records.hpp"

#include <cmath>
#include <stdexcept>

#include "records/record_fields.hpp"

namespace tarrowind::records {

std::optional<std::string_view> conditionText(const CatchConditions& stamp,
                                              std::string_view condition) {
  const std::optional<std::string>* field = nullptr;
  if (condition == "tide_phase") field = &stamp.tide_phase;
  if (condition == "baro_trend") field = &stamp.baro_trend;
  if (condition == "moon_phase") field = &stamp.moon_phase;
  if (condition == "wind_dir") field = &stamp.wind_dir;
  if (condition == "current_direction") field = &stamp.current_direction;
  if (condition == "current_state") field = &stamp.current_state;
  if (field == nullptr || !field->has_value() || (*field)->empty()) return std::nullopt;
  return std::string_view(**field);
}

CatchConditions conditionsFromJson(const core::Json& json, std::string_view where) {
  const Fields fields(json, where);
  CatchConditions stamp;
  stamp.water_temp_f = fields.optionalNumber("water_temp_f");
  stamp.tide_phase = fields.optionalText("tide_phase");
  stamp.tide_range_ft = fields.optionalNumber("tide_range_ft");
  stamp.baro_trend = fields.optionalText("baro_trend");
  stamp.moon_phase = fields.optionalText("moon_phase");
  stamp.wind_dir = fields.optionalText("wind_dir");
  stamp.current_direction = fields.optionalText("current_direction");
  stamp.current_kt = fields.optionalNumber("current_kt");
  stamp.current_state = fields.optionalText("current_state");
  return stamp;
}

namespace {

std::optional<CatchConditions> optionalStamp(const Fields& fields, std::string_view where) {
  const core::Json* stamp = fields.optionalObject("conditions");
  if (stamp == nullptr) return std::nullopt;
  return conditionsFromJson(*stamp, std::string(where) + ".conditions");
}

}  // namespace

CatchRecord catchFromJson(const core::Json& json, std::string_view where) {
  const Fields fields(json, where);
  CatchRecord fish;
  fish.id = fields.text("id");
  fish.species = fields.text("species");
  fish.bait = fields.optionalText("bait").value_or("");
  fish.size_in = fields.optionalNumber("size_in");
  fish.released = fields.boolean("released");
  fish.notes = fields.optionalText("notes").value_or("");
  fish.logged_at = fields.text("logged_at");
  fish.logged_at_ms = core::parseIso(fish.logged_at);
  fish.conditions = optionalStamp(fields, where);
  fish.trip_id = fields.optionalText("trip_id");
  fish.deleted = fields.optionalBoolean("deleted").value_or(false);
  return fish;
}

TripRecord tripFromJson(const core::Json& json, std::string_view where) {
  const Fields fields(json, where);
  TripRecord trip;
  trip.id = fields.text("id");
  trip.started_at = fields.text("started_at");
  trip.ended_at = fields.optionalText("ended_at");
  trip.started_at_ms = core::parseIso(trip.started_at);
  if (trip.ended_at) trip.ended_at_ms = core::parseIso(*trip.ended_at);
  trip.town = fields.optionalText("town");
  trip.conditions = optionalStamp(fields, where);
  trip.notes = fields.optionalText("notes");
  trip.deleted = fields.optionalBoolean("deleted").value_or(false);
  return trip;
}

std::vector<CatchRecord> catchesFromJson(const core::Json& json, std::string_view what) {
  return arrayFromJson<CatchRecord>(json, what, catchFromJson);
}

std::vector<TripRecord> tripsFromJson(const core::Json& json, std::string_view what) {
  return arrayFromJson<TripRecord>(json, what, tripFromJson);
}

std::vector<CatchRecord> liveCatches(std::span<const CatchRecord> catches) {
  std::vector<CatchRecord> live;
  live.reserve(catches.size());
  for (const CatchRecord& fish : catches) {
    if (!fish.deleted) live.push_back(fish);
  }
  return live;
}

std::optional<double> finiteLength(const CatchRecord& fish) {
  if (fish.size_in && std::isfinite(*fish.size_in)) return fish.size_in;
  return std::nullopt;
}

std::string localDateAt(Instant at, double offset_hours) {
  const auto shift = static_cast<Instant>(std::llround(offset_hours * core::kMsPerHour));
  return core::dateKey(core::utcCivil(at + shift).date);
}

void to_json(core::Json& out, const CatchConditions& stamp) {
  out = core::Json::object();
  const auto put = [&out](const char* name, const auto& value) {
    if (value) out[name] = *value;
  };
  put("water_temp_f", stamp.water_temp_f);
  put("tide_phase", stamp.tide_phase);
  put("tide_range_ft", stamp.tide_range_ft);
  put("baro_trend", stamp.baro_trend);
  put("moon_phase", stamp.moon_phase);
  put("wind_dir", stamp.wind_dir);
  put("current_direction", stamp.current_direction);
  put("current_kt", stamp.current_kt);
  put("current_state", stamp.current_state);
}

}  // namespace tarrowind::records
