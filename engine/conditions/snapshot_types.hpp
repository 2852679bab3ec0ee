// The conditions snapshot: what the water and sky are doing at one place and moment. Every score,
// ranking, briefing and catch stamp starts from it. Assembly lives in conditions/snapshot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/currents.hpp"
#include "model/solunar.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::conditions {

using core::Instant;

// A radar-tracked cell on course for the user.
struct CellThreat {
  double distance_mi = 0;
  double bearing_deg = 0;  // from the user to the cell
  double speed_mph = 0;
  double eta_min = 0;
};

struct StormStatus {
  bool active = false;
  int strikes_10mi_5min = 0;  // always 0: no lightning source is read
  std::optional<CellThreat> nearest_cell;
  std::vector<std::string> nws_warnings;  // event names
  std::string recommendation;
};

struct SightWindow {
  Instant start = 0;
  Instant peak = 0;
  Instant end = 0;
};

struct ConditionsSnapshot {
  std::string spot_id;
  Instant fetched_at = 0;
  double water_temp_f = 75;
  std::optional<double> wind_mph;
  std::optional<std::string> wind_dir;  // "n", "ne", ... "nw": where the wind comes from
  std::string baro_trend = "steady";    // "rising", "falling" or "steady"
  model::SolunarDay solunar;
  std::optional<model::TideReading> tide;
  std::optional<double> tide_range_ft;
  std::optional<model::TideMovement> tide_movement;
  std::optional<std::string> red_tide_status;  // "none", "low", "medium" or "high"
  std::optional<double> salinity_ppt;
  std::optional<int> sight_fishing_score;  // 1..5
  std::optional<SightWindow> sight_fishing_window;
  std::optional<StormStatus> storm_status;
  // True when a built-in sample document stood in for a live answer in this snapshot, and the
  // fields (by their JSON names) whose values came from one.
  bool sample = false;
  std::vector<std::string> sampled_fields;
};

// The smaller read other computations take from a snapshot.
struct SnapshotBrief {
  double water_temp_f = 75;
  std::optional<double> wind_mph;
  std::optional<std::string> wind_dir;
  std::string baro_trend = "steady";
  std::optional<std::string> tide_strength;   // the movement's label
  std::optional<std::string> tide_direction;  // the movement's direction
  std::optional<double> tide_range_ft;
  int solunar_rating = 1;
  bool solunar_open = false;
  std::optional<int> sight_score;
  int month = 0;  // 0..11
};

// JSON with the documented field names; optional fields are left out when absent.
void to_json(core::Json& out, const CellThreat& threat);
void to_json(core::Json& out, const StormStatus& status);
void to_json(core::Json& out, const SightWindow& window);
void to_json(core::Json& out, const ConditionsSnapshot& snapshot);
void to_json(core::Json& out, const SnapshotBrief& brief);

// Throws core::schema::SchemaError when the snapshot breaks a bound (a negative wind, a rating
// outside 1..5, an unknown phase or direction word).
void requireValidSnapshot(const ConditionsSnapshot& snapshot);

// Leaves out every optional field that breaks its bound (a bad live value costs that field, never
// the snapshot), then requires the rest to be valid: a required field out of bounds is a fault of
// the engine and still throws core::schema::SchemaError.
void leaveOutInvalidFields(ConditionsSnapshot& snapshot);

}  // namespace tarrowind::conditions
