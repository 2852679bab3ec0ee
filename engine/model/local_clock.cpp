// Zone offsets, daylight saving and local calendar keys.
#include "model/local_clock.hpp"

#include <array>
#include <cstdio>

namespace tarrowind::model {
namespace {

constexpr double kCentralMeridian = -85.0;

// Day of the month of the n-th Sunday (month 1..12).
int nthSunday(int year, int month, int n) {
  const int w = core::weekday({year, month, 1});
  return 1 + (7 - w) % 7 + (n - 1) * 7;
}

bool daylightSavingInForce(Instant at) {
  const int year = core::utcCivil(at).date.year;
  const Instant starts = core::utcMidnight({year, 3, nthSunday(year, 3, 2)}) + 7 * core::kMsPerHour;
  const Instant ends = core::utcMidnight({year, 11, nthSunday(year, 11, 1)}) + 6 * core::kMsPerHour;
  return at >= starts && at < ends;
}

core::CivilDate localDate(Instant at, double lon) {
  return core::utcCivil(at + zoneOffsetHours(lon, at) * core::kMsPerHour).date;
}

}  // namespace

int zoneOffsetHours(double lon, Instant at) {
  const int standard = lon < kCentralMeridian ? -6 : -5;
  return daylightSavingInForce(at) ? standard + 1 : standard;
}

std::string_view zoneName(double lon) {
  return lon < kCentralMeridian ? "America/Chicago" : "America/New_York";
}

std::string localDateKey(Instant at, double lon) { return core::dateKey(localDate(at, lon)); }

std::string_view localMonthKey(Instant at, double lon) {
  return monthKey(localDate(at, lon).month);
}

std::optional<Instant> localMidnight(std::string_view date_key, double lon) {
  const auto date = core::parseDateKey(date_key);
  if (!date) return std::nullopt;
  const Instant utc_midnight = core::utcMidnight(*date);
  const int offset = zoneOffsetHours(lon, utc_midnight + 12 * core::kMsPerHour);
  return utc_midnight - offset * core::kMsPerHour;
}

std::string_view monthKey(int month) {
  static constexpr std::array<std::string_view, 12> keys = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  return keys.at(static_cast<std::size_t>(month - 1));
}

std::string clockText(Instant at, double lon) {
  const core::CivilTime local = core::utcCivil(at + zoneOffsetHours(lon, at) * core::kMsPerHour);
  const int hour12 = local.hour % 12 == 0 ? 12 : local.hour % 12;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d %s", hour12, local.minute,
                local.hour < 12 ? "AM" : "PM");
  return buffer;
}

}  // namespace tarrowind::model
