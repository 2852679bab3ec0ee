// Loads the curated structures and the FWC source rows, builds the reef records, validates every
// record and answers the lookups.
#include "catalogue/structures.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "catalogue/date_time_field.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/stations.hpp"
#include "catalogue/town_area_list.hpp"
#include "catalogue/vocabularies.hpp"
#include "core/geo.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view structures_json();
std::string_view fwc_reefs_json();
}  // namespace tarrowind::embedded

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using schema::Kind;
using schema::Violation;

constexpr std::string_view kFwcRegion = "florida";
constexpr std::string_view kFwcSource = "fwc-artificial-reef";
constexpr std::string_view kFwcCreatedAt = "2026-07-02T00:00:00Z";
constexpr double kHighReliefFt = 6;
constexpr double kModerateReliefFt = 2;

schema::Rule structureRule() {
  const schema::Rule text{.kind = Kind::Text};
  const schema::Rule flag{.kind = Kind::Boolean};
  return schema::objectOf({
      {"id", {.kind = Kind::Slug}},
      {"region_id", {.kind = Kind::Slug}},
      {"name", text},
      {"source", schema::oneOf({"fwc-artificial-reef", "noaa-bathymetry", "curated"})},
      {"lat", schema::numberIn(-90, 90)},
      {"lon", schema::numberIn(-180, 180)},
      {"water_body_id", {.kind = Kind::Slug}},
      {"type", schema::oneOf(vocabularyWords(kStructureTypes))},
      {"depth_ft", {.kind = Kind::Number, .min = 0}},
      {"relief_ft", {.kind = Kind::Number, .min = 0}, false},
      {"relief_class", schema::oneOf({"low", "moderate", "high"})},
      {"bottom_hardness", schema::oneOf({"hard", "mixed", "soft"})},
      {"material", text, false},
      {"tide_station_id", text},
      {"nearshore", flag},
      {"note", text, false},
      {"verified", flag, false},
      {"created_at", text},
      {"approximate", flag, false},
      {"position", schema::objectOf({{"dataset", text}, {"ref", text}, {"name", text}}), false},
  });
}

schema::Rule fwcRowRule() {
  const schema::Rule text{.kind = Kind::Text};
  return schema::objectOf({
      {"id", {.kind = Kind::Slug}},
      {"name", text},
      {"lat", schema::numberIn(-90, 90)},
      {"lon", schema::numberIn(-180, 180)},
      {"depth_ft", schema::numberIn(1, 45)},
      {"relief_ft", {.kind = Kind::Number, .min = 0}, false},
      {"material", schema::oneOf({"Concrete", "Module", "Rock", "Other", "Vessel", "Metal"}),
       false},
      {"county", text},
      {"coast", schema::oneOf({"gulf", "atlantic"})},
      {"town", {.kind = Kind::Slug}},
      {"deployments", {.kind = Kind::Integer, .min = 1}},
  });
}

// What the schema cannot say about a structure; the tide station check reads the station file.
void checkStructure(const Json& record, const std::string& path, std::vector<Violation>& out) {
  if (record.at("name").get<std::string>().empty()) out.push_back({path + ".name", "empty"});
  if (!isDateTimeWithZone(record.at("created_at").get<std::string>())) {
    out.push_back({path + ".created_at", "expected an ISO date-time with a zone"});
  }
  const auto station = record.at("tide_station_id").get<std::string>();
  if (tideStationById(station) == nullptr) {
    out.push_back({path + ".tide_station_id", "unknown tide station \"" + station + "\""});
  }
}

// Throws when any record fails, listing every fault with its index.
void requireValidStructures(std::span<const StructureRecord> structures, std::string_view what) {
  const schema::Rule rule = structureRule();
  std::vector<Violation> violations;
  std::set<std::string> ids;
  for (std::size_t i = 0; i < structures.size(); ++i) {
    const std::string path = "structures[" + std::to_string(i) + "]";
    const Json record = structures[i];
    const auto found = schema::validate(record, rule, path);
    violations.insert(violations.end(), found.begin(), found.end());
    if (found.empty()) checkStructure(record, path, violations);
    if (!ids.insert(structures[i].id).second) {
      violations.push_back({path + ".id", "duplicate id \"" + structures[i].id + "\""});
    }
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));
}

std::optional<PositionSource> positionOf(const Json& record) {
  const auto it = record.find("position");
  if (it == record.end() || it->is_null()) return std::nullopt;
  return PositionSource{it->at("dataset").get<std::string>(), it->at("ref").get<std::string>(),
                        it->at("name").get<std::string>()};
}

StructureRecord structureOf(const Json& record) {
  return {
      .id = record.at("id").get<std::string>(),
      .region_id = record.at("region_id").get<std::string>(),
      .name = record.at("name").get<std::string>(),
      .source = record.at("source").get<std::string>(),
      .lat = record.at("lat").get<double>(),
      .lon = record.at("lon").get<double>(),
      .water_body_id = record.at("water_body_id").get<std::string>(),
      .type = record.at("type").get<std::string>(),
      .depth_ft = record.at("depth_ft").get<double>(),
      .relief_ft = core::optionalMember<double>(record, "relief_ft"),
      .relief_class = record.at("relief_class").get<std::string>(),
      .bottom_hardness = record.at("bottom_hardness").get<std::string>(),
      .material = core::optionalMember<std::string>(record, "material"),
      .tide_station_id = record.at("tide_station_id").get<std::string>(),
      .nearshore = record.at("nearshore").get<bool>(),
      .note = core::optionalMember<std::string>(record, "note"),
      .verified = core::optionalMember<bool>(record, "verified").value_or(false),
      .created_at = record.at("created_at").get<std::string>(),
      .approximate = core::optionalMember<bool>(record, "approximate").value_or(false),
      .position = positionOf(record),
  };
}

FwcReefRow fwcRowOf(const Json& row) {
  return {
      .id = row.at("id").get<std::string>(),
      .name = row.at("name").get<std::string>(),
      .lat = row.at("lat").get<double>(),
      .lon = row.at("lon").get<double>(),
      .depth_ft = row.at("depth_ft").get<double>(),
      .relief_ft = core::optionalMember<double>(row, "relief_ft"),
      .material = core::optionalMember<std::string>(row, "material"),
      .county = row.at("county").get<std::string>(),
      .coast = row.at("coast").get<std::string>(),
      .town = row.at("town").get<std::string>(),
      .deployments = row.at("deployments").get<int>(),
  };
}

// The shortest text that reads back as the same number: 22, 5.9, 0.25.
std::string numberText(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// hypot(Δlat, Δlon × cos(row latitude)): the measure the duplicate rule uses.
bool standsOnCurated(const FwcReefRow& row, std::span<const StructureRecord> curated) {
  const double cos_lat = std::cos(core::degreesToRadians(row.lat));
  for (const StructureRecord& structure : curated) {
    const double measure = std::hypot(row.lat - structure.lat, (row.lon - structure.lon) * cos_lat);
    if (measure <= kCuratedDuplicateDegrees) return true;
  }
  return false;
}

StructureRecord reefOf(const FwcReefRow& row, std::string tide_station_id) {
  return {
      .id = row.id,
      .region_id = std::string(kFwcRegion),
      .name = row.name,
      .source = std::string(kFwcSource),
      .lat = row.lat,
      .lon = row.lon,
      .water_body_id = row.coast == "atlantic" ? "atlantic-nearshore" : "gulf-nearshore",
      .type = "artificial-reef",
      .depth_ft = row.depth_ft,
      .relief_ft = row.relief_ft,
      .relief_class = reliefClass(row.relief_ft),
      .bottom_hardness = "hard",
      .material = row.material,
      .tide_station_id = std::move(tide_station_id),
      .nearshore = true,
      .note = fwcReefNote(row),
      .verified = true,
      .created_at = std::string(kFwcCreatedAt),
  };
}

// Curated structures first, then the FWC reefs, in one list so that every lookup hands out the
// same records.
struct BuiltIn {
  std::vector<StructureRecord> all;
  std::size_t curated_count = 0;
};

const BuiltIn& builtIn() {
  static const BuiltIn built = [] {
    BuiltIn b;
    b.all = parseStructureDocument(embedded::structures_json(), "structures.json");
    b.curated_count = b.all.size();
    const auto rows = parseFwcReefDocument(embedded::fwc_reefs_json(), "fwc-reefs.json");
    const auto reefs = buildFwcReefs(rows, b.all);
    b.all.insert(b.all.end(), reefs.begin(), reefs.end());
    requireValidStructures(b.all, "structures.json and fwc-reefs.json");
    return b;
  }();
  return built;
}

}  // namespace

std::string reliefClass(std::optional<double> relief_ft) {
  if (!relief_ft) return "moderate";
  if (*relief_ft >= kHighReliefFt) return "high";
  if (*relief_ft >= kModerateReliefFt) return "moderate";
  return "low";
}

std::string fwcReefNote(const FwcReefRow& row) {
  std::string note = "FWC " + row.county + " County artificial reef: ";
  note += row.material ? lowerCase(*row.material) : "reef material";
  note += " in ~" + numberText(row.depth_ft) + " ft";
  if (row.relief_ft) note += ", relief to " + numberText(*row.relief_ft) + " ft";
  note += ".";
  if (row.deployments > 1)
    note += " " + std::to_string(row.deployments) + " published deployments.";
  note += " FWC-published position; verify on the sounder.";
  return note;
}

std::vector<StructureRecord> buildFwcReefs(std::span<const FwcReefRow> rows,
                                           std::span<const StructureRecord> curated,
                                           std::string_view what) {
  std::vector<StructureRecord> reefs;
  for (const FwcReefRow& row : rows) {
    const auto station = townTideStation(row.town);
    if (!station || standsOnCurated(row, curated)) continue;
    reefs.push_back(reefOf(row, station->id));
  }
  requireValidStructures(reefs, what);
  return reefs;
}

std::vector<FwcReefRow> parseFwcReefDocument(std::string_view json_text, std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  const schema::Rule rule = schema::objectOf({
      {"generated_by", {.kind = Kind::Text}},
      {"source", {.kind = Kind::Text}, false},
      {"rows", schema::arrayOf(fwcRowRule())},
  });
  std::vector<Violation> violations = schema::validate(document, rule);
  if (violations.empty()) {
    std::set<std::string> ids;
    const Json& rows = document.at("rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto id = rows[i].at("id").get<std::string>();
      const std::string path = "rows[" + std::to_string(i) + "].id";
      if (!id.starts_with("fwc-")) violations.push_back({path, "must begin with \"fwc-\""});
      if (!ids.insert(id).second) violations.push_back({path, "duplicate id \"" + id + "\""});
    }
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));

  std::vector<FwcReefRow> rows;
  for (const Json& row : document.at("rows")) rows.push_back(fwcRowOf(row));
  return rows;
}

std::vector<StructureRecord> parseStructureDocument(std::string_view json_text,
                                                    std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  const schema::Rule rule = schema::objectOf({
      {"credit", {.kind = Kind::Object}, false},
      {"structures", {.kind = Kind::Array}},
  });
  schema::requireValid(document, rule, what);
  // Each record is checked in full here; a record that fails its schema is not read.
  std::vector<Violation> violations;
  const schema::Rule record_rule = structureRule();
  const Json& records = document.at("structures");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string path = "structures[" + std::to_string(i) + "]";
    const auto found = schema::validate(records[i], record_rule, path);
    violations.insert(violations.end(), found.begin(), found.end());
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));

  std::vector<StructureRecord> structures;
  for (const Json& record : records) structures.push_back(structureOf(record));
  requireValidStructures(structures, what);
  return structures;
}

std::span<const StructureRecord> curatedStructures() {
  return std::span(builtIn().all).first(builtIn().curated_count);
}

std::span<const StructureRecord> fwcReefs() {
  return std::span(builtIn().all).subspan(builtIn().curated_count);
}

std::span<const StructureRecord> allStructures() { return builtIn().all; }

const StructureRecord* structureById(std::string_view id) {
  for (const StructureRecord& structure : allStructures()) {
    if (structure.id == id) return &structure;
  }
  return nullptr;
}

std::vector<const StructureRecord*> structuresNear(std::span<const StructureRecord> structures,
                                                   double centre_lat, double centre_lon) {
  auto near = nearestInTownArea(structures, centre_lat, centre_lon, [](const StructureRecord& s) {
    return std::pair{s.lat, s.lon};
  });
  if (near.size() > kMaxStructuresNear) near.resize(kMaxStructuresNear);
  return near;
}

std::vector<const StructureRecord*> structuresNear(double centre_lat, double centre_lon) {
  return structuresNear(allStructures(), centre_lat, centre_lon);
}

void to_json(core::Json& out, const StructureRecord& structure) {
  out = Json::object();
  out["id"] = structure.id;
  out["region_id"] = structure.region_id;
  out["name"] = structure.name;
  out["source"] = structure.source;
  out["lat"] = structure.lat;
  out["lon"] = structure.lon;
  out["water_body_id"] = structure.water_body_id;
  out["type"] = structure.type;
  out["depth_ft"] = structure.depth_ft;
  if (structure.relief_ft) out["relief_ft"] = *structure.relief_ft;
  out["relief_class"] = structure.relief_class;
  out["bottom_hardness"] = structure.bottom_hardness;
  if (structure.material) out["material"] = *structure.material;
  out["tide_station_id"] = structure.tide_station_id;
  out["nearshore"] = structure.nearshore;
  if (structure.note) out["note"] = *structure.note;
  out["verified"] = structure.verified;
  out["created_at"] = structure.created_at;
  out["approximate"] = structure.approximate;
  if (structure.position) {
    out["position"] = {{"dataset", structure.position->dataset},
                       {"ref", structure.position->ref},
                       {"name", structure.position->name}};
  }
}

}  // namespace tarrowind::catalogue
