// Candidate water: real fishing structure along the Florida coast taken from OpenStreetMap
// (data/structures/candidate-water.json): reefs, wrecks, rocks and obstructions, breakwaters,
// groynes, piers and fishing access points, each standing for a read-the-water feature.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace tarrowind::catalogue {

struct CandidateWater {
  std::string id;    // "osm-way-" or "osm-node-" + the OpenStreetMap id
  std::string name;  // the feature's name, or its label when it has none
  double lat = 0;
  double lon = 0;
  std::string kind;     // "reef", "wreck", "obstruction", "rock", "breakwater", "groyne", ...
  std::string feature;  // the read-the-water feature it stands for ("channel-dropoff", ...)
  std::string label;    // "Reef / hard bottom", "Fishing pier", ...
  std::string species;  // "snapper, grouper, snook"
  std::string source;   // "OSM"
  friend bool operator==(const CandidateWater&, const CandidateWater&) = default;
};

// What a kind stands for; the rows must agree with it.
struct CandidateKind {
  std::string_view kind;
  std::string_view feature;
  std::string_view label;
  std::string_view species;
  bool listed;  // whether candidateWaterNear lists it
};
std::span<const CandidateKind> candidateKinds();

// Parses and validates a candidate-water document ({ "generated_by", "source", "rows": [...] }):
// ids of the OpenStreetMap form and unique, kinds known, feature, label and species those of the
// kind. Any violation throws core::schema::SchemaError naming `what`.
std::vector<CandidateWater> parseCandidateWaterDocument(std::string_view json_text,
                                                        std::string_view what);

// The built-in rows in file order; loaded and validated on first use.
std::span<const CandidateWater> allCandidateWater();

// Rows of kinds "reef", "wreck", "rock", "obstruction" and "pier" in the centre's town area,
// nearest first (file order between equals); breakwaters, groynes and fishing access points are
// not listed.
std::vector<const CandidateWater*> candidateWaterNear(std::span<const CandidateWater> rows,
                                                      double centre_lat, double centre_lon);
std::vector<const CandidateWater*> candidateWaterNear(double centre_lat, double centre_lon);

void to_json(core::Json& out, const CandidateWater& row);

}  // namespace tarrowind::catalogue
