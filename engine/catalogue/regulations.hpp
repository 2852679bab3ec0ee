// The built-in copy of Florida's recreational saltwater rules: one rule per species and state
// jurisdiction, the nine regions that snook, redfish and spotted seatrout are managed by, and the
// lookups that pick the rules in force at a place. Season checks live in season_status.hpp.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.hpp"

namespace tarrowind::catalogue {

// One open-season window, "MM-DD" to "MM-DD" inclusive; `from` after `to` runs over the new year.
struct SeasonWindow {
  std::string from;
  std::string to;
  friend bool operator==(const SeasonWindow&, const SeasonWindow&) = default;
};

struct RegulationRule {
  std::string id;  // "00000000-0000-4000-8000-" + 12-digit build counter
  std::string region_id = "florida";
  std::string species;       // species ref
  std::string jurisdiction;  // "fl-gulf-state", "fl-atlantic-state", "fl-keys"
  std::optional<double> min_length_in;
  std::optional<double> max_length_in;  // with a minimum, a slot
  std::string length_method = "total";  // or "fork"
  std::optional<int> bag_limit;         // per angler per day; 0 is no harvest, absent none set
  std::optional<int> vessel_limit;
  std::optional<std::string> aggregate_group;
  std::vector<SeasonWindow> season_open;  // empty: open all year
  std::vector<std::string> special_rules;
  std::string status = "live";  // or "superseded"
  std::string effective_from;   // "YYYY-MM-DD"
  std::optional<std::string> effective_to;
  std::string source_url;
  std::string citation;
  std::string last_verified_at;  // ISO date-time
  std::string created_at;
  friend bool operator==(const RegulationRule&, const RegulationRule&) = default;
};

// A management region of snook, redfish and spotted seatrout.
struct Region {
  std::string ref;       // "panhandle" .. "northeast"
  std::string name;      // "Panhandle"
  std::string coast;     // "gulf" or "atlantic"
  std::string boundary;  // one or two sentences on where the region lies
  std::string boundary_by;
  std::string boundary_url;
};

// A row of the regional table: what replaces the jurisdiction rule of a species in the listed
// regions.
struct RegionalRule {
  std::string species;
  std::vector<std::string> regions;
  std::optional<double> min_length_in;
  std::optional<double> max_length_in;
  std::optional<int> bag_limit;
  std::optional<int> vessel_limit;
  std::vector<SeasonWindow> season_open;
  std::vector<std::string> special_rules;
  std::string source_url;  // the species' own FWC page
  std::string last_verified_at;
};

// Everything the regulations file holds.
struct RegulationsDocument {
  std::vector<std::pair<std::string, std::string>> jurisdiction_labels;
  std::vector<std::pair<std::string, std::string>> special_rule_texts;  // key, text
  std::vector<RegulationRule> rules;
  std::vector<Region> regions;
  std::vector<RegionalRule> regional_rules;
};

// Parses and validates a regulations document; any bad record, a repeated rule id or region, or
// a regional row naming an unknown region throws (core::schema::SchemaError for record faults).
RegulationsDocument parseRegulationsDocument(std::string_view json_text, std::string_view what);

void to_json(core::Json& out, const SeasonWindow& window);
void to_json(core::Json& out, const RegulationRule& rule);
void to_json(core::Json& out, const Region& region);

// Checks a rule record against the rule schema; throws core::schema::SchemaError naming `what`.
void validateRuleRecord(const core::Json& record, std::string_view what);

// The 42 built-in rules in build order; loaded and validated on first use.
std::span<const RegulationRule> allRules();
// The built-in rules of one jurisdiction, in build order (none for "federal", "all" or unknown).
std::vector<RegulationRule> rulesForJurisdiction(std::string_view jurisdiction);
// "Gulf state waters", ...; nothing for a jurisdiction without a label.
std::optional<std::string_view> jurisdictionLabel(std::string_view jurisdiction);
// The explanation shown with a special rule key; nothing for a key without one.
std::optional<std::string_view> specialRuleText(std::string_view key);

// The nine regions in region order.
std::span<const Region> allRegions();
// The region with that ref; an unknown ref throws std::out_of_range("unknown snook region " + ref).
const Region& regionByRef(std::string_view ref);

// True for the species managed by region: snook, redfish and speckled-trout.
bool hasRegionalRules(std::string_view species);

// Where a place lies: its coast class ("gulf", "atlantic", "keys", "inland") and county.
struct CoastPlace {
  double lat = 0;
  double lon = 0;
  std::string coast;
  std::optional<std::string> county;
};

// The region a place lies in; nullptr for an inland place.
const Region* regionForPlace(const CoastPlace& place);
// The regions a county touches, in region order (empty for inland and unplaced counties).
std::vector<const Region*> regionsForCounty(std::string_view county, std::string_view coast);
// True when the regions do not all share the first one's regional rules.
bool regionalRulesDiffer(std::span<const Region* const> regions);
// A copy of the rules with the region's rules laid over those of the regional species; each
// replaced rule keeps its id and is validated again. A null region gives a plain copy.
std::vector<RegulationRule> applyRegion(std::span<const RegulationRule> rules,
                                        const Region* region);

// The centre of a read: a town (by slug) or a bare point.
struct Centre {
  std::optional<std::string> slug;
  double lat = 0;
  double lon = 0;
};

// The rules in force at the centre: its town's county gives the jurisdiction and coast class
// (Gulf state waters when the county is unknown), its coordinates the region.
std::vector<RegulationRule> rulesForPlace(const Centre& centre);

struct SizeLimits {
  std::optional<double> min;
  std::optional<double> max;
  std::optional<int> bag;
};
void to_json(core::Json& out, const SizeLimits& limits);

// Species → size and bag limits of the rules in force at the centre.
std::map<std::string, SizeLimits> sizeLimitsForPlace(const Centre& centre);

}  // namespace tarrowind::catalogue
