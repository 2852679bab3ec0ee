// Satellite sea-surface temperature from NOAA CoastWatch ERDDAP (the 5 km daily blended analysis):
// one grid cell, and the nearest readable cell stepping out to sea from a coastal point.
#pragma once

#include <optional>
#include <string>

#include "conditions/json_client.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

inline constexpr std::string_view kBlendedSstDataset = "noaacwBLENDEDsstDNDaily";

struct SatelliteSst {
  std::string at;  // the grid row's time text
  double lat = 0;  // the grid cell's
  double lon = 0;
  double temp_f = 0;  // one decimal
  int cell_km = 5;
};

std::string satelliteSstUrl(const core::Settings& settings, double lat, double lon);

// Throws "CoastWatch SST: empty grid response" without a row, a time or a temperature column,
// and "CoastWatch SST: no value (land or cloud-masked cell)" for a missing or implausible
// temperature. A grid without its own (plausible) position columns keeps the asked point.
SatelliteSst parseSatelliteSst(const core::Json& answer, double lat, double lon);

SatelliteSst fetchSatelliteSst(const SourceAccess& access, double lat, double lon);

// The first readable cell at the centre's latitude, longitude shifted 0, -0.05, -0.1, +0.05 on
// the Gulf side (west of -81.2) or 0, +0.05, +0.1, -0.05 on the Atlantic side; nothing when
// every try fails.
std::optional<SatelliteSst> satelliteSstNear(const SourceAccess& access, double lat, double lon);

void to_json(core::Json& out, const SatelliteSst& sst);

}  // namespace tarrowind::conditions
