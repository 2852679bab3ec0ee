// Small pieces every screen read shares: the source access of the context's live client, the
// centre as the catalogue's tide readers and rankings take it, the local day, the cold-front
// stage of a pressure series, the read's parts on the task pool and the record of which parts a
// built-in sample stood in for. Internal to the reads; nothing here reaches the network itself.
#pragma once

#include <initializer_list>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/regulations.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "conditions/json_client.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/sample_watch.hpp"
#include "conditions/snapshot_types.hpp"
#include "conditions/task_pool.hpp"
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

// Runs `work` on the task pool; the read waits on the task it returns.
template <typename Work>
auto startPart(Work work) {
  return conditions::runTask(std::move(work));
}

// The part's result, or nothing when it failed: for the parts that become nothing on failure.
template <typename T>
std::optional<T> valueOrNothing(conditions::Task<T>& part) {
  try {
    return part.get();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
template <typename T>
std::optional<T> valueOrNothing(conditions::Task<std::optional<T>>& part) {
  try {
    return part.get();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The members of a read whose values a built-in sample stood in for, by their JSON names.
class SampledParts {
 public:
  void mark(std::string_view part);
  void markIf(bool sampled, std::initializer_list<std::string_view> parts);
  bool any(std::initializer_list<std::string_view> parts) const;
  std::vector<std::string> names() const;  // sorted

 private:
  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> parts_;
};

// Runs `work` under a watch of its own and marks `part` when a sample answered any of its
// requests; `parts` must outlive the task.
template <typename Work>
auto watchedPart(SampledParts& parts, std::string part, Work work) {
  return [&parts, part = std::move(part), work = std::move(work)]() mutable {
    conditions::SampleWatch watch;
    auto result = work();
    if (watch.sampled()) parts.mark(part);
    return result;
  };
}
template <typename Work>
auto startWatchedPart(SampledParts& parts, std::string part, Work work) {
  return startPart(watchedPart(parts, std::move(part), std::move(work)));
}

// `sample` and `sampledParts` on a read's top-level object: the pages show the offline note when
// `sample` is true.
void addSampleMarks(core::Json& out, const std::vector<std::string>& sampledParts);

// True when a built-in sample gave the snapshot's `field` (its JSON name).
bool sampledField(const conditions::ConditionsSnapshot& snapshot, std::string_view field);

// The snapshot fields the scores and rankings read; a sample in any of them reaches every part
// computed from the snapshot.
bool scoringFieldsSampled(const conditions::ConditionsSnapshot& snapshot);

}  // namespace tarrowind::reads
