// Reef structure for the structure fish: the five curated structures
// (data/structures/structures.json) and the FWC artificial reefs built at load from the clustered
// source rows of FWC's published deployments (data/structures/fwc-reefs.json), with the lookups
// around a town and by id.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/spots.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {

struct StructureRecord {
  std::string id;
  std::string region_id;  // "sw-florida" for curated records, "florida" for FWC reefs
  std::string name;
  std::string source;  // "fwc-artificial-reef", "noaa-bathymetry" or "curated"
  double lat = 0;
  double lon = 0;
  std::string water_body_id;
  std::string type;  // structure type
  double depth_ft = 0;
  std::optional<double> relief_ft;  // height off the bottom
  std::string relief_class;         // "low", "moderate" or "high"
  std::string bottom_hardness;      // "hard", "mixed" or "soft"
  std::optional<std::string> material;
  std::string tide_station_id;
  bool nearshore = false;
  std::optional<std::string> note;
  bool verified = false;
  std::string created_at;
  bool approximate = false;  // the mark stands in for the structure; see `position`
  std::optional<PositionSource> position;
  friend bool operator==(const StructureRecord&, const StructureRecord&) = default;
};

// One clustered site of FWC's published reef deployments, as the reef import writes it.
struct FwcReefRow {
  std::string id;  // "fwc-" + slug of the name
  std::string name;
  double lat = 0;
  double lon = 0;
  double depth_ft = 0;  // 1 to 45
  std::optional<double> relief_ft;
  std::optional<std::string> material;  // "Concrete", "Module", "Rock", "Other", "Vessel", "Metal"
  std::string county;
  std::string coast;  // "gulf" or "atlantic"
  std::string town;   // slug of the serving town
  int deployments = 1;
};

inline constexpr std::size_t kMaxStructuresNear = 30;
// A source row this close to a curated structure (town-area measure, cosine at the row's
// latitude; about 0.4 mile) is the same reef and is dropped.
inline constexpr double kCuratedDuplicateDegrees = 0.006;

// "moderate" without a relief, "high" from 6 ft, "moderate" from 2 ft, else "low".
std::string reliefClass(std::optional<double> relief_ft);
// "FWC Manatee County artificial reef: module in ~22 ft, relief to 10 ft. 15 published
// deployments. FWC-published position; verify on the sounder."
std::string fwcReefNote(const FwcReefRow& row);

// The reef records of the rows, in row order. A row is dropped when its town has no tide station
// or when it lies within kCuratedDuplicateDegrees of a curated structure. Every record is checked
// like a built-in structure; a failure throws core::schema::SchemaError naming `what`.
std::vector<StructureRecord> buildFwcReefs(std::span<const FwcReefRow> rows,
                                           std::span<const StructureRecord> curated,
                                           std::string_view what = "fwc-reefs.json");

// Parses and validates a source-row document ({ "generated_by", "source", "rows": [...] }).
std::vector<FwcReefRow> parseFwcReefDocument(std::string_view json_text, std::string_view what);
// Parses and validates a curated document ({ "credit", "structures": [...] }).
std::vector<StructureRecord> parseStructureDocument(std::string_view json_text,
                                                    std::string_view what);

// The built-in records, loaded, built and validated on first use: the curated structures, then
// the FWC reefs in source-row order.
std::span<const StructureRecord> curatedStructures();
std::span<const StructureRecord> fwcReefs();
std::span<const StructureRecord> allStructures();

// A curated structure or FWC reef; nothing for an unknown id.
const StructureRecord* structureById(std::string_view id);

// Structures in the centre's town area, nearest first (catalogue order between equals), at most
// kMaxStructuresNear.
std::vector<const StructureRecord*> structuresNear(std::span<const StructureRecord> structures,
                                                   double centre_lat, double centre_lon);
std::vector<const StructureRecord*> structuresNear(double centre_lat, double centre_lon);

// Absent optional fields are left out.
void to_json(core::Json& out, const StructureRecord& structure);

}  // namespace tarrowind::catalogue
