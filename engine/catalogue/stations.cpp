// Loads and validates the built-in station files.
#include "catalogue/stations.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/json.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view tide_stations_json();
std::string_view current_stations_json();
}  // namespace tarrowind::embedded

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using core::optionalMember;

schema::Rule optionalText() { return {.kind = schema::Kind::Text}; }

// Constituents are [name, amplitude, phase_deg] triples; their parts are checked as they are read.
schema::Rule constituentsRule() { return schema::arrayOf({.kind = schema::Kind::Array}); }

schema::Rule stationRule(schema::Schema extra) {
  schema::Schema fields = {
      {"id", optionalText()},
      {"name", optionalText()},
      {"name_context", optionalText(), false},
      {"lat", schema::numberIn(-90, 90)},
      {"lon", schema::numberIn(-180, 180)},
      {"type", schema::oneOf({"reference", "subordinate"})},
      {"duplicate_of", optionalText(), false},
      {"constituents", constituentsRule(), false},
  };
  fields.insert(fields.end(), extra.begin(), extra.end());
  return schema::arrayOf(schema::objectOf(std::move(fields)));
}

std::vector<model::HarmonicConstant> readConstants(const Json& record,
                                                   const std::string& station_id) {
  std::vector<model::HarmonicConstant> constants;
  if (!record.contains("constituents") || record["constituents"].is_null()) return constants;
  for (const Json& triple : record["constituents"]) {
    const bool well_formed = triple.size() == 3 && triple[0].is_string() && triple[1].is_number() &&
                             triple[2].is_number() && triple[1].get<double>() >= 0 &&
                             triple[2].get<double>() >= 0 && triple[2].get<double>() <= 360;
    if (!well_formed) {
      throw std::runtime_error("station " + station_id +
                               ": a constituent must be [name, amplitude, phase 0..360]");
    }
    model::HarmonicConstant constant{triple[0].get<std::string>(), triple[1].get<double>(),
                                     triple[2].get<double>()};
    if (!model::knownConstituent(constant.name)) {
      throw std::runtime_error("station " + station_id + ": unknown constituent \"" +
                               constant.name + "\"");
    }
    constants.push_back(std::move(constant));
  }
  return constants;
}

template <typename Station>
void checkReferences(const std::vector<Station>& stations, std::string_view what) {
  for (const Station& station : stations) {
    if (station.reference && station.constants.empty()) {
      throw std::runtime_error(std::string(what) + ": reference " + station.id +
                               " has no constants");
    }
    if (!station.reference) {
      const auto it = std::find_if(stations.begin(), stations.end(),
                                   [&](const Station& s) { return s.id == station.reference_id; });
      if (it == stations.end() || !it->reference) {
        throw std::runtime_error(std::string(what) + ": " + station.id +
                                 " refers to a missing reference " + station.reference_id);
      }
    }
  }
}

template <typename Station>
void sortById(std::vector<Station>& stations) {
  std::sort(stations.begin(), stations.end(),
            [](const Station& a, const Station& b) { return a.id < b.id; });
}

std::vector<TideStation> loadTideStations() {
  const Json document = core::parseJson(embedded::tide_stations_json(), "tide-stations.json");
  const Json& records = document.at("stations");
  schema::requireValid(records, stationRule({}), "tide-stations.json");

  std::vector<TideStation> stations;
  for (const Json& record : records) {
    TideStation station;
    station.id = record.at("id").get<std::string>();
    station.name = record.at("name").get<std::string>();
    station.name_context = optionalMember<std::string>(record, "name_context");
    station.lat = record.at("lat").get<double>();
    station.lon = record.at("lon").get<double>();
    station.reference = record.at("type") == "reference";
    station.duplicate_of = optionalMember<std::string>(record, "duplicate_of");
    station.constants = readConstants(record, station.id);
    station.constituents = model::HarmonicConstituents(station.constants);
    if (station.reference) {
      const Json& datums = record.at("datums");
      station.datums =
          TideDatums{datums.at("msl_ft").get<double>(), datums.at("mllw_ft").get<double>(),
                     optionalMember<double>(datums, "navd88_ft")};
    } else {
      const Json& offsets = record.at("offsets");
      station.reference_id = offsets.at("reference_id").get<std::string>();
      station.offsets = {
          offsets.at("high_time_min").get<double>(), offsets.at("low_time_min").get<double>(),
          offsets.at("height_kind") == "ratio", offsets.at("high_height").get<double>(),
          offsets.at("low_height").get<double>()};
    }
    stations.push_back(std::move(station));
  }
  sortById(stations);
  checkReferences(stations, "tide-stations.json");
  return stations;
}

std::vector<CurrentStation> loadCurrentStations() {
  const Json document = core::parseJson(embedded::current_stations_json(), "current-stations.json");
  const Json& records = document.at("stations");
  schema::requireValid(records,
                       stationRule({{"noaa_id", optionalText()},
                                    {"flood_direction_deg", schema::numberIn(0, 360), false},
                                    {"ebb_direction_deg", schema::numberIn(0, 360), false},
                                    {"mean_flow_kt", schema::numberIn(-20, 20), false}}),
                       "current-stations.json");

  std::vector<CurrentStation> stations;
  for (const Json& record : records) {
    CurrentStation station;
    station.id = record.at("id").get<std::string>();
    station.noaa_id = record.at("noaa_id").get<std::string>();
    station.name = record.at("name").get<std::string>();
    station.name_context = optionalMember<std::string>(record, "name_context");
    station.lat = record.at("lat").get<double>();
    station.lon = record.at("lon").get<double>();
    station.reference = record.at("type") == "reference";
    station.flood_direction_deg = optionalMember<double>(record, "flood_direction_deg");
    station.ebb_direction_deg = optionalMember<double>(record, "ebb_direction_deg");
    station.mean_flow_kt = optionalMember<double>(record, "mean_flow_kt").value_or(0);
    station.constants = readConstants(record, station.id);
    station.constituents = model::HarmonicConstituents(station.constants);
    if (!station.reference) {
      const Json& offsets = record.at("offsets");
      station.reference_id = offsets.at("reference_id").get<std::string>();
      station.offsets = {offsets.at("slack_before_flood_min").get<double>(),
                         offsets.at("slack_before_ebb_min").get<double>(),
                         offsets.at("flood_time_min").get<double>(),
                         offsets.at("ebb_time_min").get<double>(),
                         offsets.at("flood_speed_ratio").get<double>(),
                         offsets.at("ebb_speed_ratio").get<double>()};
    }
    stations.push_back(std::move(station));
  }
  sortById(stations);
  checkReferences(stations, "current-stations.json");
  return stations;
}

template <typename Station>
const Station* findById(std::span<const Station> stations, std::string_view id) {
  const auto it =
      std::lower_bound(stations.begin(), stations.end(), id,
                       [](const Station& s, std::string_view key) { return s.id < key; });
  if (it == stations.end() || it->id != id) return nullptr;
  return &*it;
}

}  // namespace

std::span<const TideStation> allTideStations() {
  static const std::vector<TideStation> stations = loadTideStations();
  return stations;
}

std::span<const CurrentStation> allCurrentStations() {
  static const std::vector<CurrentStation> stations = loadCurrentStations();
  return stations;
}

const TideStation* tideStationById(std::string_view id) { return findById(allTideStations(), id); }

const CurrentStation* currentStationById(std::string_view id) {
  return findById(allCurrentStations(), id);
}

}  // namespace tarrowind::catalogue
