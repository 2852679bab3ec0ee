// Tide tables computed on first use and kept per station and local date, and the reads on them.
#include "catalogue/tide_tables.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "catalogue/station_predictions.hpp"
#include "catalogue/stations.hpp"
#include "catalogue/towns.hpp"
#include "core/accepted_range.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::catalogue {
namespace {

using model::TideSample;

constexpr int kDayCurveStepMinutes = 10;
constexpr int kWindowStepMinutes = 28;
constexpr int kFallbackStepMinutes = 20;
constexpr double kHoursBeforeNow = 3;
constexpr double kHoursAfterNow = 15;

// Tables keep what NOAA's published tables keep: whole minutes and hundredths of a foot.
TideExtreme asTabled(const TideExtreme& e) {
  const Instant minute = static_cast<Instant>(
      std::llround(static_cast<double>(e.time) / core::kMsPerMinute) * core::kMsPerMinute);
  return {minute, std::round(e.height_ft * 100) / 100, e.type == "H" ? "H" : "L"};
}

// Values computed once per key and kept, up to a bound: a public service stepping through dates
// would otherwise grow without limit. Past the bound the memo starts afresh, like the sun and
// moon memo. Concurrent first callers may compute twice; the first to finish is kept.
template <typename Key, typename Value>
class BoundedMemo {
 public:
  explicit BoundedMemo(std::size_t most_kept) : most_kept_(most_kept) {}

  template <typename Compute>
  std::shared_ptr<const Value> get(const Key& key, Compute compute) {
    {
      std::lock_guard lock(mutex_);
      if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    }
    auto value = std::make_shared<const Value>(compute());
    std::lock_guard lock(mutex_);
    if (entries_.size() >= most_kept_) entries_.clear();
    return entries_.emplace(key, std::move(value)).first->second;
  }

 private:
  const std::size_t most_kept_;
  std::mutex mutex_;
  std::map<Key, std::shared_ptr<const Value>> entries_;
};

// A few weeks of days for every town station, or a year of one station's days.
constexpr std::size_t kMostDayTablesKept = 4096;
constexpr std::size_t kMostReferencesKept = 256;

// The station's extremes of the local dates [first, last], each filed under the date of its
// tabled (rounded) time, the time it is shown at. The search reaches a minute past both ends so
// that an extreme rounding across a midnight is filed on the day it rounds into.
std::map<std::string, std::vector<TideExtreme>> tabledByDate(const TideStation& station,
                                                             const model::Zone& zone,
                                                             const core::CivilDate& first,
                                                             const core::CivilDate& last) {
  const Instant start = model::localDayStart(first, zone);
  const Instant end = model::localDayStart(core::addDays(last, 1), zone);
  std::map<std::string, std::vector<TideExtreme>> by_date;
  for (const TideExtreme& e :
       stationTideExtremes(station.id, start - core::kMsPerMinute, end + core::kMsPerMinute)) {
    const TideExtreme tabled = asTabled(e);
    if (tabled.time < start || tabled.time >= end) continue;
    by_date[model::localDateKey(tabled.time, zone)].push_back(tabled);
  }
  return by_date;
}

std::vector<TideExtreme> computeDayTable(const TideStation& station, const model::Zone& zone,
                                         const core::CivilDate& date) {
  auto by_date = tabledByDate(station, zone, date, date);
  const auto found = by_date.find(core::dateKey(date));
  return found == by_date.end() ? std::vector<TideExtreme>{} : std::move(found->second);
}

// Whole local days from 1 January to 31 December of the local year.
model::StationRange computeReference(const TideStation& station, const model::Zone& zone,
                                     int year) {
  std::vector<std::vector<TideExtreme>> days;
  for (auto& [date, extremes] : tabledByDate(station, zone, {year, 1, 1}, {year, 12, 31})) {
    days.push_back(std::move(extremes));
  }
  return model::stationRange(days);
}

std::optional<std::string> stationFor(const Place& place,
                                      std::optional<std::string_view> station_id) {
  if (station_id) return std::string(*station_id);
  if (place.station_id) return place.station_id;
  if (place.slug) {
    if (auto station = townTideStation(*place.slug)) return station->id;
  }
  return std::nullopt;
}

void sortByTime(std::vector<TideExtreme>& extremes) {
  std::stable_sort(extremes.begin(), extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
}

// The extremes at or after now (or all when none lie ahead), the first `count` of them.
std::vector<TideExtreme> ahead(std::vector<TideExtreme> extremes, Instant now, std::size_t count) {
  sortByTime(extremes);
  std::vector<TideExtreme> upcoming;
  for (const TideExtreme& e : extremes) {
    if (e.time >= now) upcoming.push_back(e);
  }
  if (upcoming.empty()) upcoming = std::move(extremes);
  if (upcoming.size() > count) upcoming.resize(count);
  return upcoming;
}

Instant utcDayStart(Instant at) { return core::utcMidnight(core::utcCivil(at).date); }

std::pair<double, double> curveBounds(const std::vector<TideSample>& curve) {
  double low = curve.front().height_ft, high = curve.front().height_ft;
  for (const TideSample& sample : curve) {
    low = std::min(low, sample.height_ft);
    high = std::max(high, sample.height_ft);
  }
  return {low, high};
}

model::SolunarDay solunarAtNoon(const Town& town, Instant noon) {
  return model::solunarDay({noon, model::zoneOffsetHours(town.zone, noon), town.lat, town.lon});
}

const Town* knownTown(std::string_view slug) {
  for (const Town& town : allTowns()) {
    if (town.slug == slug) return &town;
  }
  return nullptr;
}

}  // namespace

std::vector<TideExtreme> stationDayTable(std::string_view station_id, std::string_view date_key,
                                         const model::Zone& zone) {
  using Key = std::tuple<std::string, std::string, std::string>;
  static BoundedMemo<Key, std::vector<TideExtreme>> tables(kMostDayTablesKept);
  const TideStation* station = tideStationById(station_id);
  const auto date = core::parseDateKey(date_key);
  if (station == nullptr || !date || !core::inAcceptedRange(*date)) return {};
  return *tables.get({std::string(station_id), std::string(zone.name()), std::string(date_key)},
                     [&] { return computeDayTable(*station, zone, *date); });
}

model::StationRange springNeapReference(std::string_view station_id, Instant at,
                                        const model::Zone& zone) {
  using Key = std::tuple<std::string, std::string, int>;
  static BoundedMemo<Key, model::StationRange> references(kMostReferencesKept);
  const TideStation* station = tideStationById(station_id);
  if (station == nullptr || !core::inAcceptedRange(at)) return {};
  const int year = model::localDate(at, zone).year;
  return *references.get({std::string(station_id), std::string(zone.name()), year},
                         [&] { return computeReference(*station, zone, year); });
}

std::optional<std::vector<TideExtreme>> dayExtremes(const Place& place, Instant at) {
  const auto station = stationFor(place, std::nullopt);
  if (!station || !core::inAcceptedRange(at)) return std::nullopt;
  const model::Zone zone = placeZone(place);
  auto table = stationDayTable(*station, model::localDateKey(at, zone), zone);
  if (table.empty()) return std::nullopt;
  return table;
}

std::optional<std::vector<TideExtreme>> windowExtremes(const Place& place, Instant at,
                                                       double hours_before, double hours_after,
                                                       std::optional<std::string_view> station_id) {
  const auto station = stationFor(place, station_id);
  if (!station) return std::nullopt;
  const Instant from = at - static_cast<Instant>(hours_before * core::kMsPerHour);
  const Instant to = at + static_cast<Instant>(hours_after * core::kMsPerHour);
  if (!core::inAcceptedRange(from) || !core::inAcceptedRange(to)) return std::nullopt;
  // Walking calendar dates (not instants) reads each local date once, even across a clock change.
  const model::Zone zone = placeZone(place);
  const core::CivilDate first = model::localDate(from - core::kMsPerDay, zone);
  const core::CivilDate last = model::localDate(to + core::kMsPerDay, zone);
  std::vector<TideExtreme> extremes;
  for (core::CivilDate date = first; core::utcMidnight(date) <= core::utcMidnight(last);
       date = core::addDays(date, 1)) {
    const auto table = stationDayTable(*station, core::dateKey(date), zone);
    extremes.insert(extremes.end(), table.begin(), table.end());
  }
  if (extremes.empty()) return std::nullopt;
  sortByTime(extremes);
  return extremes;
}

std::vector<TideExtreme> nextExtremes(const Place& place, Instant now,
                                      const LiveTideExtremes& live) {
  constexpr std::size_t kCount = 4;
  if (auto built_in = windowExtremes(place, now, 0, 18)) return ahead(*built_in, now, kCount);
  const auto station = stationFor(place, std::nullopt);
  if (!live || !station) return {};
  const Instant yesterday = utcDayStart(now) - core::kMsPerDay;
  const auto fetched = live(*station, yesterday, yesterday + 3 * core::kMsPerDay);
  if (!fetched || fetched->empty()) return {};
  return ahead(*fetched, now, kCount);
}

std::vector<model::CurrentPrediction> storedCurrentEvents(std::string_view station_id, Instant from,
                                                          Instant to) {
  std::vector<model::CurrentPrediction> events;
  for (model::CurrentPrediction e : stationCurrentEvents(station_id, from, to + 1)) {
    e.time = static_cast<Instant>(std::llround(static_cast<double>(e.time) / core::kMsPerMinute) *
                                  core::kMsPerMinute);
    e.velocity_kt = std::round(e.velocity_kt * 100) / 100;
    if (e.time >= from && e.time <= to) events.push_back(e);
  }
  return events;
}

std::vector<TideWeekDay> tideWeek(std::string_view town_slug, Instant now) {
  const Town* town = knownTown(town_slug);
  const auto station = townTideStation(town_slug);
  if (town == nullptr || !station) return {};
  std::vector<TideWeekDay> week;
  if (!core::inAcceptedRange(now)) return week;
  // Calendar dates, not steps of 24 h, which skip or repeat a date across a clock change.
  const core::CivilDate today = model::localDate(now, town->zone);
  for (int offset = 0; offset < 7; ++offset) {
    const core::CivilDate date = core::addDays(today, offset);
    if (!core::inAcceptedRange(date)) break;
    const std::string key = core::dateKey(date);
    auto extrema = stationDayTable(station->id, key, town->zone);
    if (extrema.empty()) continue;
    const Instant noon = model::localDayStart(date, town->zone) + 12 * core::kMsPerHour;
    const model::SolunarDay solunar = solunarAtNoon(*town, noon);
    const double range = model::tideRange(extrema);
    week.push_back(
        {key, std::move(extrema), range,
         std::string(model::springNeap(range, springNeapReference(station->id, noon, town->zone))),
         solunar.moon_phase, solunar.illumination_pct, solunar.rating});
  }
  return week;
}

std::optional<TideDay> tideDay(std::string_view town_slug, std::string_view date_key, Instant now) {
  const Town* town = knownTown(town_slug);
  const auto station = townTideStation(town_slug);
  const auto date = core::parseDateKey(date_key);
  if (town == nullptr || !station || !date || !core::inAcceptedRange(*date)) return std::nullopt;

  TideDay day;
  day.date = std::string(date_key);
  // True local midnights: the clock-change days last 23 and 25 hours.
  day.dayStart = model::localDayStart(*date, town->zone);
  day.dayEnd = model::localDayStart(core::addDays(*date, 1), town->zone);
  std::vector<TideExtreme> gathered;
  for (const int offset : {-1, 0, 1}) {
    const auto table =
        stationDayTable(station->id, core::dateKey(core::addDays(*date, offset)), town->zone);
    gathered.insert(gathered.end(), table.begin(), table.end());
  }
  sortByTime(gathered);
  for (const TideExtreme& e : gathered) {
    if (e.time >= day.dayStart && e.time < day.dayEnd) day.extrema.push_back(e);
  }
  if (day.extrema.empty()) return std::nullopt;

  day.curve = model::tideCurve(gathered, day.dayStart, day.dayEnd, kDayCurveStepMinutes);
  std::tie(day.min, day.max) = curveBounds(day.curve);
  day.rangeFt = model::tideRange(day.extrema);
  const Instant noon = day.dayStart + 12 * core::kMsPerHour;
  day.strength = model::springNeap(day.rangeFt, springNeapReference(station->id, noon, town->zone));

  if (now >= day.dayStart && now < day.dayEnd) {
    day.nowFrac =
        static_cast<double>(now - day.dayStart) / static_cast<double>(day.dayEnd - day.dayStart);
    const auto last = static_cast<double>(day.curve.size() - 1);
    const auto index =
        static_cast<std::size_t>(std::clamp(std::floor(*day.nowFrac * last + 0.5), 0.0, last));
    const double height = day.curve[index].height_ft;
    const double before = day.curve[index == 0 ? 0 : index - 1].height_ft;
    day.now = TideDayNow{height, height >= before};
  }

  const int offset = model::zoneOffsetHours(town->zone, noon);
  day.sun = model::lightTimes(noon, town->lat, town->lon, offset);
  const model::SolunarDay solunar = solunarAtNoon(*town, noon);
  day.moon = {solunar.moon_phase,    solunar.illumination_pct, solunar.moonrise, solunar.moonset,
              solunar.major_periods, solunar.minor_periods,    solunar.rating};
  return day;
}

std::optional<TideCurveWindow> tideCurveWindow(const Place& place, Instant now,
                                               const LiveTideExtremes& live) {
  const Instant starts = now - static_cast<Instant>(kHoursBeforeNow * core::kMsPerHour);
  const Instant ends = now + static_cast<Instant>(kHoursAfterNow * core::kMsPerHour);
  const auto fill = [&](const std::vector<TideExtreme>& extremes, Instant from, Instant to,
                        int step) {
    TideCurveWindow window;
    window.curve = model::tideCurve(extremes, from, to, step);
    std::tie(window.min, window.max) = curveBounds(window.curve);
    window.startsAt = from;
    window.endsAt = to;
    if (now >= from && now <= to) {
      window.nowFrac = static_cast<double>(now - from) / static_cast<double>(to - from);
      window.now = model::tideAt(extremes, now);
    }
    return window;
  };

  const auto built_in =
      windowExtremes(place, now, kHoursBeforeNow, kHoursAfterNow, place.station_id);
  if (built_in && built_in->size() >= 2) return fill(*built_in, starts, ends, kWindowStepMinutes);

  std::optional<std::vector<TideExtreme>> fetched;
  const auto station = stationFor(place, std::nullopt);
  if (live && station) {
    const Instant yesterday = utcDayStart(now) - core::kMsPerDay;
    fetched = live(*station, yesterday, yesterday + 4 * core::kMsPerDay);
  }
  if (!fetched || fetched->size() < 2) fetched = nextExtremes(place, now, live);
  if (fetched->size() < 2) return std::nullopt;
  sortByTime(*fetched);
  if (fetched->front().time <= starts && fetched->back().time >= ends) {
    return fill(*fetched, starts, ends, kWindowStepMinutes);
  }
  return fill(*fetched, fetched->front().time, fetched->back().time, kFallbackStepMinutes);
}

QuickTideRead quickTideRead(std::string_view town_slug, Instant at) {
  const Town& town = townBySlug(town_slug);
  const Place place{std::string(town_slug), town.lat, town.lon, std::nullopt};
  QuickTideRead read;
  if (auto around = windowExtremes(place, at, 18, 18); around && around->size() >= 2) {
    read.tide_phase = model::tideAt(*around, at).phase;
  }
  if (auto day = dayExtremes(place, at)) read.tide_range_ft = model::tideRange(*day);
  read.moon_phase = model::solunarDay({at, model::zoneOffsetHours(town.zone, at)}).moon_phase;
  return read;
}

void to_json(core::Json& out, const TideWeekDay& day) {
  out = {{"date", day.date},
         {"extrema", day.extrema},
         {"rangeFt", day.rangeFt},
         {"strength", day.strength},
         {"moonPhase", day.moonPhase},
         {"illuminationPct", day.illuminationPct},
         {"solunarRating", day.solunarRating}};
}

namespace {
core::Json curveJson(const std::vector<TideSample>& curve) {
  core::Json samples = core::Json::array();
  for (const TideSample& s : curve) {
    samples.push_back({{"time", core::isoText(s.time)}, {"height_ft", s.height_ft}});
  }
  return samples;
}
}  // namespace

void to_json(core::Json& out, const TideDay& day) {
  out = {
      {"date", day.date},
      {"dayStart", core::isoText(day.dayStart)},
      {"dayEnd", core::isoText(day.dayEnd)},
      {"extrema", day.extrema},
      {"curve", curveJson(day.curve)},
      {"min", day.min},
      {"max", day.max},
      {"rangeFt", day.rangeFt},
      {"strength", day.strength},
      {"nowFrac", day.nowFrac ? core::Json(*day.nowFrac) : core::Json()},
      {"now", day.now ? core::Json{{"height_ft", day.now->height_ft}, {"rising", day.now->rising}}
                      : core::Json()},
      {"sun", day.sun},
      {"moon",
       {{"phase", day.moon.phase},
        {"illuminationPct", day.moon.illuminationPct},
        {"moonrise", core::isoText(day.moon.moonrise)},
        {"moonset", core::isoText(day.moon.moonset)},
        {"majorPeriods", day.moon.majorPeriods},
        {"minorPeriods", day.moon.minorPeriods},
        {"rating", day.moon.rating}}}};
}

void to_json(core::Json& out, const TideCurveWindow& window) {
  out = {{"curve", curveJson(window.curve)},
         {"min", window.min},
         {"max", window.max},
         {"nowFrac", window.nowFrac ? core::Json(*window.nowFrac) : core::Json()},
         {"now", window.now ? core::Json(*window.now) : core::Json()},
         {"startsAt", core::isoText(window.startsAt)},
         {"endsAt", core::isoText(window.endsAt)}};
}

void to_json(core::Json& out, const QuickTideRead& read) {
  out = core::Json::object();
  if (read.tide_phase) out["tide_phase"] = *read.tide_phase;
  if (read.tide_range_ft) out["tide_range_ft"] = *read.tide_range_ft;
  out["moon_phase"] = read.moon_phase;
}

}  // namespace tarrowind::catalogue
