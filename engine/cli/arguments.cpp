// Shared command-line arguments.
#include "cli/arguments.hpp"

#include <algorithm>
#include <chrono>

#include "cli/commands.hpp"
#include "core/accepted_range.hpp"

namespace tarrowind::cli {

core::Instant nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const catalogue::Town& townArgument(const std::string& slug) {
  const auto& towns = catalogue::allTowns();
  const auto town =
      std::find_if(towns.begin(), towns.end(), [&](const auto& t) { return t.slug == slug; });
  if (town == towns.end()) throw CommandError("unknown town \"" + slug + "\"");
  return *town;
}

core::Instant instantArgument(const std::string& iso) {
  if (iso.empty()) return nowMs();
  const auto at = core::parseIso(iso);
  if (!at || !core::inAcceptedRange(*at)) {
    throw CommandError("--at must be an ISO 8601 instant from " + core::acceptedRangeText() +
                       ", such as 2026-07-14T16:00:00Z");
  }
  return *at;
}

std::string dateArgument(const std::string& date, const model::Zone& zone) {
  if (date.empty()) return model::localDateKey(nowMs(), zone);
  const auto parsed = core::parseDateKey(date);
  if (!parsed || !core::inAcceptedRange(*parsed)) {
    throw CommandError("--date must be YYYY-MM-DD from " + core::acceptedRangeText() +
                       ", such as 2026-07-14");
  }
  return date;
}

}  // namespace tarrowind::cli
