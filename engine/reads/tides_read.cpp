#include "reads/tides_read.hpp"

#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"

namespace tarrowind::reads {
namespace {

bool covers(const std::vector<model::CurrentPrediction>& events, core::Instant from,
            core::Instant to) {
  return events.size() >= 2 && events.front().time <= from && events.back().time >= to;
}

// The events that place the day's flow lane: the span's own when they reach across the whole
// day, else the same station's built-in table a day either side (a day the span does not reach).
std::vector<model::CurrentPrediction> dayEvents(const CurrentSpan& span, core::Instant from,
                                                core::Instant to) {
  if (!span.station) return {};
  if (covers(span.extrema, from, to)) return span.extrema;
  return catalogue::storedCurrentEvents(span.station->id, from - core::kMsPerDay,
                                        to + core::kMsPerDay);
}

}  // namespace

TidesRead tidesRead(const ReadContext& ctx, const std::string& date) {
  TidesRead read;
  const std::string slug = ctx.centre.slug.value_or("");
  read.week = catalogue::tideWeek(slug, ctx.now);
  for (const catalogue::TideWeekDay& weekDay : read.week) {
    std::vector<double>& heights = read.weekCurves.emplace_back();
    if (const auto detail = catalogue::tideDay(slug, weekDay.date, ctx.now)) {
      for (const model::TideSample& sample : detail->curve) heights.push_back(sample.height_ft);
    }
  }
  read.currents = currentSpan(ctx);
  read.day = catalogue::tideDay(slug, date, ctx.now);
  if (read.day) {
    const auto events = dayEvents(read.currents, read.day->dayStart, read.day->dayEnd);
    if (events.size() >= 2)
      read.dayFlow = model::flowLane(events, read.day->dayStart, read.day->dayEnd);
  }
  if (const auto station = catalogue::townTideStation(slug)) read.tideStationName = station->name;
  return read;
}

void to_json(core::Json& out, const TidesRead& read) {
  out = {{"week", read.week},
         {"weekCurves", read.weekCurves},
         {"currents", read.currents},
         {"dayFlow", read.dayFlow}};
  if (read.day) out["day"] = *read.day;
  if (read.tideStationName) out["tideStationName"] = *read.tideStationName;
}

}  // namespace tarrowind::reads
