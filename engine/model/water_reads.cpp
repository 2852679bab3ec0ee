// Mark depth, gauge offset and river flow readings with the sentences the screens show.
#include "model/water_reads.hpp"

#include <array>
#include <cmath>

namespace tarrowind::model {
namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr core::Instant kFreshForMs = 3 * core::kMsPerHour;

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

core::Json orNull(const std::optional<double>& value) {
  return value ? core::Json(*value) : core::Json(nullptr);
}

std::string gaugeNote(std::string_view cls, std::string_view direction, const std::string& a) {
  if (cls == "on-table") return "The gauge agrees with the table, so the depths it implies hold.";
  if (direction == "over" && cls == "large") {
    return "The wind or a pressure swing has piled " + a +
           " ft more water on than the table says: the flats are deeper than charted and fish "
           "push further up onto them.";
  }
  if (direction == "over") {
    return a + " ft more water than the table: a little extra on the flats and over the bars.";
  }
  if (cls == "large") {
    return "The wind has taken " + a +
           " ft off the table: bars and flats the chart calls passable may not be, and the fish "
           "drop to the edges and holes.";
  }
  return a + " ft less water than the table: the shallow edges are thinner than charted.";
}

std::string flowNote(std::string_view cls) {
  if (cls == "flood") {
    return "Fresh water is pushing the mouth out into the bay: the colour line and the fish sit "
           "well down-bay of it, and the creek itself is brown water.";
  }
  if (cls == "high") {
    return "Running hard: the salinity front is out past the mouth, so fish the colour change on "
           "the bay side rather than up in the creek.";
  }
  if (cls == "very-low") {
    return "Barely running: little fresh water and no colour line at the mouth; the creek fishes "
           "as an extension of the bay.";
  }
  return "Normal flow for the month: the mouth fishes as it usually does, with the front near the "
         "creek.";
}

}  // namespace

std::optional<MarkDepth> markDepth(const MarkDepthInputs& inputs) {
  if (!inputs.centre_m || !inputs.chart || *inputs.centre_m >= 0) return std::nullopt;
  // NAVD88 sits navd88_minus_mllw_ft above MLLW, so the floor lies that much less far below MLLW.
  const double d = -kFeetPerMetre * *inputs.centre_m - inputs.navd88_minus_mllw_ft;
  const double g = inputs.gauge_offset_ft.value_or(0);
  const TideChart& chart = *inputs.chart;
  return MarkDepth{roundTo(d, 1),
                   roundTo(d + chart.now_ft + g, 1),
                   roundTo(d + chart.low_ft + g, 1),
                   roundTo(d + chart.high_ft + g, 1),
                   inputs.gauge_offset_ft,
                   inputs.datum_station};
}

std::optional<std::string> markDepthLine(const std::optional<MarkDepth>& depth) {
  if (!depth) return std::nullopt;
  return decimalText(depth->now_ft, 1) + " ft on the mark now, " + decimalText(depth->low_ft, 1) +
         " at the low";
}

GaugeRead gaugeRead(double offset_ft) {
  const double a = std::abs(offset_ft);
  const std::string cls = a >= 0.7 ? "large" : a >= 0.3 ? "notable" : "on-table";
  const std::string direction = cls == "on-table" ? "on" : offset_ft > 0 ? "over" : "under";
  const std::string a_text = decimalText(a, 1);
  const std::string line =
      direction == "on" ? "water on the table" : a_text + " ft " + direction + " the table";
  return {offset_ft, cls, direction, line, gaugeNote(cls, direction, a_text)};
}

bool isFreshReading(std::string_view time, core::Instant now) {
  const auto read_at = core::parseIso(time);
  return read_at && now - *read_at <= kFreshForMs;
}

FlowRead flowRead(double cfs, std::optional<double> median_cfs, int month_index) {
  // Out of range there is no month to name, so the lines speak of the monthly median.
  const bool named = month_index >= 0 && month_index < static_cast<int>(kMonths.size());
  const std::string month = named ? std::string(kMonths[month_index]) : "monthly";
  const std::string cfs_text = decimalText(cfs, 0);

  FlowRead read;
  read.cfs = cfs;
  read.median_cfs = median_cfs;
  if (!median_cfs || *median_cfs <= 0) {
    read.cls = "normal";
    read.line = cfs_text + " cfs, no " + month + " median to judge it against";
    read.note = "USGS publishes no monthly median for this gauge; the flow is shown as read.";
    return read;
  }
  const double r = cfs / *median_cfs;
  read.ratio = r;
  read.cls = r >= 3 ? "flood" : r >= 1.5 ? "high" : r < 0.5 ? "very-low" : "normal";
  read.line = cfs_text + " cfs, " + decimalText(r, 1) + "x the " + month + " median";
  read.note = flowNote(read.cls);
  return read;
}

void to_json(core::Json& out, const MarkDepth& depth) {
  out = {{"mllw_ft", depth.mllw_ft},
         {"now_ft", depth.now_ft},
         {"low_ft", depth.low_ft},
         {"high_ft", depth.high_ft},
         {"gauge_ft", orNull(depth.gauge_ft)},
         {"datum_station", depth.datum_station}};
}

void to_json(core::Json& out, const GaugeRead& read) {
  out = {{"offset_ft", read.offset_ft},
         {"cls", read.cls},
         {"direction", read.direction},
         {"line", read.line},
         {"note", read.note}};
}

void to_json(core::Json& out, const FlowRead& read) {
  out = {{"cfs", read.cfs},
         {"median_cfs", orNull(read.median_cfs)},
         {"ratio", orNull(read.ratio)},
         {"cls", read.cls},
         {"line", read.line},
         {"note", read.note}};
}

}  // namespace tarrowind::model
