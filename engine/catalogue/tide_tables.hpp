// The built-in tide and current tables: each station's predicted highs and lows filed under the
// local date on the reader's clock (computed on first use and kept, up to a bound), current
// events for any span, and the tide reads built on them (a day, a week, the curve around now, a
// quick read).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/station_directory.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"
#include "model/tide_curve.hpp"
#include "model/water_types.hpp"

namespace tarrowind::catalogue {

using core::Instant;
using model::TideExtreme;

// Live high/low predictions of a station over [from, to), or nothing when the request fails.
// Readers use it only when the built-in tables hold nothing for the moment asked.
using LiveTideExtremes =
    std::function<std::optional<std::vector<TideExtreme>>(std::string_view, Instant, Instant)>;

// The station's highs and lows of one local date ("YYYY-MM-DD" on the zone's clock, from true
// local midnight to the next), times to the minute and heights to the hundredth, each filed by
// its rounded time; empty for an unknown station, a bad date or one outside the accepted range.
std::vector<TideExtreme> stationDayTable(std::string_view station_id, std::string_view date_key,
                                         const model::Zone& zone);
// The station's spring and neap reference over the whole local days of the local year that holds
// `at`.
model::StationRange springNeapReference(std::string_view station_id, Instant at,
                                        const model::Zone& zone);

// The extremes of the place's station filed under the local date of `at` on the place's clock;
// nothing without a station or for an empty day.
std::optional<std::vector<TideExtreme>> dayExtremes(const Place& place, Instant at);
// Whole local days of extremes around the window [at − before, at + after], time-sorted; the
// station is the one given, else the place's own, else the town's.
std::optional<std::vector<TideExtreme>> windowExtremes(
    const Place& place, Instant at, double hours_before, double hours_after,
    std::optional<std::string_view> station_id = std::nullopt);
// The next four extremes from now.
std::vector<TideExtreme> nextExtremes(const Place& place, Instant now,
                                      const LiveTideExtremes& live = {});
// Current events of a station between two instants, both included.
std::vector<model::CurrentPrediction> storedCurrentEvents(std::string_view station_id, Instant from,
                                                          Instant to);

struct TideWeekDay {
  std::string date;
  std::vector<TideExtreme> extrema;
  double rangeFt = 0;
  std::string strength;
  std::string moonPhase;
  double illuminationPct = 0;
  int solunarRating = 1;
};
// Up to seven daily summaries from the local date of `now`; empty without a station.
std::vector<TideWeekDay> tideWeek(std::string_view town_slug, Instant now);

struct TideDayNow {
  double height_ft = 0;
  bool rising = false;
};
struct TideDayMoon {
  std::string phase;
  double illuminationPct = 0;
  Instant moonrise = 0;
  Instant moonset = 0;
  std::array<model::Period, 2> majorPeriods{};
  std::array<model::Period, 2> minorPeriods{};
  int rating = 1;
};
struct TideDay {
  std::string date;
  Instant dayStart = 0;
  Instant dayEnd = 0;
  std::vector<TideExtreme> extrema;
  std::vector<model::TideSample> curve;
  double min = 0;
  double max = 0;
  double rangeFt = 0;
  std::string strength;
  std::optional<double> nowFrac;
  std::optional<TideDayNow> now;
  model::SunTimes sun;
  TideDayMoon moon;
};
std::optional<TideDay> tideDay(std::string_view town_slug, std::string_view date_key, Instant now);

struct TideCurveWindow {
  std::vector<model::TideSample> curve;
  double min = 0;
  double max = 0;
  std::optional<double> nowFrac;
  std::optional<model::TideReading> now;
  Instant startsAt = 0;
  Instant endsAt = 0;
};
// The curve from three hours before now to fifteen after.
std::optional<TideCurveWindow> tideCurveWindow(const Place& place, Instant now,
                                               const LiveTideExtremes& live = {});

struct QuickTideRead {
  std::optional<std::string> tide_phase;
  std::optional<double> tide_range_ft;
  std::string moon_phase;
};
QuickTideRead quickTideRead(std::string_view town_slug, Instant at);

void to_json(core::Json& out, const TideWeekDay& day);
void to_json(core::Json& out, const TideDay& day);
void to_json(core::Json& out, const TideCurveWindow& window);
void to_json(core::Json& out, const QuickTideRead& read);

}  // namespace tarrowind::catalogue
