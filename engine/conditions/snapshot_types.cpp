// The snapshot's JSON shape and the bounds it is checked against before it leaves the engine.
#include "conditions/snapshot_types.hpp"

#include <string_view>

#include "core/schema.hpp"

namespace tarrowind::conditions {

namespace schema = core::schema;

void to_json(core::Json& out, const CellThreat& threat) {
  out = {{"distance_mi", threat.distance_mi},
         {"bearing_deg", threat.bearing_deg},
         {"speed_mph", threat.speed_mph},
         {"eta_min", threat.eta_min}};
}

void to_json(core::Json& out, const StormStatus& status) {
  out = {{"active", status.active}, {"strikes_10mi_5min", status.strikes_10mi_5min}};
  if (status.nearest_cell) out["nearest_cell"] = *status.nearest_cell;
  out["nws_warnings"] = status.nws_warnings;
  out["recommendation"] = status.recommendation;
}

void to_json(core::Json& out, const SightWindow& window) {
  out = {{"start", core::isoText(window.start)},
         {"peak", core::isoText(window.peak)},
         {"end", core::isoText(window.end)}};
}

void to_json(core::Json& out, const ConditionsSnapshot& snapshot) {
  out = {{"spot_id", snapshot.spot_id},
         {"fetched_at", core::isoText(snapshot.fetched_at)},
         {"water_temp_f", snapshot.water_temp_f}};
  if (snapshot.wind_mph) out["wind_mph"] = *snapshot.wind_mph;
  if (snapshot.wind_dir) out["wind_dir"] = *snapshot.wind_dir;
  out["baro_trend"] = snapshot.baro_trend;
  out["solunar"] = snapshot.solunar;
  if (snapshot.tide) out["tide"] = *snapshot.tide;
  if (snapshot.tide_range_ft) out["tide_range_ft"] = *snapshot.tide_range_ft;
  if (snapshot.tide_movement) out["tide_movement"] = *snapshot.tide_movement;
  if (snapshot.red_tide_status) out["red_tide_status"] = *snapshot.red_tide_status;
  if (snapshot.salinity_ppt) out["salinity_ppt"] = *snapshot.salinity_ppt;
  if (snapshot.sight_fishing_score) out["sight_fishing_score"] = *snapshot.sight_fishing_score;
  if (snapshot.sight_fishing_window) out["sight_fishing_window"] = *snapshot.sight_fishing_window;
  if (snapshot.storm_status) out["storm_status"] = *snapshot.storm_status;
  out["sample"] = snapshot.sample;
  if (snapshot.sample) out["sampledFields"] = snapshot.sampled_fields;
}

void to_json(core::Json& out, const SnapshotBrief& brief) {
  out = {{"water_temp_f", brief.water_temp_f}};
  if (brief.wind_mph) out["wind_mph"] = *brief.wind_mph;
  if (brief.wind_dir) out["wind_dir"] = *brief.wind_dir;
  out["baro_trend"] = brief.baro_trend;
  if (brief.tide_strength) out["tide_strength"] = *brief.tide_strength;
  if (brief.tide_direction) out["tide_direction"] = *brief.tide_direction;
  if (brief.tide_range_ft) out["tide_range_ft"] = *brief.tide_range_ft;
  out["solunar_rating"] = brief.solunar_rating;
  out["solunar_open"] = brief.solunar_open;
  if (brief.sight_score) out["sight_score"] = *brief.sight_score;
  out["month"] = brief.month;
}

namespace {

const schema::Rule& snapshotRule() {
  static const schema::Rule rule = [] {
    const schema::Rule period = schema::objectOf({{"start", {}}, {"end", {}}});
    const schema::Rule solunar = schema::objectOf({
        {"moon_phase",
         schema::oneOf({"new", "waxing-crescent", "first-quarter", "waxing-gibbous", "full",
                        "waning-gibbous", "last-quarter", "waning-crescent"})},
        {"illumination_pct", schema::numberIn(0, 100)},
        {"rating", schema::integerIn(1, 5)},
        {"major_periods", schema::arrayOf(period)},
        {"minor_periods", schema::arrayOf(period)},
    });
    const schema::Rule storm = schema::objectOf({
        {"active", {schema::Kind::Boolean}},
        {"strikes_10mi_5min", schema::integerIn(0, 1e9)},
        schema::optionalField("nearest_cell",
                              schema::objectOf({{"distance_mi", schema::atLeast(0)},
                                                {"bearing_deg", schema::numberIn(0, 360)},
                                                {"speed_mph", schema::atLeast(0)},
                                                {"eta_min", schema::atLeast(0)}})),
        {"nws_warnings", schema::arrayOf({})},
        {"recommendation", {}},
    });
    return schema::objectOf({
        {"spot_id", {}},
        {"fetched_at", {}},
        {"water_temp_f", {schema::Kind::Number}},
        schema::optionalField("wind_mph", schema::atLeast(0)),
        schema::optionalField("wind_dir",
                              schema::oneOf({"n", "ne", "e", "se", "s", "sw", "w", "nw"})),
        {"baro_trend", schema::oneOf({"rising", "falling", "steady"})},
        {"solunar", solunar},
        schema::optionalField(
            "tide", schema::objectOf({{"height_ft", {schema::Kind::Number}},
                                      {"phase", schema::oneOf({"incoming", "outgoing", "high-slack",
                                                               "low-slack"})}})),
        schema::optionalField("tide_range_ft", {schema::Kind::Number}),
        schema::optionalField(
            "tide_movement",
            schema::objectOf({{"strength", {schema::Kind::Number}},
                              {"label", schema::oneOf({"slack", "moderate", "strong"})},
                              {"direction", schema::oneOf({"incoming", "outgoing", "slack"})}})),
        schema::optionalField("red_tide_status", schema::oneOf({"none", "low", "medium", "high"})),
        schema::optionalField("salinity_ppt", {schema::Kind::Number}),
        schema::optionalField("sight_fishing_score", schema::integerIn(1, 5)),
        schema::optionalField("sight_fishing_window",
                              schema::objectOf({{"start", {}}, {"peak", {}}, {"end", {}}})),
        schema::optionalField("storm_status", storm),
    });
  }();
  return rule;
}

// The optional fields, each with how to leave it out.
struct OptionalField {
  std::string_view name;
  void (*leave_out)(ConditionsSnapshot&);
};

constexpr OptionalField kOptionalFields[] = {
    {"wind_mph", [](ConditionsSnapshot& s) { s.wind_mph.reset(); }},
    {"wind_dir", [](ConditionsSnapshot& s) { s.wind_dir.reset(); }},
    {"tide", [](ConditionsSnapshot& s) { s.tide.reset(); }},
    {"tide_range_ft", [](ConditionsSnapshot& s) { s.tide_range_ft.reset(); }},
    {"tide_movement", [](ConditionsSnapshot& s) { s.tide_movement.reset(); }},
    {"red_tide_status", [](ConditionsSnapshot& s) { s.red_tide_status.reset(); }},
    {"salinity_ppt", [](ConditionsSnapshot& s) { s.salinity_ppt.reset(); }},
    {"sight_fishing_score", [](ConditionsSnapshot& s) { s.sight_fishing_score.reset(); }},
    {"sight_fishing_window", [](ConditionsSnapshot& s) { s.sight_fishing_window.reset(); }},
    {"storm_status", [](ConditionsSnapshot& s) { s.storm_status.reset(); }},
};

// "storm_status.nearest_cell.speed_mph" → "storm_status".
std::string_view topField(std::string_view path) {
  return path.substr(0, path.find_first_of(".["));
}

}  // namespace

void leaveOutInvalidFields(ConditionsSnapshot& snapshot) {
  const auto violations = schema::validate(core::Json(snapshot), snapshotRule());
  for (const OptionalField& field : kOptionalFields) {
    for (const auto& violation : violations) {
      if (topField(violation.path) == field.name) {
        field.leave_out(snapshot);
        break;
      }
    }
  }
  requireValidSnapshot(snapshot);
}

void requireValidSnapshot(const ConditionsSnapshot& snapshot) {
  if (snapshot.spot_id.empty()) {
    throw schema::SchemaError("conditions snapshot", {{"spot_id", "must not be empty"}});
  }
  schema::requireValid(core::Json(snapshot), snapshotRule(), "conditions snapshot");
}

}  // namespace tarrowind::conditions
