// The water's current at a town and at the zones around it: the nearest current station's events
// (live first, the built-in table behind them), the state and next event at an instant, and the
// best run of each gamefish's favoured current today.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/spots.hpp"
#include "core/json.hpp"
#include "intel/ranking_context.hpp"
#include "model/currents.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

// A current station's events are only used this close to the centre.
inline constexpr double kCurrentStationMiles = 8;

struct CurrentStation {
  std::string id;
  std::string name;
  double distance_mi = 0;
};

// Empty (no station, no events, no state, no next event) without a station within eight miles
// or with fewer than two events.
struct CurrentReading {
  std::optional<CurrentStation> station;
  std::vector<model::CurrentPrediction> extrema;
  std::optional<model::CurrentState> state;
  std::optional<model::NextCurrentEvent> next;
};

struct CurrentSpan {
  std::optional<CurrentStation> station;
  std::vector<model::CurrentPrediction> extrema;
};

// One day of events around `at` (the context's now when not given), with the state and next event
// at `at`.
CurrentReading currentNow(const ReadContext& ctx, std::optional<core::Instant> at = std::nullopt);
// `days` of events from a day before `at`.
CurrentSpan currentSpan(const ReadContext& ctx, std::optional<core::Instant> at = std::nullopt,
                        int days = 7);

struct ZoneCurrents {
  intel::ZoneMap<intel::ZoneCurrent> currents;                   // zone id -> state
  intel::ZoneMap<std::vector<model::CurrentPrediction>> events;  // zone id -> its station's events
};
// The zones that have a spot current station with at least two events over the day; each
// distinct station is asked once.
ZoneCurrents zoneCurrents(const ReadContext& ctx,
                          std::span<const catalogue::SpotRecord* const> zones, core::Instant at);

// Species ref -> the strongest run of its favoured current among those still to come in the day
// after `at` (never one already over); empty without two current events. Species that favour no
// direction have no entry.
using SpeciesWindows = std::map<std::string, model::RunWindow, std::less<>>;
SpeciesWindows speciesWindowsToday(const ReadContext& ctx,
                                   std::optional<core::Instant> at = std::nullopt);
// The same from a current reading already made.
SpeciesWindows speciesWindowsFrom(const CurrentReading& reading, core::Instant at);

void to_json(core::Json& out, const CurrentStation& station);
void to_json(core::Json& out, const CurrentReading& reading);
void to_json(core::Json& out, const CurrentSpan& span);
// { ref: { "start", "end", "direction" } }.
core::Json speciesWindowsJson(const SpeciesWindows& windows);

}  // namespace tarrowind::reads
