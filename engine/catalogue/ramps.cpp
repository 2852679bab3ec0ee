// Loads and validates the launch list and answers the lookups around a town.
#include "catalogue/ramps.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "catalogue/towns.hpp"
#include "core/geo.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view ramps_json();
}

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using schema::Kind;

constexpr std::string_view kIdPrefix = "ramp-";

// Every field a record carries, null when unknown.
constexpr std::array<std::string_view, 17> kRecordFields = {
    "id",    "name",           "lat",  "lon",        "kind",     "lanes",
    "dock",  "trailer_spaces", "fee",  "fee_amount", "restroom", "surface",
    "hours", "water_body",     "city", "county",     "town",
};

schema::Rule documentRule() {
  std::vector<std::string> towns;
  for (const Town& town : allTowns()) towns.push_back(town.slug);
  const schema::Rule text{.kind = Kind::Text};
  const schema::Rule flag{.kind = Kind::Boolean};
  return schema::objectOf({
      {"generated_by", text},
      {"source", text},
      {"ramps", schema::arrayOf(schema::objectOf({
                    {"id", {.kind = Kind::Slug}},
                    {"name", text},
                    // Florida's extent, generously; a few launches sit over the state line.
                    {"lat", schema::numberIn(24.0, 31.5)},
                    {"lon", schema::numberIn(-88.0, -79.5)},
                    {"kind", schema::oneOf({std::string(kRampKind), std::string(kPaddleKind)})},
                    {"lanes", {.kind = Kind::Integer, .min = 1}, false},
                    {"dock", flag, false},
                    {"trailer_spaces", {.kind = Kind::Integer, .min = 0}, false},
                    {"fee", schema::oneOf({"yes", "no"}), false},
                    {"fee_amount", {.kind = Kind::Number, .min = 0}, false},
                    {"restroom", flag, false},
                    {"surface", text, false},
                    {"hours", text, false},
                    {"water_body", text, false},
                    {"city", text, false},
                    {"county", text},
                    {"town", schema::oneOf(std::move(towns))},
                }))},
  });
}

// What the schema cannot say: every field present even when null, the id prefix, unique ids.
void checkRecords(const Json& records, std::vector<schema::Violation>& out) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Json& record = records[i];
    const std::string path = "ramps[" + std::to_string(i) + "]";
    for (const std::string_view field : kRecordFields) {
      if (!record.contains(field)) {
        out.push_back({path + "." + std::string(field), "missing (null if unknown)"});
      }
    }
    const auto id = record.at("id").get<std::string>();
    if (!id.starts_with(kIdPrefix)) out.push_back({path + ".id", "must begin with \"ramp-\""});
    if (!ids.insert(id).second) out.push_back({path + ".id", "duplicate id \"" + id + "\""});
  }
}

RampRecord recordOf(const Json& record) {
  return {
      .id = record.at("id").get<std::string>(),
      .name = record.at("name").get<std::string>(),
      .lat = record.at("lat").get<double>(),
      .lon = record.at("lon").get<double>(),
      .kind = record.at("kind").get<std::string>(),
      .lanes = core::optionalMember<int>(record, "lanes"),
      .dock = core::optionalMember<bool>(record, "dock"),
      .trailer_spaces = core::optionalMember<int>(record, "trailer_spaces"),
      .fee = core::optionalMember<std::string>(record, "fee"),
      .fee_amount = core::optionalMember<double>(record, "fee_amount"),
      .restroom = core::optionalMember<bool>(record, "restroom"),
      .surface = core::optionalMember<std::string>(record, "surface"),
      .hours = core::optionalMember<std::string>(record, "hours"),
      .water_body = core::optionalMember<std::string>(record, "water_body"),
      .city = core::optionalMember<std::string>(record, "city"),
      .county = record.at("county").get<std::string>(),
      .town = record.at("town").get<std::string>(),
  };
}

template <typename T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::vector<RampRecord> parseRampDocument(std::string_view json_text, std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  std::vector<schema::Violation> violations = schema::validate(document, documentRule());
  if (violations.empty()) checkRecords(document.at("ramps"), violations);
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));

  std::vector<RampRecord> ramps;
  for (const Json& record : document.at("ramps")) ramps.push_back(recordOf(record));
  return ramps;
}

std::span<const RampRecord> allRamps() {
  static const std::vector<RampRecord> ramps =
      parseRampDocument(embedded::ramps_json(), "ramps.json");
  return ramps;
}

std::vector<const RampRecord*> rampsNear(std::span<const RampRecord> ramps, double centre_lat,
                                         double centre_lon) {
  std::vector<std::pair<double, const RampRecord*>> near;
  for (const RampRecord& ramp : ramps) {
    const double measure = core::townAreaMeasure(ramp.lat, ramp.lon, centre_lat, centre_lon);
    if (measure <= core::kTownAreaRadiusDegrees) near.emplace_back(measure, &ramp);
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const RampRecord*> result;
  for (const auto& [measure, ramp] : near) result.push_back(ramp);
  return result;
}

std::vector<const RampRecord*> rampsNear(double centre_lat, double centre_lon) {
  return rampsNear(allRamps(), centre_lat, centre_lon);
}

std::vector<const RampRecord*> paddleLaunches(std::span<const RampRecord> ramps) {
  std::vector<const RampRecord*> result;
  for (const RampRecord& ramp : ramps) {
    if (ramp.kind == kPaddleKind) result.push_back(&ramp);
  }
  return result;
}

std::vector<const RampRecord*> paddleLaunches() { return paddleLaunches(allRamps()); }

void to_json(core::Json& out, const RampRecord& ramp) {
  out = Json::object();
  out["id"] = ramp.id;
  out["name"] = ramp.name;
  out["lat"] = ramp.lat;
  out["lon"] = ramp.lon;
  out["kind"] = ramp.kind;
  out["lanes"] = orNull(ramp.lanes);
  out["dock"] = orNull(ramp.dock);
  out["trailer_spaces"] = orNull(ramp.trailer_spaces);
  out["fee"] = orNull(ramp.fee);
  out["fee_amount"] = orNull(ramp.fee_amount);
  out["restroom"] = orNull(ramp.restroom);
  out["surface"] = orNull(ramp.surface);
  out["hours"] = orNull(ramp.hours);
  out["water_body"] = orNull(ramp.water_body);
  out["city"] = orNull(ramp.city);
  out["county"] = ramp.county;
  out["town"] = ramp.town;
}

}  // namespace tarrowind::catalogue
