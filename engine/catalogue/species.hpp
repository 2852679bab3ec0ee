// The fourteen built-in species profiles (data/species/species.json): their records with the
// defaults filled in, the lookups by ref, the trophy overlay and the species labels and keys.
// The season calendars and the forage calendar are built on these in their own files.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace tarrowind::catalogue {

// A (low, high) pair such as a temperature band in degrees F or a depth band in feet.
struct Band {
  double low = 0;
  double high = 0;
  friend bool operator==(const Band&, const Band&) = default;
};

// The angler's prose shown on the species screens, one or two sentences each.
struct Behavior {
  std::string summary;
  std::string feeding;
  std::string forage;
  std::string time_of_day;
  std::string seasonal;
  std::string structure;
  std::string tactics;
  friend bool operator==(const Behavior&, const Behavior&) = default;
};

// Activity level ("low", "medium", "peak", ...) by month, January first; absent where the record
// gives no level for that month.
using MonthlyActivity = std::array<std::optional<std::string>, 12>;

struct SpawnRecord {
  std::vector<std::string> months;       // month keys, at least one
  std::vector<std::string> peak_months;  // each one also in `months`
  std::vector<std::string> moons;        // phase names; empty means any moon
  std::vector<std::string> spot_types;   // at least one
  std::optional<double> min_temp_f;
  std::optional<std::string> prime_tide;
  std::string where;  // "the passes, inlets, and beaches": used inside sentences
  friend bool operator==(const SpawnRecord&, const SpawnRecord&) = default;
};

// The big fish of a species, and what changes when the angler hunts it instead of numbers.
struct TrophyRecord {
  std::string label;  // "gator trout"
  double min_in = 0;
  std::string min_in_source;
  std::optional<Behavior> behavior;
  std::optional<Band> temp_optimal_f;
  std::optional<Band> temp_edge_f;
  std::optional<double> temp_shutdown_f;
  std::optional<std::string> prime_tide;
  std::optional<std::vector<std::string>> prime_spot_types;
  std::optional<std::vector<std::string>> prime_bottoms;
  std::optional<MonthlyActivity> monthly_activity;
  std::optional<std::string> cold_front_response;
  std::optional<bool> light_sensitive;
  std::optional<double> habitat_gate;
  friend bool operator==(const TrophyRecord&, const TrophyRecord&) = default;
};

struct SpeciesProfile {
  std::string ref;
  std::optional<std::string> scientific;
  std::optional<std::string> name;
  std::optional<Behavior> behavior;
  Band temp_optimal_f;
  std::optional<Band> temp_edge_f;
  // For sheepshead and black drum this lies above the optimal band: a heat limit.
  std::optional<double> temp_shutdown_f;
  std::string prime_tide;
  std::vector<std::string> prime_spot_types;
  std::vector<std::string> prime_bottoms;
  MonthlyActivity monthly_activity;
  std::string cold_front_response;
  std::optional<SpawnRecord> spawn;
  bool gamefish = true;  // only gamefish are ranked and given feeding windows
  std::optional<TrophyRecord> trophy;
  bool light_sensitive = false;
  double habitat_gate = 1;           // 0..1, how strictly the ranking holds the fish to its habitat
  bool is_structure_target = false;  // ranked on reef structure instead of shoreline spots
  std::optional<double> temp_inshore_trigger_f;
  std::optional<double> temp_offshore_exit_f;
  std::vector<std::string> structure_affinity;
  std::optional<Band> depth_band_ft;
  friend bool operator==(const SpeciesProfile&, const SpeciesProfile&) = default;
};

enum class TargetMode { Numbers, Trophy };

// "numbers" or "trophy"; nothing for any other text.
std::optional<TargetMode> parseTargetMode(std::string_view text);
std::string_view targetModeName(TargetMode mode);

// Who wrote the prose of the built-in records (the program itself) and where a reader can check
// the biology.
struct ProseCredit {
  std::string who;
  std::optional<std::string> url;
};

struct SpeciesDocument {
  ProseCredit credit;
  std::vector<SpeciesProfile> species;
};

// Parses and validates a species document ({ "credit": ..., "species": [...] }), filling in the
// defaults. Any violation throws core::schema::SchemaError naming `what` and every fault.
SpeciesDocument parseSpeciesDocument(std::string_view json_text, std::string_view what);

// The built-in profiles in catalogue order; loaded and validated on first use.
std::span<const SpeciesProfile> allSpecies();
// The first species (snook): what callers use when they need a profile and have none.
const SpeciesProfile& fallbackSpecies();
// Nothing for an unknown ref; refs are exact.
const SpeciesProfile* speciesByRef(std::string_view ref);
// The profiles with `gamefish` true, in catalogue order.
std::span<const SpeciesProfile* const> gamefishSpecies();
std::span<const std::string> speciesRefs();
bool hasTrophy(std::string_view ref);

// The profile as hunted in `mode`: in trophy mode the trophy record's overrides laid over the
// base. A species without a trophy record is the same in both modes.
SpeciesProfile huntedProfile(const SpeciesProfile& base, TargetMode mode);
std::optional<SpeciesProfile> profileFor(std::string_view ref,
                                         TargetMode mode = TargetMode::Numbers);

// "spotted seatrout", "bull redfish"; an unknown ref made readable ("red-grouper" gives
// "red grouper").
std::string speciesLabel(std::string_view ref, TargetMode mode = TargetMode::Numbers);
// "snook:trophy" in trophy mode for a species with a trophy record, else the ref.
std::string speciesKey(std::string_view ref, TargetMode mode);
// ref -> trophy `min_in` for the species that have a trophy record.
std::map<std::string, double, std::less<>> trophyMinLengths();

// The level for a month key, "none" where the record gives none or the key is unknown.
std::string_view activityIn(const MonthlyActivity& activity, std::string_view month_key);

// The credit for the prose of the built-in profiles.
const ProseCredit& speciesProseCredit();

void to_json(core::Json& out, const Band& band);
void to_json(core::Json& out, const Behavior& behavior);
void to_json(core::Json& out, const SpawnRecord& spawn);
void to_json(core::Json& out, const TrophyRecord& trophy);
void to_json(core::Json& out, const SpeciesProfile& profile);

}  // namespace tarrowind::catalogue
