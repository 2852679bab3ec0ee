// NOAA's predicted highs and lows of a tide station: the request, the validated record, and the
// day's range of every curated spot's station for the spot rankings.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/json_client.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/water_types.hpp"

namespace tarrowind::conditions {

struct TideExtremes {
  std::string station_id;
  std::vector<model::TideExtreme> extrema;  // at least one, in the answer's order
};

// The `predictions` rows of a high/low answer as a validated record. A missing list counts as
// empty; an empty list or any bad row (a height outside the plausible range among them) throws
// core::schema::SchemaError.
TideExtremes parseTideExtremes(const core::Json& answer, std::string_view station_id);

// Highs and lows of the UTC dates from `begin` to `end`, both included.
TideExtremes fetchTideExtremes(const SourceAccess& access, std::string_view station_id,
                               const core::CivilDate& begin, const core::CivilDate& end);

// The tide range of today's (UTC) extremes at each distinct tide station of the curated spots,
// asked in parallel (the client must be safe to call from several threads); stations whose
// request fails are left out.
std::map<std::string, double> spotStationRanges(const SourceAccess& access, core::Instant now);

void to_json(core::Json& out, const TideExtremes& extremes);

}  // namespace tarrowind::conditions
