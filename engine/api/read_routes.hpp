// The /engine/read/ routes of the screen reads (Today, briefing, trip summary, catch stamp, AI
// facts, forecast, planner, freshwater, kayak, spot and find): each
// takes the town (`town`), the pinned instant and its own parameters, and answers the read's JSON
// through the process's live client. Every answer but the AI facts carries at its top `sample`
// (true when a built-in sample answered any of the read's requests) and `sampledParts` (the
// members that hold a sampled value).
#pragma once

#include "api/router.hpp"

namespace tarrowind::api {

core::Json readDashboard(const Request& request, core::Instant now);
// `spot` (default the default spot).
core::Json readBriefing(const Request& request, core::Instant now);
core::Json readTripSummary(const Request& request, core::Instant now);
// `logged` (ISO instant the fish was logged, default now): {"stamp": ...}, the member left out
// when no stamp can be made (samples standing in for a live moment).
core::Json readStamp(const Request& request, core::Instant now);
core::Json readAiFacts(const Request& request, core::Instant now);
// `date` (local YYYY-MM-DD, default today): the week of tides, the day asked and the current span.
core::Json readTides(const Request& request, core::Instant now);
// `limit` (default every town-area spot): ranked spots across species and the sea state.
core::Json readCompare(const Request& request, core::Instant now);
core::Json readForecast(const Request& request, core::Instant now);
// `days` (1 to 16, default 7).
core::Json readPlanner(const Request& request, core::Instant now);
// `species`: one of the freshwater species (required).
core::Json readFreshwater(const Request& request, core::Instant now);
// {"spots": the kayak list, ...}.
core::Json readPaddleSpots(const Request& request, core::Instant now);
// `id`: a curated spot (default the default spot; any other id reads the fallback spot).
core::Json readSpot(const Request& request, core::Instant now);
// `species` (default snook) and `mode` ("numbers" or "trophy", default "numbers").
core::Json readFind(const Request& request, core::Instant now);

}  // namespace tarrowind::api
