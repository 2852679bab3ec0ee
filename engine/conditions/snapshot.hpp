// Assembles the conditions snapshot from the live sources and the built-in tide tables: eight
// requests at once, each optional, with a fixed fallback for every field. Also the town and spot
// snapshots the screens read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "conditions/live_client.hpp"
#include "conditions/snapshot_place.hpp"
#include "conditions/snapshot_types.hpp"
#include "model/water_types.hpp"

namespace tarrowind::conditions {

struct AssemblyOptions {
  Instant now = 0;
  // Storm cells through the service's route (a browser page cannot read the radar table itself);
  // the desktop program and the command line read the table directly. Without a service base
  // address there is no route and the table is always read directly.
  bool stormCellsViaRoute = false;
  std::vector<model::TideExtreme> tideExtrema;  // used instead of the live extremes when not empty
  std::optional<double> tideRangeFt;            // the day's range, used as it is
};

// Never fails because a source failed or answered badly: an optional field that breaks its bound
// is left out. Throws core::schema::SchemaError only when a required field does (an engine fault).
ConditionsSnapshot assembleSnapshot(const SourceAccess& access, const SnapshotPlace& place,
                                    const AssemblyOptions& options);

// The two snapshots the screens read go through the live client and say, in `sample`, whether a
// built-in sample stood in for any answer.

// A town's snapshot, built-in tides first and the marine model's sea temperature first.
ConditionsSnapshot townSnapshot(LiveClient& live, const Centre& centre, Instant at,
                                bool stormCellsViaRoute = false);

// A curated spot's snapshot on the live predictions of its station.
ConditionsSnapshot spotSnapshot(LiveClient& live, std::string_view spot_id, Instant at,
                                bool stormCellsViaRoute = false);

}  // namespace tarrowind::conditions
