// NEXRAD storm cells (the attribute table the Iowa Environmental Mesonet republishes): reading the
// cells and projecting each strong cell's track against the user's position.
#pragma once

#include <string>
#include <vector>

#include "conditions/json_client.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

inline constexpr std::string_view kNexradRoute = "/api/nexrad";
// Cells farther than this from the user never count as a threat.
inline constexpr double kStormReachMiles = 60;

struct StormCell {
  double lat = 0;
  double lon = 0;
  double from_deg = 0;  // the direction the cell moves from
  double speed_kt = 0;
  double max_dbz = 0;
  bool rotation = false;  // a TVS or mesocyclone signature
  std::string valid;      // the table's time text
};

// The service's storm-cell route near the point when a service base is set; otherwise the whole
// current table.
std::string stormCellsUrl(const core::Settings& settings, double lat, double lon);

// The well-formed features of an attribute table; anything else, a position, motion or
// reflectivity outside its plausible range (reading_bounds.hpp) among it, is skipped.
std::vector<StormCell> parseCells(const core::Json& document);

// The cells that will reach the user within 90 minutes or are already within 6 miles, by ETA and
// then distance. Stale (over 30 minutes), future-stamped (over an hour ahead), weak (under 50 dBZ
// without rotation), distant (over 60 miles), slow, receding and wide-passing cells are left out.
std::vector<CellThreat> cellThreats(double lat, double lon, const std::vector<StormCell>& cells,
                                    core::Instant now);

std::vector<CellThreat> fetchStormCells(const SourceAccess& access, double lat, double lon,
                                        core::Instant now);

// Initial great-circle bearing from the first point to the second, degrees in [0, 360).
double initialBearingDeg(double lat1, double lon1, double lat2, double lon2);

void to_json(core::Json& out, const StormCell& cell);

}  // namespace tarrowind::conditions
