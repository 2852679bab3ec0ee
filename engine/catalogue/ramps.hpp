// The boat ramps and paddle-craft launches (data/ramps/ramps.json, imported from FWC's Florida
// Boat Ramp Inventory) and their lookups: every launch, the launches around a town, the paddle
// launches. Speed zones are speed_zones.hpp.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace tarrowind::catalogue {

inline constexpr std::string_view kRampKind = "ramp";
inline constexpr std::string_view kPaddleKind = "paddle";

// One launch. Every field is present in the data; unknown values are null there and absent here.
struct RampRecord {
  std::string id;  // "ramp-" + slug of the name, unique even where names repeat
  std::string name;
  double lat = 0;  // five decimals
  double lon = 0;
  std::string kind;  // "ramp" (trailer ramp) or "paddle" (paddle-craft launch)
  std::optional<int> lanes;
  std::optional<bool> dock;  // courtesy dock
  std::optional<int> trailer_spaces;
  std::optional<std::string> fee;    // "yes" or "no"
  std::optional<double> fee_amount;  // dollars
  std::optional<bool> restroom;
  std::optional<std::string> surface;  // as the inventory words it ("Concrete", ...)
  std::optional<std::string> hours;    // as worded ("24 Hours", ...)
  std::optional<std::string> water_body;
  std::optional<std::string> city;
  std::string county;  // as the inventory spells it; not a key into the county table
  std::string town;    // slug of the town the launch is filed under
};

// Parses and validates a ramps document ({ "generated_by", "source", "ramps": [...] }): every
// record has every field, ids are unique and begin with "ramp-", towns are known slugs. Any
// violation throws core::schema::SchemaError; malformed JSON throws std::runtime_error.
std::vector<RampRecord> parseRampDocument(std::string_view json_text, std::string_view what);

// The built-in launches in file order; loaded and validated on first use.
std::span<const RampRecord> allRamps();

// Every launch in the town area around the centre, nearest first by the town-area measure (file
// order among equals), with no limit: launches filed under other towns are included.
std::vector<const RampRecord*> rampsNear(std::span<const RampRecord> ramps, double centre_lat,
                                         double centre_lon);
std::vector<const RampRecord*> rampsNear(double centre_lat, double centre_lon);

// The launches of kind "paddle", in file order.
std::vector<const RampRecord*> paddleLaunches(std::span<const RampRecord> ramps);
std::vector<const RampRecord*> paddleLaunches();

// The record with every field, unknown values as null.
void to_json(core::Json& out, const RampRecord& ramp);

}  // namespace tarrowind::catalogue
