// Small pieces every screen read shares: the source access of the context's live client, the
// centre as the catalogue's tide readers and rankings take it, the local day, and the cold-front
// stage of a pressure series. Internal to the reads; nothing here reaches the network itself.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/regulations.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "conditions/json_client.hpp"
#include "conditions/open_meteo.hpp"
#include "core/instant.hpp"
#include "intel/ranking_context.hpp"
#include "model/local_clock.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

using core::Instant;

inline conditions::SourceAccess sourceAccess(const ReadContext& ctx) {
  return {ctx.live, ctx.live.settings()};
}

inline catalogue::Place tidePlace(const conditions::Centre& centre) {
  return {centre.slug, centre.lat, centre.lon, std::nullopt};
}

inline catalogue::Centre rankingCentre(const conditions::Centre& centre) {
  return {centre.slug, centre.lat, centre.lon};
}

// The personal model's multiplier for the ranking's conditions; none without a model.
intel::PersonalMultiplier personalMultiplier(const ReadContext& ctx);

// The clock of the read's centre: its town's zone, else that of the point.
model::Zone centreZone(const conditions::Centre& centre);
// The instant the local day holding `at` begins on the zone's clock (true local midnight).
Instant localDayStart(Instant at, const model::Zone& zone);
// The same for a point that is in no town (the meridian rule).
Instant localDayStart(Instant at, double lon);

// "day-1-after" and the like when a reading of the series lies within six hours of `now`, else
// "no-front": an old series says nothing about today's front.
std::string coldFrontNow(const std::vector<conditions::PressureReading>& series, Instant now);

// Runs `work` on its own thread; the read waits on the future it returns.
template <typename Work>
auto startPart(Work work) {
  return std::async(std::launch::async, std::move(work));
}

// The part's result, or nothing when it failed: for the parts that become nothing on failure.
template <typename T>
std::optional<T> valueOrNothing(std::future<T>& part) {
  try {
    return part.get();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
template <typename T>
std::optional<T> valueOrNothing(std::future<std::optional<T>>& part) {
  try {
    return part.get();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tarrowind::reads
