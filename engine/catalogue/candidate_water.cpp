// Loads and validates the candidate-water rows and answers the lookup around a town.
#include "catalogue/candidate_water.hpp"

#include <array>
#include <set>

#include "catalogue/town_area_list.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view candidate_water_json();
}

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using schema::Kind;
using schema::Violation;

constexpr std::array<CandidateKind, 8> kKinds = {{
    {"reef", "channel-dropoff", "Reef / hard bottom", "snapper, grouper, snook", true},
    {"wreck", "channel-dropoff", "Wreck", "snapper, grouper, cobia", true},
    {"obstruction", "channel-dropoff", "Rock / obstruction", "snapper, sheepshead, grouper", true},
    {"rock", "channel-dropoff", "Rock / obstruction", "snapper, sheepshead, grouper", true},
    {"breakwater", "down-current-rock", "Breakwater / jetty", "snook, sheepshead, redfish", false},
    {"groyne", "down-current-rock", "Groyne / rock jetty", "snook, sheepshead", false},
    {"pier", "shadow-line", "Fishing pier", "snook, trout, mackerel", true},
    {"fishing", "shadow-line", "Fishing access", "snook, trout", false},
}};

const CandidateKind* kindOf(std::string_view kind) {
  for (const CandidateKind& known : kKinds) {
    if (known.kind == kind) return &known;
  }
  return nullptr;
}

// "osm-node-123" or "osm-way-123".
bool isOsmId(std::string_view id) {
  std::string_view digits;
  if (id.starts_with("osm-node-")) {
    digits = id.substr(9);
  } else if (id.starts_with("osm-way-")) {
    digits = id.substr(8);
  } else {
    return false;
  }
  if (digits.empty()) return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

schema::Rule documentRule() {
  std::vector<std::string> kinds;
  for (const CandidateKind& kind : kKinds) kinds.emplace_back(kind.kind);
  const schema::Rule text{.kind = Kind::Text};
  return schema::objectOf({
      {"generated_by", text},
      {"source", text, false},
      {"rows", schema::arrayOf(schema::objectOf({
                   {"id", text},
                   {"name", text},
                   {"lat", schema::numberIn(-90, 90)},
                   {"lon", schema::numberIn(-180, 180)},
                   {"kind", schema::oneOf(std::move(kinds))},
                   {"feature", text},
                   {"label", text},
                   {"species", text},
                   {"source", schema::oneOf({"OSM"})},
               }))},
  });
}

void checkRows(const Json& rows, std::vector<Violation>& out) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Json& row = rows[i];
    const std::string path = "rows[" + std::to_string(i) + "]";
    const auto id = row.at("id").get<std::string>();
    if (!isOsmId(id)) out.push_back({path + ".id", "expected osm-node-<id> or osm-way-<id>"});
    if (!ids.insert(id).second) out.push_back({path + ".id", "duplicate id \"" + id + "\""});
    if (row.at("name").get<std::string>().empty()) out.push_back({path + ".name", "empty"});
    const CandidateKind* kind = kindOf(row.at("kind").get<std::string>());
    const std::pair<std::string_view, std::string_view> agree[] = {
        {"feature", kind->feature}, {"label", kind->label}, {"species", kind->species}};
    for (const auto& [field, expected] : agree) {
      if (row.at(field).get<std::string>() != expected) {
        out.push_back({path + "." + std::string(field),
                       "expected \"" + std::string(expected) + "\" for its kind"});
      }
    }
  }
}

CandidateWater rowOf(const Json& row) {
  return {
      .id = row.at("id").get<std::string>(),
      .name = row.at("name").get<std::string>(),
      .lat = row.at("lat").get<double>(),
      .lon = row.at("lon").get<double>(),
      .kind = row.at("kind").get<std::string>(),
      .feature = row.at("feature").get<std::string>(),
      .label = row.at("label").get<std::string>(),
      .species = row.at("species").get<std::string>(),
      .source = row.at("source").get<std::string>(),
  };
}

}  // namespace

std::span<const CandidateKind> candidateKinds() { return kKinds; }

std::vector<CandidateWater> parseCandidateWaterDocument(std::string_view json_text,
                                                        std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  std::vector<Violation> violations = schema::validate(document, documentRule());
  if (violations.empty()) checkRows(document.at("rows"), violations);
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));

  std::vector<CandidateWater> rows;
  for (const Json& row : document.at("rows")) rows.push_back(rowOf(row));
  return rows;
}

std::span<const CandidateWater> allCandidateWater() {
  static const std::vector<CandidateWater> rows =
      parseCandidateWaterDocument(embedded::candidate_water_json(), "candidate-water.json");
  return rows;
}

std::vector<const CandidateWater*> candidateWaterNear(std::span<const CandidateWater> rows,
                                                      double centre_lat, double centre_lon) {
  auto near = nearestInTownArea(rows, centre_lat, centre_lon, [](const CandidateWater& row) {
    return std::pair{row.lat, row.lon};
  });
  std::erase_if(near, [](const CandidateWater* row) {
    const CandidateKind* kind = kindOf(row->kind);
    return kind == nullptr || !kind->listed;
  });
  return near;
}

std::vector<const CandidateWater*> candidateWaterNear(double centre_lat, double centre_lon) {
  return candidateWaterNear(allCandidateWater(), centre_lat, centre_lon);
}

void to_json(core::Json& out, const CandidateWater& row) {
  out = {{"id", row.id},       {"name", row.name},       {"lat", row.lat},
         {"lon", row.lon},     {"kind", row.kind},       {"feature", row.feature},
         {"label", row.label}, {"species", row.species}, {"source", row.source}};
}

}  // namespace tarrowind::catalogue
