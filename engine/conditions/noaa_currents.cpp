// Current predictions from CO-OPS and the memory of each station's flood and ebb set.
#include "conditions/noaa_currents.hpp"

#include <algorithm>
#include <cctype>

#include "conditions/noaa_query.hpp"
#include "conditions/reading_bounds.hpp"

namespace tarrowind::conditions {
namespace {

std::optional<double> bearing(const core::Json& value) {
  return within(noaaNumber(value), kDegrees);
}

std::optional<std::string> eventType(const core::Json& value) {
  if (!value.is_string()) return std::nullopt;
  std::string type = value.get<std::string>();
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (type == "slack" || type == "ebb" || type == "flood") return type;
  return std::nullopt;
}

}  // namespace

void CurrentDirectionMemory::remember(const std::string& station_id,
                                      const model::SetDirections& directions) {
  std::lock_guard lock(mutex_);
  directions_[station_id] = directions;
}

std::optional<model::SetDirections> CurrentDirectionMemory::lookup(
    std::string_view station_id) const {
  std::lock_guard lock(mutex_);
  const auto it = directions_.find(station_id);
  if (it == directions_.end()) return std::nullopt;
  return it->second;
}

CurrentDirectionMemory& currentDirectionMemory() {
  static CurrentDirectionMemory memory;
  return memory;
}

CurrentEvents parseCurrentEvents(const core::Json& answer) {
  CurrentEvents result;
  const core::Json& rows = noaaMember(noaaMember(answer, "current_predictions"), "cp");
  if (!rows.is_array()) return result;
  for (const core::Json& row : rows) {
    if (result.directions) break;
    const model::SetDirections found{bearing(noaaMember(row, "meanFloodDir")),
                                     bearing(noaaMember(row, "meanEbbDir"))};
    if (found.floodDir || found.ebbDir) result.directions = found;
  }
  for (const core::Json& row : rows) {
    const auto at = parseNoaaTime(noaaMember(row, "Time"));
    const auto velocity = within(noaaNumber(noaaMember(row, "Velocity_Major")), kCurrentKt);
    const auto type = eventType(noaaMember(row, "Type"));
    if (at && velocity && type) result.events.push_back({*at, *type, *velocity});
  }
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const model::CurrentPrediction& a, const model::CurrentPrediction& b) {
                     return a.time < b.time;
                   });
  return result;
}

std::vector<model::CurrentPrediction> fetchCurrentEvents(const SourceAccess& access,
                                                         std::string_view station_id,
                                                         core::Instant now, int days_ahead,
                                                         CurrentDirectionMemory& memory) {
  const int days = std::clamp(days_ahead, kMinCurrentDays, kMaxCurrentDays);
  const core::CivilDate begin = core::utcCivil(now - core::kMsPerDay).date;
  const core::CivilDate end = core::utcCivil(now + days * core::kMsPerDay).date;
  const std::string url = noaaDataUrl(access.settings, {
                                                           {"product", "currents_predictions"},
                                                           {"application", "tarrowind"},
                                                           {"begin_date", noaaDateText(begin)},
                                                           {"end_date", noaaDateText(end)},
                                                           {"station", std::string(station_id)},
                                                           {"time_zone", "gmt"},
                                                           {"interval", "MAX_SLACK"},
                                                           {"units", "english"},
                                                           {"format", "json"},
                                                       });
  CurrentEvents parsed = parseCurrentEvents(access.client.getJson(url));
  if (parsed.directions) memory.remember(std::string(station_id), *parsed.directions);
  return std::move(parsed.events);
}

}  // namespace tarrowind::conditions
