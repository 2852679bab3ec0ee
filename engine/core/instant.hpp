// Instants (milliseconds since 1970-01-01T00:00:00Z) and the ISO 8601 UTC texts they travel as.
// Pure calendar arithmetic on the proleptic Gregorian calendar; no time zones live here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarrowind::core {

// Milliseconds since 1970-01-01T00:00:00Z.
using Instant = std::int64_t;

inline constexpr Instant kMsPerSecond = 1000;
inline constexpr Instant kMsPerMinute = 60 * kMsPerSecond;
inline constexpr Instant kMsPerHour = 60 * kMsPerMinute;
inline constexpr Instant kMsPerDay = 24 * kMsPerHour;

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct CivilTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Midnight UTC of a calendar date.
Instant utcMidnight(const CivilDate& date);
// The UTC calendar date and clock reading of an instant.
CivilTime utcCivil(Instant at);
// 0 = Sunday .. 6 = Saturday.
int weekday(const CivilDate& date);
// The date `days` later (earlier when negative).
CivilDate addDays(const CivilDate& date, int days);

// "YYYY-MM-DDTHH:MM:SS.sssZ", the form every instant crosses modules and storage in.
std::string isoText(Instant at);
// "YYYY-MM-DDTHH:MM:SSZ", whole seconds (tide extremes).
std::string isoSecondsText(Instant at);

// Reads "YYYY-MM-DDTHH:MM[:SS[.fff]]" followed by "Z" or "+HH:MM"/"-HH:MM", or a bare
// "YYYY-MM-DD" (midnight UTC). Anything else, or an impossible date, gives nothing.
std::optional<Instant> parseIso(std::string_view text);

// "YYYY-MM-DD" of a date, and its reverse (nothing for malformed or impossible dates).
std::string dateKey(const CivilDate& date);
std::optional<CivilDate> parseDateKey(std::string_view text);

}  // namespace tarrowind::core
