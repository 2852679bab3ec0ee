// Zone offsets from ICU's copy of the time-zone database, and the local calendar built on them.
#include "model/local_clock.hpp"

#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tarrowind::model {

struct ZoneRules {
  std::string name;
  std::unique_ptr<const icu::TimeZone> zone;
};

namespace {

constexpr double kCentralMeridian = -85.0;

// One set of rules per zone name, kept for the life of the program. ICU's const time-zone
// queries are safe to share between threads.
const ZoneRules* rulesFor(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<ZoneRules>, std::less<>> loaded;
  std::lock_guard lock(mutex);
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second.get();
  const auto id = icu::UnicodeString::fromUTF8(
      icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
  if (*zone == icu::TimeZone::getUnknown()) {
    throw std::invalid_argument("unknown time zone \"" + std::string(name) + "\"");
  }
  auto rules = std::make_unique<ZoneRules>(ZoneRules{std::string(name), std::move(zone)});
  return loaded.emplace(std::string(name), std::move(rules)).first->second.get();
}

}  // namespace

Zone::Zone() : Zone("America/New_York") {}

Zone::Zone(std::string_view iana_name) : rules_(rulesFor(iana_name)) {}

Zone Zone::atLongitude(double lon) {
  static const Zone central("America/Chicago");
  static const Zone eastern("America/New_York");
  return lon < kCentralMeridian ? central : eastern;
}

std::string_view Zone::name() const { return rules_->name; }

Instant Zone::offsetMs(Instant at) const {
  int32_t raw = 0;
  int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  rules_->zone->getOffset(static_cast<UDate>(at), false, raw, dst, status);
  if (U_FAILURE(status)) return rules_->zone->getRawOffset();
  return static_cast<Instant>(raw) + dst;
}

int zoneOffsetHours(const Zone& zone, Instant at) {
  return static_cast<int>(zone.offsetMs(at) / core::kMsPerHour);
}

core::CivilDate localDate(Instant at, const Zone& zone) {
  return core::utcCivil(at + zone.offsetMs(at)).date;
}

std::string localDateKey(Instant at, const Zone& zone) {
  return core::dateKey(localDate(at, zone));
}

std::string_view localMonthKey(Instant at, const Zone& zone) {
  return monthKey(localDate(at, zone).month);
}

Instant localDayStart(const core::CivilDate& date, const Zone& zone) {
  // Midnight on the wall clock is U - offset, with the offset in force at that very instant.
  // Clock changes happen in the small hours, so the offset of the evening before settles it;
  // should midnight itself fall in a skipped hour, the day starts when the clock resumes.
  const Instant utc_midnight = core::utcMidnight(date);
  const Instant start = utc_midnight - zone.offsetMs(utc_midnight - 12 * core::kMsPerHour);
  const Instant settled = utc_midnight - zone.offsetMs(start);
  return std::max(start, settled);
}

std::optional<Instant> localMidnight(std::string_view date_key, const Zone& zone) {
  const auto date = core::parseDateKey(date_key);
  if (!date) return std::nullopt;
  return localDayStart(*date, zone);
}

std::string clockText(Instant at, const Zone& zone) {
  const core::CivilTime local = core::utcCivil(at + zone.offsetMs(at));
  const int hour12 = local.hour % 12 == 0 ? 12 : local.hour % 12;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d %s", hour12, local.minute,
                local.hour < 12 ? "AM" : "PM");
  return buffer;
}

int zoneOffsetHours(double lon, Instant at) { return zoneOffsetHours(Zone::atLongitude(lon), at); }

std::string_view zoneName(double lon) { return Zone::atLongitude(lon).name(); }

std::string localDateKey(Instant at, double lon) {
  return localDateKey(at, Zone::atLongitude(lon));
}

std::string_view localMonthKey(Instant at, double lon) {
  return localMonthKey(at, Zone::atLongitude(lon));
}

std::optional<Instant> localMidnight(std::string_view date_key, double lon) {
  return localMidnight(date_key, Zone::atLongitude(lon));
}

std::string clockText(Instant at, double lon) { return clockText(at, Zone::atLongitude(lon)); }

std::string_view monthKey(int month) {
  static constexpr std::array<std::string_view, 12> keys = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  return keys.at(static_cast<std::size_t>(month - 1));
}

}  // namespace tarrowind::model
