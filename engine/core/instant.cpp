// Calendar arithmetic for instants, built on the C++20 <chrono> civil calendar.
#include "core/instant.hpp"

#include <chrono>
#include <cstdio>

namespace tarrowind::core {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

std::optional<year_month_day> validDate(int y, int m, int d) {
  const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                           std::chrono::day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

// Reads exactly `width` decimal digits at `pos`, advancing it.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return value;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::optional<CivilDate> readDate(std::string_view text, std::size_t& pos) {
  const auto y = digits(text, pos, 4);
  if (!y || !expect(text, pos, '-')) return std::nullopt;
  const auto m = digits(text, pos, 2);
  if (!m || !expect(text, pos, '-')) return std::nullopt;
  const auto d = digits(text, pos, 2);
  if (!d || !validDate(*y, *m, *d)) return std::nullopt;
  return CivilDate{*y, *m, *d};
}

}  // namespace

Instant utcMidnight(const CivilDate& date) {
  const year_month_day ymd{std::chrono::year{date.year},
                           std::chrono::month{static_cast<unsigned>(date.month)},
                           std::chrono::day{static_cast<unsigned>(date.day)}};
  return static_cast<Instant>(sys_days{ymd}.time_since_epoch().count()) * kMsPerDay;
}

CivilTime utcCivil(Instant at) {
  // Floor division so instants before 1970 land on the right day.
  Instant day_index = at / kMsPerDay;
  Instant in_day = at % kMsPerDay;
  if (in_day < 0) {
    in_day += kMsPerDay;
    --day_index;
  }
  const year_month_day ymd{sys_days{days{day_index}}};
  CivilTime t;
  t.date = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
  t.hour = static_cast<int>(in_day / kMsPerHour);
  t.minute = static_cast<int>(in_day / kMsPerMinute % 60);
  t.second = static_cast<int>(in_day / kMsPerSecond % 60);
  t.millisecond = static_cast<int>(in_day % kMsPerSecond);
  return t;
}

int weekday(const CivilDate& date) {
  const year_month_day ymd{std::chrono::year{date.year},
                           std::chrono::month{static_cast<unsigned>(date.month)},
                           std::chrono::day{static_cast<unsigned>(date.day)}};
  return static_cast<int>(std::chrono::weekday{sys_days{ymd}}.c_encoding());
}

CivilDate addDays(const CivilDate& date, int days) {
  return utcCivil(utcMidnight(date) + days * kMsPerDay).date;
}

std::string isoText(Instant at) {
  const CivilTime t = utcCivil(at);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.date.year,
                t.date.month, t.date.day, t.hour, t.minute, t.second, t.millisecond);
  return buffer;
}

std::string isoSecondsText(Instant at) {
  const CivilTime t = utcCivil(at);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.date.year, t.date.month,
                t.date.day, t.hour, t.minute, t.second);
  return buffer;
}

std::optional<Instant> parseIso(std::string_view text) {
  std::size_t pos = 0;
  const auto date = readDate(text, pos);
  if (!date) return std::nullopt;
  if (pos == text.size()) return utcMidnight(*date);
  if (!expect(text, pos, 'T')) return std::nullopt;

  const auto hour = digits(text, pos, 2);
  if (!hour || *hour > 23 || !expect(text, pos, ':')) return std::nullopt;
  const auto minute = digits(text, pos, 2);
  if (!minute || *minute > 59) return std::nullopt;
  int second = 0;
  int millisecond = 0;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    const auto s = digits(text, pos, 2);
    if (!s || *s > 59) return std::nullopt;
    second = *s;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      // Any number of fraction digits; milliseconds keep the first three.
      std::size_t count = 0;
      int scale = 100;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (count < 3) millisecond += (text[pos] - '0') * scale, scale /= 10;
        ++pos, ++count;
      }
      if (count == 0) return std::nullopt;
    }
  }

  Instant offset_ms = 0;
  const bool utc = expect(text, pos, 'Z');
  if (!utc && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    const auto oh = digits(text, pos, 2);
    if (!oh || *oh > 23 || !expect(text, pos, ':')) return std::nullopt;
    const auto om = digits(text, pos, 2);
    if (!om || *om > 59) return std::nullopt;
    offset_ms = sign * (*oh * kMsPerHour + *om * kMsPerMinute);
  } else if (!utc) {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  return utcMidnight(*date) + *hour * kMsPerHour + *minute * kMsPerMinute + second * kMsPerSecond +
         millisecond - offset_ms;
}

std::string dateKey(const CivilDate& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

std::optional<CivilDate> parseDateKey(std::string_view text) {
  std::size_t pos = 0;
  auto date = readDate(text, pos);
  if (!date || pos != text.size()) return std::nullopt;
  return date;
}

}  // namespace tarrowind::core
