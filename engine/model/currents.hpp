// Tidal currents from a station's maximum-and-slack events: the water's state, the next event,
// the runs worth fishing, the flow lane, a stand-in from the tide where no station exists, and
// the side of a structure the set favours. Fetching or predicting the events lives elsewhere.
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

struct CurrentState {
  double speed_kt = 0;
  std::string direction;  // "flood", "ebb" or "slack"
  double relative = 0;    // share of the strongest event in the list, 0..1
  std::string label;      // "slack", "easing", "moving" or "ripping"
};

struct NextCurrentEvent {
  std::string type;  // "flood", "ebb" or "slack"
  Instant at = 0;
  int minutes = 0;         // whole minutes from now
  double velocity_kt = 0;  // absolute
};

struct RunWindowOptions {
  Instant from = 0;
  Instant to = 0;
  double threshold = 0.4;  // share of the peak the run must keep
};

struct RunWindow {
  Instant start = 0;
  Instant end = 0;
  std::string direction;  // "flood" or "ebb"
  double peak_kt = 0;
};

struct CurrentRun {
  Instant start = 0;
  Instant end = 0;
  double peak_kt = 0;
};

struct TideMovement {
  double strength = 0;    // 0..1
  std::string label;      // "slack", "moderate" or "strong"
  std::string direction;  // "incoming", "outgoing" or "slack"
};

// Positions are fractions 0..1 of the drawn span.
struct LaneRun {
  double from = 0;
  double to = 0;
  std::string direction;  // "flood", "ebb" or "slack"
  double peak_kt = 0;
};

struct LaneSlack {
  double at = 0;
  Instant time = 0;
};

struct LanePeak {
  double at = 0;
  Instant time = 0;
  std::string direction;
  double speed_kt = 0;
};

struct FlowLane {
  std::vector<LaneRun> runs;
  std::vector<LaneSlack> slacks;
  std::vector<LanePeak> peaks;
};

// Compass bearings, in degrees, toward which the flood and the ebb set.
struct SetDirections {
  std::optional<double> floodDir;
  std::optional<double> ebbDir;
};

struct SetAndLee {
  double setToward = 0;  // degrees
  std::string workSide;  // compass word
  double workBearing = 0;
  std::string castFrom;  // compass word
  std::string line;
};

// Cosine interpolation of the signed velocity; nothing with fewer than two predictions or an
// instant outside the first and last.
std::optional<CurrentState> currentAt(const std::vector<CurrentPrediction>& predictions,
                                      Instant at);

// The first prediction strictly after `now`.
std::optional<NextCurrentEvent> nextCurrentEvent(const std::vector<CurrentPrediction>& predictions,
                                                 Instant now);
// "slack water in 45 min", "flood peaks in 1h 5m"; nothing without an event.
std::optional<std::string> currentEventText(const std::optional<NextCurrentEvent>& event);

// The stretch around the strongest flood ("incoming") or ebb ("outgoing") in [from, to] while the
// current keeps `threshold` of that peak, in 10-minute steps; nothing for "any".
std::optional<RunWindow> currentRunWindow(std::string_view preferredTide,
                                          const std::vector<CurrentPrediction>& predictions,
                                          const RunWindowOptions& options);

// Every flood or ebb run in [from, to], each trimmed to where it keeps 0.4 of its own peak.
std::vector<CurrentRun> findCurrentRuns(const std::vector<CurrentPrediction>& predictions,
                                        std::string_view direction, Instant from, Instant to);

// How hard the tide is moving, from the extremes around `at`, where no current station exists.
TideMovement tideMovement(const std::vector<TideExtreme>& extremes, Instant at);

// The runs, slacks and peaks of the predictions placed on the span [from, to].
FlowLane flowLane(const std::vector<CurrentPrediction>& predictions, Instant from, Instant to);
// 0.22 at slack water up to 0.8 from 2 knots, to two decimals.
double runOpacity(double peak_kt);

// The eight-point compass word and its short form for a bearing in degrees.
std::string_view compassWord(double degrees);
std::string_view compassShort(double degrees);

// Which side of a jetty, bar, oyster, bridge or dock to work while the flood or ebb sets;
// nothing for other structures or when the set of that run is unknown.
std::optional<SetAndLee> setAndLee(std::string_view run, const SetDirections& set,
                                   std::string_view spotType, std::string_view markKind);

void to_json(core::Json& out, const CurrentState& state);
void to_json(core::Json& out, const NextCurrentEvent& event);
void to_json(core::Json& out, const RunWindow& window);
void to_json(core::Json& out, const CurrentRun& run);
void to_json(core::Json& out, const TideMovement& movement);
void to_json(core::Json& out, const LaneRun& run);
void to_json(core::Json& out, const LaneSlack& slack);
void to_json(core::Json& out, const LanePeak& peak);
void to_json(core::Json& out, const FlowLane& lane);
void to_json(core::Json& out, const SetDirections& set);
void to_json(core::Json& out, const SetAndLee& advice);

}  // namespace tarrowind::model
