// Station files read with simdjson's DOM parser, each field checked against the file's schema.
#include "catalogue/station_files.hpp"

#include <simdjson.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarrowind::catalogue {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// One station record and where it sits, for error messages.
class Record {
 public:
  Record(element value, std::string_view file, std::size_t index) : file_(file), index_(index) {
    if (value.get_object().get(object_) != simdjson::SUCCESS) fail("", "must be an object");
  }

  [[noreturn]] void fail(std::string_view key, std::string_view what) const {
    std::string where = std::string(file_) + ": stations[" + std::to_string(index_) + "]";
    if (!prefix_.empty()) where += "." + prefix_;
    if (!key.empty()) where += "." + std::string(key);
    throw std::runtime_error(where + " " + std::string(what));
  }

  // The member, or nothing when it is absent or null.
  std::optional<element> member(std::string_view key) const {
    element value;
    if (object_[key].get(value) != simdjson::SUCCESS || value.is_null()) return std::nullopt;
    return value;
  }

  std::string text(std::string_view key) const {
    const auto value = optionalText(key);
    if (!value) fail(key, "must be a text");
    return *value;
  }

  std::optional<std::string> optionalText(std::string_view key) const {
    const auto value = member(key);
    if (!value) return std::nullopt;
    std::string_view text;
    if (value->get_string().get(text) != simdjson::SUCCESS) fail(key, "must be a text");
    return std::string(text);
  }

  double number(std::string_view key, double lo, double hi) const {
    const auto value = optionalNumber(key, lo, hi);
    if (!value) fail(key, "must be a number");
    return *value;
  }

  std::optional<double> optionalNumber(std::string_view key, double lo, double hi) const {
    const auto value = member(key);
    if (!value) return std::nullopt;
    double number = 0;
    if (value->get_double().get(number) != simdjson::SUCCESS || !std::isfinite(number) ||
        number < lo || number > hi) {
      fail(key, "must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return number;
  }

  Record nested(std::string_view key) const {
    const auto value = member(key);
    if (!value || !value->is_object()) fail(key, "must be an object");
    return Record(*value, file_, index_, std::string(key));
  }

  // Constituents are [name, amplitude, phase_deg] triples; nothing or null gives none.
  std::vector<model::HarmonicConstant> constants(std::string_view id) const {
    std::vector<model::HarmonicConstant> out;
    const auto value = member("constituents");
    if (!value) return out;
    simdjson::dom::array triples;
    if (value->get_array().get(triples) != simdjson::SUCCESS)
      fail("constituents", "must be a list");
    for (element triple : triples) {
      simdjson::dom::array parts;
      std::string_view name;
      double amplitude = -1, phase = -1;
      const bool well_formed =
          triple.get_array().get(parts) == simdjson::SUCCESS && parts.size() == 3 &&
          parts.at(0).get_string().get(name) == 0 && parts.at(1).get_double().get(amplitude) == 0 &&
          parts.at(2).get_double().get(phase) == 0 && amplitude >= 0 && phase >= 0 && phase <= 360;
      if (!well_formed) {
        throw std::runtime_error("station " + std::string(id) +
                                 ": a constituent must be [name, amplitude, phase 0..360]");
      }
      if (!model::knownConstituent(name)) {
        throw std::runtime_error("station " + std::string(id) + ": unknown constituent \"" +
                                 std::string(name) + "\"");
      }
      out.push_back({std::string(name), amplitude, phase});
    }
    return out;
  }

  // The common identity fields of a tide or current station.
  template <typename Station>
  void identity(Station& station) const {
    station.id = text("id");
    station.name = text("name");
    station.name_context = optionalText("name_context");
    station.lat = number("lat", -90, 90);
    station.lon = number("lon", -180, 180);
    const std::string type = text("type");
    if (type != "reference" && type != "subordinate")
      fail("type", "must be reference or subordinate");
    station.reference = type == "reference";
    station.constants = constants(station.id);
    station.constituents = model::HarmonicConstituents(station.constants);
    if (!station.reference) station.reference_id = nested("offsets").text("reference_id");
  }

 private:
  Record(element value, std::string_view file, std::size_t index, std::string prefix)
      : Record(value, file, index) {
    prefix_ = std::move(prefix);
  }

  simdjson::dom::object object_;
  std::string_view file_;
  std::size_t index_;
  std::string prefix_;
};

// The parser keeps the document alive for the visit.
template <typename Visit>
void forEachStation(std::string_view json, std::string_view file, Visit visit) {
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(json);
  element document;
  if (const auto error = parser.parse(padded).get(document); error) {
    throw std::runtime_error(std::string(file) + ": " + simdjson::error_message(error));
  }
  simdjson::dom::array stations;
  if (document["stations"].get_array().get(stations) != simdjson::SUCCESS) {
    throw std::runtime_error(std::string(file) + ": stations must be a list");
  }
  std::size_t index = 0;
  for (element station : stations) visit(Record(station, file, index++));
}

constexpr double kAnyNumber = 1e9;

}  // namespace

std::vector<TideStation> readTideStations(std::string_view json, std::string_view file) {
  std::vector<TideStation> stations;
  forEachStation(json, file, [&](const Record& record) {
    TideStation station;
    record.identity(station);
    station.duplicate_of = record.optionalText("duplicate_of");
    station.phase_shift_h = record.optionalNumber("phase_shift_h", -12, 12);
    if (station.reference) {
      const Record datums = record.nested("datums");
      station.datums = TideDatums{datums.number("msl_ft", -kAnyNumber, kAnyNumber),
                                  datums.number("mllw_ft", -kAnyNumber, kAnyNumber),
                                  datums.optionalNumber("navd88_ft", -kAnyNumber, kAnyNumber)};
    } else {
      const Record offsets = record.nested("offsets");
      station.offsets = {offsets.number("high_time_min", -kAnyNumber, kAnyNumber),
                         offsets.number("low_time_min", -kAnyNumber, kAnyNumber),
                         offsets.text("height_kind") == "ratio",
                         offsets.number("high_height", -kAnyNumber, kAnyNumber),
                         offsets.number("low_height", -kAnyNumber, kAnyNumber)};
    }
    stations.push_back(std::move(station));
  });
  return stations;
}

std::vector<CurrentStation> readCurrentStations(std::string_view json, std::string_view file) {
  std::vector<CurrentStation> stations;
  forEachStation(json, file, [&](const Record& record) {
    CurrentStation station;
    record.identity(station);
    station.noaa_id = record.text("noaa_id");
    station.flood_direction_deg = record.optionalNumber("flood_direction_deg", 0, 360);
    station.ebb_direction_deg = record.optionalNumber("ebb_direction_deg", 0, 360);
    station.mean_flow_kt = record.optionalNumber("mean_flow_kt", -20, 20).value_or(0);
    if (!station.reference) {
      const Record offsets = record.nested("offsets");
      station.offsets = {offsets.number("slack_before_flood_min", -kAnyNumber, kAnyNumber),
                         offsets.number("slack_before_ebb_min", -kAnyNumber, kAnyNumber),
                         offsets.number("flood_time_min", -kAnyNumber, kAnyNumber),
                         offsets.number("ebb_time_min", -kAnyNumber, kAnyNumber),
                         offsets.number("flood_speed_ratio", -kAnyNumber, kAnyNumber),
                         offsets.number("ebb_speed_ratio", -kAnyNumber, kAnyNumber)};
    }
    stations.push_back(std::move(station));
  });
  return stations;
}

}  // namespace tarrowind::catalogue
