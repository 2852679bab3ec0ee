// The local clock of the Florida coast: a place's IANA zone, with offsets and clock changes from
// the time-zone database; local date and month keys, true local midnights (23- and 25-hour days
// on the clock-change days) and clock texts such as "6:05 AM". A town carries its own zone; the
// single meridian at -85 (Central to the west) serves only a point that is in no town.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/instant.hpp"

namespace tarrowind::model {

using core::Instant;

struct ZoneRules;

// A time zone by IANA name. Cheap to copy; the rules behind it are loaded once per name and
// shared by every thread.
class Zone {
 public:
  // Eastern time, the clock where no place is known.
  Zone();
  // "America/New_York", "America/Chicago", ...; a name the time-zone database does not know
  // throws std::invalid_argument.
  explicit Zone(std::string_view iana_name);
  // The meridian rule: "America/Chicago" west of -85, else "America/New_York".
  static Zone atLongitude(double lon);

  std::string_view name() const;
  // Milliseconds added to UTC to get the wall clock at that instant.
  Instant offsetMs(Instant at) const;

  friend bool operator==(const Zone& a, const Zone& b) { return a.rules_ == b.rules_; }

 private:
  const ZoneRules* rules_;
};

// Whole hours added to UTC: -6, -5 or -4 in Florida.
int zoneOffsetHours(const Zone& zone, Instant at);
// "YYYY-MM-DD" and "jan" .. "dec" of the local date.
std::string localDateKey(Instant at, const Zone& zone);
std::string_view localMonthKey(Instant at, const Zone& zone);
core::CivilDate localDate(Instant at, const Zone& zone);
// The instant the local date begins on the wall clock; the next date's start ends it.
Instant localDayStart(const core::CivilDate& date, const Zone& zone);
// The same from a date key; nothing for a malformed key.
std::optional<Instant> localMidnight(std::string_view date_key, const Zone& zone);
// "6:05 AM": hour and two-digit minute, United States English style, on the zone's wall clock.
std::string clockText(Instant at, const Zone& zone);

// The same reads for a point that is in no town, by the meridian rule.
int zoneOffsetHours(double lon, Instant at);
std::string_view zoneName(double lon);
std::string localDateKey(Instant at, double lon);
std::string_view localMonthKey(Instant at, double lon);
std::optional<Instant> localMidnight(std::string_view date_key, double lon);
std::string clockText(Instant at, double lon);

// "jan" .. "dec" for month 1..12.
std::string_view monthKey(int month);

}  // namespace tarrowind::model
