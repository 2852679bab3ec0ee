// Small synthetic trips and catches for the record tests: a trip is a start day, a length and a
// start stamp; a catch names its trip and may carry its own stamp and length.
#pragma once

#include <optional>
#include <string>

#include "core/instant.hpp"
#include "records/catch_records.hpp"

namespace tarrowind::records::testing {

// 2026-06-01T12:00:00Z, the first day of the synthetic season.
inline constexpr core::Instant kSeasonStart = 1780315200000;

inline TripRecord makeTrip(const std::string& id, int day, double hours,
                           CatchConditions stamp = {}) {
  const core::Instant start = kSeasonStart + day * core::kMsPerDay;
  TripRecord trip;
  trip.id = id;
  const core::Instant end = start + static_cast<core::Instant>(hours * core::kMsPerHour);
  trip.started_at = core::isoText(start);
  trip.ended_at = core::isoText(end);
  trip.started_at_ms = start;
  trip.ended_at_ms = end;
  trip.conditions = stamp;
  return trip;
}

inline CatchConditions tide(const std::string& phase) {
  CatchConditions stamp;
  stamp.tide_phase = phase;
  return stamp;
}

inline CatchRecord makeCatch(const std::string& id, const std::string& species,
                             core::Instant logged_at, std::optional<double> size_in = {},
                             std::optional<std::string> trip_id = {}) {
  CatchRecord fish;
  fish.id = id;
  fish.species = species;
  fish.size_in = size_in;
  fish.logged_at = core::isoText(logged_at);
  fish.logged_at_ms = logged_at;
  fish.trip_id = trip_id;
  return fish;
}

// A catch an hour into its trip's day.
inline CatchRecord catchOnTrip(const std::string& id, const TripRecord& trip,
                               const std::string& species = "snook",
                               std::optional<double> size_in = {}) {
  return makeCatch(id, species, *core::parseIso(trip.started_at) + core::kMsPerHour, size_in,
                   trip.id);
}

}  // namespace tarrowind::records::testing
