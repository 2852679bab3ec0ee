// The shared pieces of the screen reads: the local day, the cold-front stage of a series and the
// angler's personal multiplier.
#include "reads/read_support.hpp"

#include <algorithm>
#include <cstdlib>

#include "catalogue/towns.hpp"
#include "model/barometer.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::reads {

namespace {
constexpr Instant kFrontReadingFreshMs = 6 * core::kMsPerHour;
}  // namespace

intel::PersonalMultiplier personalMultiplier(const ReadContext& ctx) {
  if (!ctx.personal) return {};
  return [model = ctx.personal](const intel::PersonalConditions& now) {
    const records::CatchConditions stamp{.tide_phase = now.tide_phase,
                                         .baro_trend = now.baro_trend,
                                         .moon_phase = now.moon_phase,
                                         .wind_dir = now.wind_dir};
    return records::personalMultiplier(model, stamp);
  };
}

model::Zone centreZone(const conditions::Centre& centre) {
  return catalogue::zoneAt(centre.lat, centre.lon);
}

Instant localDayStart(Instant at, const model::Zone& zone) {
  return model::localDayStart(model::localDate(at, zone), zone);
}

Instant localDayStart(Instant at, double lon) {
  return localDayStart(at, model::Zone::atLongitude(lon));
}

std::string coldFrontNow(const std::vector<conditions::PressureReading>& series, Instant now) {
  std::vector<model::PressureReading> readings;
  bool fresh = false;
  for (const auto& reading : series) {
    const auto ts = core::parseIso(reading.ts);
    if (!ts) continue;
    readings.push_back({*ts, reading.pressure_mb});
    if (std::llabs(*ts - now) <= kFrontReadingFreshMs) fresh = true;
  }
  return fresh ? model::coldFrontStage(readings, now) : "no-front";
}

void SampledParts::mark(std::string_view part) {
  std::lock_guard lock(mutex_);
  parts_.emplace(part);
}

void SampledParts::markIf(bool sampled, std::initializer_list<std::string_view> parts) {
  if (!sampled) return;
  for (const std::string_view part : parts) mark(part);
}

bool SampledParts::any(std::initializer_list<std::string_view> parts) const {
  std::lock_guard lock(mutex_);
  return std::any_of(parts.begin(), parts.end(),
                     [this](std::string_view part) { return parts_.contains(part); });
}

std::vector<std::string> SampledParts::names() const {
  std::lock_guard lock(mutex_);
  return {parts_.begin(), parts_.end()};
}

void addSampleMarks(core::Json& out, const std::vector<std::string>& sampledParts) {
  out["sample"] = !sampledParts.empty();
  out["sampledParts"] = sampledParts;
}

bool sampledField(const conditions::ConditionsSnapshot& snapshot, std::string_view field) {
  return std::find(snapshot.sampled_fields.begin(), snapshot.sampled_fields.end(), field) !=
         snapshot.sampled_fields.end();
}

bool scoringFieldsSampled(const conditions::ConditionsSnapshot& snapshot) {
  // Storm status and salinity are shown, never scored.
  return std::any_of(
      snapshot.sampled_fields.begin(), snapshot.sampled_fields.end(),
      [](const std::string& field) { return field != "storm_status" && field != "salinity_ppt"; });
}

}  // namespace tarrowind::reads
