// Tide height and phase by cosine interpolation between extremes, curves, ranges and the chart
// summary of the water now.
#include "model/tide_curve.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/geo.hpp"

namespace tarrowind::model {
namespace {

constexpr double kSlackMinutes = 30;
constexpr double kFixedSpringFt = 2.3;
constexpr double kFixedNeapFt = 1.2;

std::vector<TideExtreme> sortedByTime(const std::vector<TideExtreme>& extremes) {
  std::vector<TideExtreme> sorted = extremes;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return sorted;
}

bool isHigh(const TideExtreme& extreme) { return extreme.type == "H"; }

std::string slackOf(const TideExtreme& extreme) {
  return isHigh(extreme) ? "high-slack" : "low-slack";
}

double minutesBetween(Instant from, Instant to) {
  return static_cast<double>(to - from) / core::kMsPerMinute;
}

// The reading on a list already sorted by time and known to be non-empty.
TideReading readingOnSorted(const std::vector<TideExtreme>& sorted, Instant at) {
  const TideExtreme& first = sorted.front();
  const TideExtreme& last = sorted.back();
  if (at <= first.time) return {first.height_ft, slackOf(first)};
  if (at >= last.time) return {last.height_ft, slackOf(last)};

  std::size_t i = 0;
  while (sorted[i + 1].time <= at) ++i;
  const TideExtreme& a = sorted[i];
  const TideExtreme& b = sorted[i + 1];

  const double f = static_cast<double>(at - a.time) / static_cast<double>(b.time - a.time);
  const double height =
      a.height_ft + (b.height_ft - a.height_ft) * (1 - std::cos(core::kPi * f)) / 2;
  std::string phase;
  if (minutesBetween(a.time, at) <= kSlackMinutes) {
    phase = slackOf(a);
  } else if (minutesBetween(at, b.time) <= kSlackMinutes) {
    phase = slackOf(b);
  } else {
    phase = isHigh(b) ? "incoming" : "outgoing";
  }
  return {height, phase};
}

void requireExtremes(const std::vector<TideExtreme>& extremes) {
  if (extremes.empty()) throw std::invalid_argument("tideAt: need at least one extremum");
}

}  // namespace

TideReading tideAt(const std::vector<TideExtreme>& extremes, Instant at) {
  requireExtremes(extremes);
  return readingOnSorted(sortedByTime(extremes), at);
}

double tideRange(const std::vector<TideExtreme>& extremes) {
  if (extremes.size() < 2) return 0;
  const auto [low, high] = std::minmax_element(
      extremes.begin(), extremes.end(),
      [](const TideExtreme& a, const TideExtreme& b) { return a.height_ft < b.height_ft; });
  return roundTo(high->height_ft - low->height_ft, 2);
}

std::string_view springNeap(double rangeFt, std::optional<StationRange> reference) {
  double spring_from = kFixedSpringFt;
  double neap_to = kFixedNeapFt;
  if (reference && reference->springFt > reference->neapFt) {
    const double span = reference->springFt - reference->neapFt;
    spring_from = reference->neapFt + span * 2 / 3;
    neap_to = reference->neapFt + span / 3;
  }
  if (rangeFt >= spring_from) return "spring";
  if (rangeFt <= neap_to) return "neap";
  return "average";
}

StationRange stationRange(const std::vector<std::vector<TideExtreme>>& days) {
  std::optional<StationRange> reference;
  for (const auto& day : days) {
    if (day.size() < 2) continue;
    const auto [low, high] = std::minmax_element(
        day.begin(), day.end(),
        [](const TideExtreme& a, const TideExtreme& b) { return a.height_ft < b.height_ft; });
    const double range = high->height_ft - low->height_ft;
    if (!reference) {
      reference = StationRange{range, range};
    } else {
      reference->springFt = std::max(reference->springFt, range);
      reference->neapFt = std::min(reference->neapFt, range);
    }
  }
  return reference.value_or(StationRange{});
}

std::vector<TideSample> tideCurve(const std::vector<TideExtreme>& extremes, Instant from,
                                  Instant to, int stepMinutes) {
  if (stepMinutes <= 0) throw std::invalid_argument("tideCurve: stepMinutes must be positive");
  const Instant step = stepMinutes * core::kMsPerMinute;
  std::vector<TideSample> samples;
  if (from > to) return samples;
  requireExtremes(extremes);
  const std::vector<TideExtreme> sorted = sortedByTime(extremes);
  for (Instant t = from; t <= to; t += step) {
    TideReading reading = readingOnSorted(sorted, t);
    samples.push_back({t, reading.height_ft, std::move(reading.phase)});
  }
  return samples;
}

std::optional<TideChart> tideChart(const std::vector<TideExtreme>& extremes, Instant at) {
  return tideChart(extremes, at, extremes);
}

std::optional<TideChart> tideChart(const std::vector<TideExtreme>& extremes, Instant at,
                                   const std::vector<TideExtreme>& window) {
  if (extremes.size() < 2 || window.empty()) return std::nullopt;
  const TideExtreme* low = &window.front();
  const TideExtreme* high = &window.front();
  for (const TideExtreme& e : window) {
    if (e.height_ft < low->height_ft) low = &e;
    if (e.height_ft > high->height_ft) high = &e;
  }
  return TideChart{tideAt(extremes, at).height_ft, low->height_ft, low->time, high->height_ft,
                   high->time};
}

double roundTo(double x, int digits) {
  const double scale = std::pow(10.0, digits);
  // Adding 0.0 turns a negative zero into a plain one, so "-0.0" is never printed.
  return std::floor(x * scale + 0.5) / scale + 0.0;
}

std::string decimalText(double x, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, roundTo(x, digits));
  return text;
}

double sumTenths(double a, double b) { return roundTo(a + b, 1); }

std::string signedText(double x, int digits) {
  const std::string text = decimalText(x, digits);
  return roundTo(x, digits) > 0 ? "+" + text : text;
}

void to_json(core::Json& out, const TideReading& reading) {
  out = {{"height_ft", reading.height_ft}, {"phase", reading.phase}};
}

void to_json(core::Json& out, const TideSample& sample) {
  out = {{"time", core::isoText(sample.time)},
         {"height_ft", sample.height_ft},
         {"phase", sample.phase}};
}

void to_json(core::Json& out, const StationRange& range) {
  out = {{"springFt", range.springFt}, {"neapFt", range.neapFt}};
}

void to_json(core::Json& out, const TideChart& chart) {
  out = {{"now_ft", chart.now_ft},
         {"low_ft", chart.low_ft},
         {"low_at", core::isoText(chart.low_at)},
         {"high_ft", chart.high_ft},
         {"high_at", core::isoText(chart.high_at)}};
}

}  // namespace tarrowind::model
