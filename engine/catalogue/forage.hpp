// The forage calendar (data/species/forage.json): the bait moving along the coast each month and
// the species that follow it, with the month's list in reading order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {

// Longitude of the conditions engine's default centre (Sarasota), for reads given no place.
inline constexpr double kDefaultCentreLon = -82.53;

struct ForageRecord {
  std::string ref;
  std::string name;
  std::vector<std::string> months;       // month keys, at least one
  std::vector<std::string> peak_months;  // each one also in `months`
  std::string where;                     // one line
  std::string note;                      // two sentences
  std::vector<std::string> species;      // species refs that feed on it
};

// A forage row as shown for one month.
struct ForageNow {
  std::string ref;
  std::string name;
  bool peaking = false;
  std::string where;
  std::string note;
  std::vector<std::string> species;
};

// Parses and validates a forage document ({ "credit": ..., "forage": [...] }); every species a
// row names must be one of `species_refs`. Any violation throws core::schema::SchemaError.
std::vector<ForageRecord> parseForageDocument(std::string_view json_text, std::string_view what,
                                              std::span<const std::string> species_refs);

// The built-in rows in file order; loaded and validated on first use.
std::span<const ForageRecord> allForage();

// The rows active in a month ("jan" .. "dec"): those peaking in it first, then by name as a US
// English reader sorts it. An unknown month key gives no rows.
std::vector<const ForageRecord*> forageFor(std::span<const ForageRecord> rows,
                                           std::string_view month_key);
std::vector<const ForageRecord*> forageFor(std::string_view month_key);

// The built-in rows of the local month at `at`, in the order of forageFor.
std::vector<ForageNow> forageNow(core::Instant at, double lon = kDefaultCentreLon);

void to_json(core::Json& out, const ForageRecord& row);
void to_json(core::Json& out, const ForageNow& row);

}  // namespace tarrowind::catalogue
