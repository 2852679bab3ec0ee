// The thirteen curated spots around Sarasota Bay and Charlotte Harbor (data/structures/spots.json),
// the lookups that pick them around a town, and the survey-derived habitat of each spot
// (data/structures/spot-habitat.json). Reef structure and candidate water have their own files.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/towns.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {

struct SpotGeometry {
  double lat = 0;
  double lon = 0;
  friend bool operator==(const SpotGeometry&, const SpotGeometry&) = default;
};

struct DepthRangeFt {
  double shallowest = 0;
  double deepest = 0;
  friend bool operator==(const DepthRangeFt&, const DepthRangeFt&) = default;
};

// The tide that fishes, the months it fishes and the wind directions the water is sheltered from
// ("n" .. "nw" or "any"; empty when none is listed).
struct BestWhen {
  std::string tide;
  std::vector<std::string> season;
  std::vector<std::string> wind;
  friend bool operator==(const BestWhen&, const BestWhen&) = default;
};

// The public reference point a built-in mark was taken from.
struct PositionSource {
  std::string dataset;
  std::string ref;
  std::string name;
  friend bool operator==(const PositionSource&, const PositionSource&) = default;
};

struct SpotRecord {
  std::string id;
  std::string region_id;
  std::string name;
  std::string water_body_id;
  SpotGeometry geometry;
  std::string spot_type;
  std::string bottom;
  DepthRangeFt depth_ft;
  std::vector<std::string> target_species;
  BestWhen best_when;
  std::string tide_station_id;
  std::string note;
  bool verified = false;
  std::string created_at;
  bool approximate = false;  // the mark stands in for the spot; see `position`
  std::optional<PositionSource> position;
  friend bool operator==(const SpotRecord&, const SpotRecord&) = default;
};

// Parses and validates a spots document ({ "credit", "spots": [...] }). Any violation, an unknown
// species ref or tide station, or a repeated id throws core::schema::SchemaError naming `what`.
std::vector<SpotRecord> parseSpotDocument(std::string_view json_text, std::string_view what);

// The built-in spots in catalogue order; loaded and validated on first use.
std::span<const SpotRecord> allSpots();
// Nothing for an unknown id.
const SpotRecord* spotById(std::string_view id);

// The spots in the centre's town area, nearest first (catalogue order between equals).
std::vector<const SpotRecord*> spotsNear(std::span<const SpotRecord> spots, double centre_lat,
                                         double centre_lon);
std::vector<const SpotRecord*> spotsNear(double centre_lat, double centre_lon);

struct SpotListEntry {
  std::string id;
  std::string name;
  double lat = 0;
  double lon = 0;
};
inline constexpr std::size_t kDefaultSpotListCount = 6;
// The first `count` of spotsNear.
std::vector<SpotListEntry> spotListNear(double centre_lat, double centre_lon,
                                        std::size_t count = kDefaultSpotListCount);

// 69 × the town-area measure from the centre, in miles.
double milesFromCentre(double lat, double lon, double centre_lat, double centre_lon);

// The curated spots as nameForPoint takes them: nameForPoint(lat, lon, curatedSpotLocations()).
std::span<const SpotLocation> curatedSpotLocations();

// Survey-derived habitat, one record of each kind per spot.

struct SeagrassSummary {
  double grass_share = 0;   // share of the water within half a mile mapped as seagrass, 0..1
  double patchy_share = 0;  // share of that grass mapped as patchy, 0..1
  int patches = 0;
  double edge_m = 0;  // length of grass edge
  std::optional<int> mapped_year;
  friend bool operator==(const SeagrassSummary&, const SeagrassSummary&) = default;
};

struct SeagrassEdgePoint {
  double lat = 0;  // nearest point of the grass edge
  double lon = 0;
  double distance_m = 0;
  double runs_deg = 0;  // compass direction the edge runs
  double segment_m = 0;
  std::string cover;  // "Continuous" or "Discontinuous"
  friend bool operator==(const SeagrassEdgePoint&, const SeagrassEdgePoint&) = default;
};

struct SeagrassEdge {
  int rings_in_box = 0;
  std::optional<int> mapped_year;
  std::optional<SeagrassEdgePoint> edge;
  friend bool operator==(const SeagrassEdge&, const SeagrassEdge&) = default;
};

struct OysterBed {
  double lat = 0;
  double lon = 0;
  double area_m2 = 0;
  double distance_m = 0;
  friend bool operator==(const OysterBed&, const OysterBed&) = default;
};

struct OysterBeds {
  int beds_in_box = 0;
  std::vector<OysterBed> beds;  // up to three, largest first
  friend bool operator==(const OysterBeds&, const OysterBeds&) = default;
};

struct BathySummary {
  double centre_m = 0;  // surveyed elevation at the mark, negative below the datum
  double deepest_150_m = 0;
  double deepest_400_m = 0;
  double water_share_400 = 0;
  std::optional<int> deep_6ft_within_m;  // 150 or 400: how close six feet of water lies
  friend bool operator==(const BathySummary&, const BathySummary&) = default;
};

struct SurveyFeature {
  std::string kind;  // "pothole", "drop" or "bar"
  double lat = 0;
  double lon = 0;
  double depth_ft = 0;
  double relief_ft = 0;
  std::optional<double> shallow_ft;  // a drop's depth on its shallow side
  friend bool operator==(const SurveyFeature&, const SurveyFeature&) = default;
};

struct SurveyFeatures {
  int samples = 0;
  double water_share = 0;
  double shallow_ft = 0;
  double median_ft = 0;
  double deep_ft = 0;
  double resolution_deg = 0;
  double resolution_m = 0;
  std::vector<SurveyFeature> features;  // up to three
  friend bool operator==(const SurveyFeatures&, const SurveyFeatures&) = default;
};

struct SpotHabitatRecord {
  SeagrassSummary seagrass;
  SeagrassEdge seagrass_edge;
  OysterBeds oyster;
  BathySummary bathy;
  SurveyFeatures survey;
  friend bool operator==(const SpotHabitatRecord&, const SpotHabitatRecord&) = default;
};

using SpotHabitatMap = std::map<std::string, SpotHabitatRecord, std::less<>>;

// Parses and validates a habitat document ({ "generated_by", "source", "spots": { id: ... } });
// every key must be one of `spots`. Violations throw core::schema::SchemaError naming `what`.
SpotHabitatMap parseSpotHabitatDocument(std::string_view json_text, std::string_view what,
                                        std::span<const SpotRecord> spots);

// The built-in habitat records by spot id (empty until the survey import has been run).
const SpotHabitatMap& allSpotHabitat();
// Nothing for a spot without a record.
const SpotHabitatRecord* habitatForSpot(std::string_view spot_id);

struct SpotHabitatSummary {
  SeagrassSummary seagrass;
  BathySummary bathy;
};
// Spot id -> { seagrass, bathy } for every spot with a habitat record.
std::map<std::string, SpotHabitatSummary, std::less<>> spotHabitat();

void to_json(core::Json& out, const SpotRecord& spot);
void to_json(core::Json& out, const SpotHabitatRecord& habitat);

}  // namespace tarrowind::catalogue
