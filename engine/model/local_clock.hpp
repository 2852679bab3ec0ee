// The local clock of the Florida coast: Eastern or Central time by a single meridian (-85),
// United States daylight saving, local date and month keys, and clock texts such as "6:05 AM".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/instant.hpp"

namespace tarrowind::model {

using core::Instant;

// -6, -5 or -4.
int zoneOffsetHours(double lon, Instant at);
// "America/Chicago" west of -85, else "America/New_York".
std::string_view zoneName(double lon);
// "YYYY-MM-DD" of the local date.
std::string localDateKey(Instant at, double lon);
// "jan" .. "dec" of the local date.
std::string_view localMonthKey(Instant at, double lon);
// The instant the local day begins (offset taken at 12:00 UTC of that date); nothing for a
// malformed key.
std::optional<Instant> localMidnight(std::string_view date_key, double lon);

// "jan" .. "dec" for month 1..12.
std::string_view monthKey(int month);
// "6:05 AM": hour and two-digit minute in United States English style, in the local time in
// force at that longitude and instant.
std::string clockText(Instant at, double lon);

}  // namespace tarrowind::model
