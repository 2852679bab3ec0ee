// The water as measured near a place: the nearest level gauge against its predicted table, the
// nearest temperature gauge, and the satellite's sea-surface temperature, each only while fresh.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "conditions/json_client.hpp"
#include "conditions/snapshot_place.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/water_reads.hpp"

namespace tarrowind::conditions {

inline constexpr double kObservedGaugeMiles = 30;
inline constexpr core::Instant kSatelliteFreshMs = 72 * core::kMsPerHour;

struct ObservedLevel {
  std::string station;  // the gauge's name
  double distance_mi = 0;
  core::Instant at = 0;
  double observed_ft = 0;
  double predicted_ft = 0;
  model::GaugeRead read;
};

struct ObservedTemp {
  std::string station;
  double distance_mi = 0;
  core::Instant at = 0;
  double temp_f = 0;
};

struct ObservedSatellite {
  core::Instant at = 0;
  double temp_f = 0;
  int cell_km = 5;
};

struct ObservedWater {
  std::optional<ObservedLevel> level;
  std::optional<ObservedTemp> temp;
  std::optional<ObservedSatellite> satellite;
};

// The satellite sea-surface temperature near a point, nothing when it cannot be had; CoastWatch's
// nearest readable cell unless the caller brings its own.
using SatelliteSstRead = std::function<std::optional<ObservedSatellite>(double lat, double lon)>;

// The three readings, asked in parallel (the client must be safe to call from several threads);
// any failure, a gauge farther than 30 miles, or a reading older than its freshness (3 hours for
// the gauges, 72 for the satellite) leaves that reading out.
ObservedWater observedWater(const SourceAccess& access, const Centre& centre, core::Instant now,
                            const SatelliteSstRead& satellite = {});
// Only the nearest temperature gauge's reading, for reads that need nothing else.
std::optional<ObservedTemp> observedTemp(const SourceAccess& access, const Centre& centre,
                                         core::Instant now);
// Around the default centre, Sarasota.
ObservedWater observedWater(const SourceAccess& access, core::Instant now);

void to_json(core::Json& out, const ObservedLevel& level);
void to_json(core::Json& out, const ObservedTemp& temp);
void to_json(core::Json& out, const ObservedSatellite& satellite);
void to_json(core::Json& out, const ObservedWater& water);

}  // namespace tarrowind::conditions
