// Moon events of a local day by a 48-hour altitude scan, with a phase-based fallback when the
// place is not known.
#include "model/solunar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/geo.hpp"
#include "model/day_memo.hpp"
#include "model/moon.hpp"
#include "model/sun.hpp"

namespace tarrowind::model {
namespace {

constexpr Instant kScanStepMs = 4 * core::kMsPerMinute;
constexpr double kRiseSetAltitude = 0.125;
constexpr Instant kMajorHalfWidth = core::kMsPerHour;
constexpr Instant kMinorHalfWidth = 30 * core::kMsPerMinute;
constexpr Instant kRiseSetFromTransit = 6 * core::kMsPerHour;

struct MoonEvents {
  Instant transit;
  Instant underfoot;
  Instant rise;
  Instant set;
};

Instant floorMs(double ms) { return static_cast<Instant>(std::floor(ms)); }

// Rounds to the nearest integer, halves upward.
int roundHalfUp(double x) { return static_cast<int>(std::floor(x + 0.5)); }

Instant localDayStart(Instant date, int tz_offset_hours) {
  const Instant offset_ms = tz_offset_hours * core::kMsPerHour;
  return core::utcMidnight(core::utcCivil(date + offset_ms).date) - offset_ms;
}

// The sample of a real culmination (a turning point of the altitude, highest when `upper`) in
// the day, else the one nearest the day. A day the moon does not cross the meridian has no turning
// point inside it, and its highest sample is only the day's edge.
std::size_t culmination(const std::vector<double>& altitudes, std::size_t first_in_day,
                        std::size_t last_in_day, bool upper) {
  const auto turns = [&](std::size_t i) {
    const double before = altitudes[i - 1], here = altitudes[i], after = altitudes[i + 1];
    return upper ? here > before && here >= after : here < before && here <= after;
  };
  std::size_t best = first_in_day;
  std::size_t best_distance = std::numeric_limits<std::size_t>::max();
  for (std::size_t i = 1; i + 1 < altitudes.size(); ++i) {
    if (!turns(i)) continue;
    const std::size_t distance =
        i < first_in_day ? first_in_day - i : (i > last_in_day ? i - last_in_day : 0);
    if (distance < best_distance) best = i, best_distance = distance;
    if (distance == 0) break;
  }
  return best;
}

MoonEvents searchEvents(Instant day_start, double lat, double lon) {
  const Instant day_end = day_start + core::kMsPerDay;
  const auto altitude = [&](Instant t) { return moonAltitude(t, lat, lon); };

  std::vector<Instant> rises;
  std::vector<Instant> sets;
  std::vector<double> altitudes;

  const Instant scan_start = day_start - core::kMsPerDay / 2;
  const Instant scan_end = day_end + core::kMsPerDay / 2;
  double previous = 0;
  for (Instant t = scan_start; t <= scan_end; t += kScanStepMs) {
    const double a = altitude(t);
    altitudes.push_back(a);
    if (t > scan_start) {
      const auto crossing = [&] {
        return floorMs(static_cast<double>(t - kScanStepMs) +
                       (kRiseSetAltitude - previous) / (a - previous) * kScanStepMs);
      };
      if (previous < kRiseSetAltitude && a >= kRiseSetAltitude) rises.push_back(crossing());
      if (previous >= kRiseSetAltitude && a < kRiseSetAltitude) sets.push_back(crossing());
    }
    previous = a;
  }
  const auto sampleTime = [&](std::size_t i) {
    return scan_start + static_cast<Instant>(i) * kScanStepMs;
  };
  const auto first_in_day = static_cast<std::size_t>((day_start - scan_start) / kScanStepMs);
  const auto last_in_day = static_cast<std::size_t>((day_end - scan_start) / kScanStepMs);
  const std::size_t highest = culmination(altitudes, first_in_day, last_in_day, true);
  Instant transit = sampleTime(highest);
  const Instant underfoot = sampleTime(culmination(altitudes, first_in_day, last_in_day, false));

  // Parabolic refinement of the transit between its neighbouring samples.
  if (highest > 0 && highest + 1 < altitudes.size()) {
    const double before = altitudes[highest - 1];
    const double at = altitudes[highest];
    const double after = altitudes[highest + 1];
    const double q = before - 2 * at + after;
    if (q != 0) {
      const double shift = std::clamp(0.5 * (before - after) / q, -1.0, 1.0);
      transit = floorMs(static_cast<double>(transit) + kScanStepMs * shift);
    }
  }

  const auto inDay = [&](Instant t) { return t >= day_start && t < day_end; };
  Instant rise = transit - kRiseSetFromTransit;
  if (auto it = std::find_if(rises.begin(), rises.end(), inDay); it != rises.end()) {
    rise = *it;
  } else if (auto last = std::find_if(rises.rbegin(), rises.rend(),
                                      [&](Instant r) { return r <= transit; });
             last != rises.rend()) {
    rise = *last;
  } else if (!rises.empty()) {
    rise = rises.front();
  }

  Instant set = transit + kRiseSetFromTransit;
  if (auto it = std::find_if(sets.begin(), sets.end(), inDay); it != sets.end()) {
    set = *it;
  } else if (auto next =
                 std::find_if(sets.begin(), sets.end(), [&](Instant s) { return s >= transit; });
             next != sets.end()) {
    set = *next;
  } else if (!sets.empty()) {
    set = sets.back();
  }
  return {transit, underfoot, rise, set};
}

// Without a full position: the transit follows the phase (and the longitude when known).
MoonEvents phaseEvents(const SolunarOptions& options, double elongation, Instant day_start) {
  const double phase_fraction = elongation / 360.0;
  double transit_hour = 12 + 24 * phase_fraction;
  if (options.lon) {
    transit_hour = 12 - solarTerms(options.date).eqTime / 60 - *options.lon / 15 +
                   options.tzOffsetHours + 24 * phase_fraction;
  }
  const auto atLocalHour = [&](double hour) {
    const double reduced = std::fmod(std::fmod(hour, 24.0) + 24.0, 24.0);
    return floorMs(static_cast<double>(day_start) + reduced * core::kMsPerHour);
  };
  return {atLocalHour(transit_hour), atLocalHour(transit_hour + 12), atLocalHour(transit_hour - 6),
          atLocalHour(transit_hour + 6)};
}

Period around(Instant centre, Instant half_width) {
  return {centre - half_width, centre + half_width};
}

bool contains(const Period& period, Instant at) { return at >= period.start && at <= period.end; }

MoonEvents rememberedEvents(Instant day_start, double lat, double lon) {
  static DayMemo<MoonEvents> memo;
  return memo.get(day_start, lat, lon, [&] { return searchEvents(day_start, lat, lon); });
}

}  // namespace

SolunarDay solunarDay(const SolunarOptions& options) {
  const double elongation = moonElongation(options.date);
  const double illumination = (1 - std::cos(elongation * core::kPi / 180)) / 2 * 100;
  const Instant day_start = localDayStart(options.date, options.tzOffsetHours);
  const MoonEvents events = options.lat && options.lon
                                ? rememberedEvents(day_start, *options.lat, *options.lon)
                                : phaseEvents(options, elongation, day_start);

  SolunarDay day;
  day.moon_phase = std::string(moonPhaseName(elongation));
  day.illumination_pct = illumination;
  day.rating = solunarRating(illumination);
  day.moonrise = events.rise;
  day.moonset = events.set;
  day.moon_transit = events.transit;
  day.moon_underfoot = events.underfoot;
  day.major_periods = {around(events.transit, kMajorHalfWidth),
                       around(events.underfoot, kMajorHalfWidth)};
  day.minor_periods = {around(events.rise, kMinorHalfWidth), around(events.set, kMinorHalfWidth)};
  return day;
}

int solunarRating(double illumination_pct) {
  return std::clamp(roundHalfUp(1 + 4 * std::abs(2 * illumination_pct / 100 - 1)), 1, 5);
}

std::string_view solunarWindowAt(const SolunarDay& solunar, Instant at) {
  if (auto window = solunarWindowNow(solunar, at)) return window->kind;
  return "none";
}

std::optional<SolunarWindow> solunarWindowNow(const SolunarDay& solunar, Instant at) {
  for (const Period& p : solunar.major_periods) {
    if (contains(p, at)) return SolunarWindow{"major", p.end};
  }
  for (const Period& p : solunar.minor_periods) {
    if (contains(p, at)) return SolunarWindow{"minor", p.end};
  }
  return std::nullopt;
}

void to_json(core::Json& out, const Period& period) {
  out = {{"start", core::isoText(period.start)}, {"end", core::isoText(period.end)}};
}

void to_json(core::Json& out, const SolunarDay& day) {
  out = {{"moon_phase", day.moon_phase},
         {"illumination_pct", day.illumination_pct},
         {"rating", day.rating},
         {"moonrise", core::isoText(day.moonrise)},
         {"moonset", core::isoText(day.moonset)},
         {"moon_transit", core::isoText(day.moon_transit)},
         {"moon_underfoot", core::isoText(day.moon_underfoot)},
         {"major_periods", day.major_periods},
         {"minor_periods", day.minor_periods}};
}

}  // namespace tarrowind::model
