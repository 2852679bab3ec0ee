// Tide extremes: turning points of a harmonic series, or a reference's shifted by offsets.
#include "model/tide_prediction.hpp"

#include <algorithm>
#include <cmath>

namespace tarrowind::model {
namespace {

// Two turning points of one kind in a row (a day seam, a grid-step pair seen on one side only)
// keep the more extreme, so highs and lows always alternate.
std::vector<TideExtreme> alternating(const std::vector<TideExtreme>& sorted) {
  std::vector<TideExtreme> result;
  for (const TideExtreme& extreme : sorted) {
    if (!result.empty() && result.back().type == extreme.type) {
      const bool higher = extreme.height_ft > result.back().height_ft;
      if ((extreme.type == "H") == higher) result.back() = extreme;
      continue;
    }
    result.push_back(extreme);
  }
  return result;
}

// A high and the low beside it that differ by less than the tables' hundredth of a foot are a
// ripple on a flat stand, not a tide: the pair is dropped together (which keeps highs and lows
// alternating), smallest difference first.
constexpr double kSmallestTideFt = 0.01;
// The search looks this far past the window so that a pair cut by the window's edge is judged
// whole. On the flat stands of weak diurnal stations a pair can lie hours apart, and a window
// that saw only one of them would keep an extreme a longer window drops: half a day of context
// makes the answer the same whatever window asks.
constexpr Instant kRipplePadMs = 12 * core::kMsPerHour;

void dropRipples(std::vector<TideExtreme>& extremes) {
  while (extremes.size() >= 2) {
    std::size_t smallest = 0;
    double smallest_ft = kSmallestTideFt;
    for (std::size_t i = 0; i + 1 < extremes.size(); ++i) {
      const double difference = std::abs(extremes[i + 1].height_ft - extremes[i].height_ft);
      if (difference < smallest_ft) smallest_ft = difference, smallest = i + 1;
    }
    if (smallest == 0) return;
    extremes.erase(extremes.begin() + static_cast<std::ptrdiff_t>(smallest) - 1,
                   extremes.begin() + static_cast<std::ptrdiff_t>(smallest) + 1);
  }
}

Instant minutesToMs(double minutes) {
  return static_cast<Instant>(std::llround(minutes * core::kMsPerMinute));
}

}  // namespace

void forEachDaySeries(const HarmonicStation& station, Instant from, Instant to,
                      const std::function<void(const HarmonicSeries&, Instant, Instant)>& each) {
  Instant start = from;
  while (start < to) {
    const Instant day_start = core::utcMidnight(core::utcCivil(start).date);
    const Instant end = std::min(to, day_start + core::kMsPerDay);
    each(HarmonicSeries::forDay(station.constituents, station.offset, day_start), start, end);
    start = end;
  }
}

std::vector<TideExtreme> harmonicTideExtremes(const HarmonicStation& station, Instant from,
                                              Instant to) {
  std::vector<TideExtreme> found;
  forEachDaySeries(station, from - kRipplePadMs, to + kRipplePadMs,
                   [&](const HarmonicSeries& s, Instant start, Instant end) {
                     for (const auto& point : s.turningPoints(start, end)) {
                       found.push_back({point.time, point.value, point.maximum ? "H" : "L"});
                     }
                   });
  std::vector<TideExtreme> extremes = alternating(found);
  dropRipples(extremes);
  std::erase_if(extremes, [&](const TideExtreme& e) { return e.time < from || e.time >= to; });
  return extremes;
}

std::vector<TideExtreme> subordinateTideExtremes(
    const std::function<std::vector<TideExtreme>(Instant, Instant)>& reference_extremes,
    const SubordinateTideOffsets& offsets, Instant from, Instant to) {
  const Instant pad =
      minutesToMs(std::max(std::abs(offsets.high_time_min), std::abs(offsets.low_time_min))) +
      core::kMsPerMinute;
  std::vector<TideExtreme> shifted;
  for (const TideExtreme& extreme : reference_extremes(from - pad, to + pad)) {
    const bool high = extreme.type == "H";
    const double time_offset = high ? offsets.high_time_min : offsets.low_time_min;
    const double height_offset = high ? offsets.high_height : offsets.low_height;
    TideExtreme moved = extreme;
    moved.time = extreme.time + minutesToMs(time_offset);
    moved.height_ft = offsets.height_ratio ? extreme.height_ft * height_offset
                                           : extreme.height_ft + height_offset;
    if (moved.time >= from && moved.time < to) shifted.push_back(moved);
  }
  std::sort(shifted.begin(), shifted.end(),
            [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return shifted;
}

}  // namespace tarrowind::model
