// Loads the built-in species profiles, checks every record against its schema and the rules a
// schema cannot state, fills in the defaults, and answers the lookups and the trophy overlay.
#include "catalogue/species.hpp"

#include <stdexcept>

#include "catalogue/record_checks.hpp"
#include "catalogue/vocabularies.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view species_json();
}

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using core::optionalMember;
using schema::Kind;
using schema::Rule;

// Water temperatures a record may name, degrees F, generously wide.
constexpr double kLowestWaterTempF = 32;
constexpr double kHighestWaterTempF = 105;

constexpr std::string_view kTrophyKeySuffix = ":trophy";

// ---- Schema ---------------------------------------------------------------------------------

Rule text() { return {.kind = Kind::Text}; }
Rule flag() { return {.kind = Kind::Boolean}; }
Rule temperature() { return schema::numberIn(kLowestWaterTempF, kHighestWaterTempF); }
Rule word(std::span<const std::string_view> vocabulary) {
  return schema::oneOf(vocabularyWords(vocabulary));
}
Rule words(std::span<const std::string_view> vocabulary) {
  return schema::arrayOf(word(vocabulary));
}
// The length and order of a pair are checked after the schema (checkPair).
Rule pairOf(Rule element) { return schema::arrayOf(std::move(element)); }

Rule monthlyActivityRule() {
  schema::Schema months;
  for (const std::string_view key : kMonthKeys) {
    months.push_back({std::string(key), word(kActivityLevels), false});
  }
  return schema::objectOf(std::move(months));
}

Rule behaviorRule() {
  return schema::objectOf({
      {"summary", text()},
      {"feeding", text()},
      {"forage", text()},
      {"time_of_day", text()},
      {"seasonal", text()},
      {"structure", text()},
      {"tactics", text()},
  });
}

Rule spawnRule() {
  return schema::objectOf({
      {"months", words(kMonthKeys)},
      {"peak_months", words(kMonthKeys), false},
      {"moons", words(kMoonPhases), false},
      {"spot_types", words(kSpotTypes)},
      {"min_temp_f", temperature(), false},
      {"prime_tide", word(kTidePreferences), false},
      {"where", text()},
  });
}

Rule trophyRule() {
  return schema::objectOf({
      {"label", text()},
      {"min_in", schema::numberIn(1, 120)},
      {"min_in_source", text()},
      {"behavior", behaviorRule(), false},
      {"temp_optimal_f", pairOf(temperature()), false},
      {"temp_edge_f", pairOf(temperature()), false},
      {"temp_shutdown_f", temperature(), false},
      {"prime_tide", word(kTidePreferences), false},
      {"prime_spot_types", words(kSpotTypes), false},
      {"prime_bottoms", words(kBottoms), false},
      {"monthly_activity", monthlyActivityRule(), false},
      {"cold_front_response", word(kColdFrontResponses), false},
      {"light_sensitive", flag(), false},
      {"habitat_gate", schema::numberIn(0, 1), false},
  });
}

Rule profileRule() {
  return schema::objectOf({
      {"ref", {.kind = Kind::Slug}},
      {"scientific", text(), false},
      {"name", text(), false},
      {"behavior", behaviorRule(), false},
      {"temp_optimal_f", pairOf(temperature())},
      {"temp_edge_f", pairOf(temperature()), false},
      {"temp_shutdown_f", temperature(), false},
      {"prime_tide", word(kTidePreferences)},
      {"prime_spot_types", words(kSpotTypes), false},
      {"prime_bottoms", words(kBottoms), false},
      {"monthly_activity", monthlyActivityRule()},
      {"cold_front_response", word(kColdFrontResponses)},
      {"spawn", spawnRule(), false},
      {"gamefish", flag(), false},
      {"trophy", trophyRule(), false},
      {"light_sensitive", flag(), false},
      {"habitat_gate", schema::numberIn(0, 1), false},
      {"is_structure_target", flag(), false},
      {"temp_inshore_trigger_f", temperature(), false},
      {"temp_offshore_exit_f", temperature(), false},
      {"structure_affinity", words(kStructureTypes), false},
      {"depth_band_ft", pairOf(schema::numberIn(0, 1000)), false},
  });
}

Rule documentRule() {
  return schema::objectOf({
      {"credit", schema::objectOf({{"who", text()}, {"url", text(), false}})},
      {"species", schema::arrayOf(profileRule())},
  });
}

// What the schema cannot say: pairs, lists that need an entry, month maps, peak months.
void checkProfile(const Json& record, const std::string& path,
                  std::vector<schema::Violation>& out) {
  for (const char* field : {"temp_optimal_f", "temp_edge_f", "depth_band_ft"}) {
    checkPair(record, field, path, out);
  }
  checkMonthMap(record, "monthly_activity", path, out);
  if (const auto spawn = record.find("spawn"); spawn != record.end() && spawn->is_object()) {
    const std::string spawn_path = path + ".spawn";
    checkNotEmpty(*spawn, "months", spawn_path, out);
    checkNotEmpty(*spawn, "spot_types", spawn_path, out);
    checkPeakMonths(*spawn, spawn_path, out);
  }
  if (const auto trophy = record.find("trophy"); trophy != record.end() && trophy->is_object()) {
    const std::string trophy_path = path + ".trophy";
    checkPair(*trophy, "temp_optimal_f", trophy_path, out);
    checkPair(*trophy, "temp_edge_f", trophy_path, out);
    checkMonthMap(*trophy, "monthly_activity", trophy_path, out);
  }
}

void requireValidDocument(const Json& document, std::string_view what) {
  std::vector<schema::Violation> violations = schema::validate(document, documentRule());
  if (violations.empty()) {
    const Json& records = document.at("species");
    if (records.empty()) violations.push_back({"species", "must not be empty"});
    for (std::size_t i = 0; i < records.size(); ++i) {
      checkProfile(records[i], "species[" + std::to_string(i) + "]", violations);
    }
    checkUniqueRefs(records, "species", violations);
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));
}

// ---- Reading validated records ----------------------------------------------------------------

std::optional<std::vector<std::string>> optionalTextList(const Json& record,
                                                         std::string_view field) {
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return std::nullopt;
  return textList(record, field);
}

std::optional<Band> optionalBand(const Json& record, std::string_view field) {
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return std::nullopt;
  return Band{(*it)[0].get<double>(), (*it)[1].get<double>()};
}

MonthlyActivity readMonthlyActivity(const Json& map) {
  MonthlyActivity activity;
  for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
    activity[i] = optionalMember<std::string>(map, kMonthKeys[i]);
  }
  return activity;
}

std::optional<MonthlyActivity> optionalMonthlyActivity(const Json& record, std::string_view field) {
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return std::nullopt;
  return readMonthlyActivity(*it);
}

std::optional<Behavior> optionalBehavior(const Json& record) {
  const auto it = record.find("behavior");
  if (it == record.end() || it->is_null()) return std::nullopt;
  return Behavior{
      .summary = it->at("summary").get<std::string>(),
      .feeding = it->at("feeding").get<std::string>(),
      .forage = it->at("forage").get<std::string>(),
      .time_of_day = it->at("time_of_day").get<std::string>(),
      .seasonal = it->at("seasonal").get<std::string>(),
      .structure = it->at("structure").get<std::string>(),
      .tactics = it->at("tactics").get<std::string>(),
  };
}

std::optional<SpawnRecord> optionalSpawn(const Json& record) {
  const auto it = record.find("spawn");
  if (it == record.end() || it->is_null()) return std::nullopt;
  return SpawnRecord{
      .months = textList(*it, "months"),
      .peak_months = textList(*it, "peak_months"),
      .moons = textList(*it, "moons"),
      .spot_types = textList(*it, "spot_types"),
      .min_temp_f = optionalMember<double>(*it, "min_temp_f"),
      .prime_tide = optionalMember<std::string>(*it, "prime_tide"),
      .where = it->at("where").get<std::string>(),
  };
}

std::optional<TrophyRecord> optionalTrophy(const Json& record) {
  const auto it = record.find("trophy");
  if (it == record.end() || it->is_null()) return std::nullopt;
  const Json& trophy = *it;
  return TrophyRecord{
      .label = trophy.at("label").get<std::string>(),
      .min_in = trophy.at("min_in").get<double>(),
      .min_in_source = trophy.at("min_in_source").get<std::string>(),
      .behavior = optionalBehavior(trophy),
      .temp_optimal_f = optionalBand(trophy, "temp_optimal_f"),
      .temp_edge_f = optionalBand(trophy, "temp_edge_f"),
      .temp_shutdown_f = optionalMember<double>(trophy, "temp_shutdown_f"),
      .prime_tide = optionalMember<std::string>(trophy, "prime_tide"),
      .prime_spot_types = optionalTextList(trophy, "prime_spot_types"),
      .prime_bottoms = optionalTextList(trophy, "prime_bottoms"),
      .monthly_activity = optionalMonthlyActivity(trophy, "monthly_activity"),
      .cold_front_response = optionalMember<std::string>(trophy, "cold_front_response"),
      .light_sensitive = optionalMember<bool>(trophy, "light_sensitive"),
      .habitat_gate = optionalMember<double>(trophy, "habitat_gate"),
  };
}

SpeciesProfile readProfile(const Json& record) {
  return SpeciesProfile{
      .ref = record.at("ref").get<std::string>(),
      .scientific = optionalMember<std::string>(record, "scientific"),
      .name = optionalMember<std::string>(record, "name"),
      .behavior = optionalBehavior(record),
      .temp_optimal_f = *optionalBand(record, "temp_optimal_f"),
      .temp_edge_f = optionalBand(record, "temp_edge_f"),
      .temp_shutdown_f = optionalMember<double>(record, "temp_shutdown_f"),
      .prime_tide = record.at("prime_tide").get<std::string>(),
      .prime_spot_types = textList(record, "prime_spot_types"),
      .prime_bottoms = textList(record, "prime_bottoms"),
      .monthly_activity = readMonthlyActivity(record.at("monthly_activity")),
      .cold_front_response = record.at("cold_front_response").get<std::string>(),
      .spawn = optionalSpawn(record),
      .gamefish = optionalMember<bool>(record, "gamefish").value_or(true),
      .trophy = optionalTrophy(record),
      .light_sensitive = optionalMember<bool>(record, "light_sensitive").value_or(false),
      .habitat_gate = optionalMember<double>(record, "habitat_gate").value_or(1.0),
      .is_structure_target = optionalMember<bool>(record, "is_structure_target").value_or(false),
      .temp_inshore_trigger_f = optionalMember<double>(record, "temp_inshore_trigger_f"),
      .temp_offshore_exit_f = optionalMember<double>(record, "temp_offshore_exit_f"),
      .structure_affinity = textList(record, "structure_affinity"),
      .depth_band_ft = optionalBand(record, "depth_band_ft"),
  };
}

// ---- The built-in catalogue -------------------------------------------------------------------

struct SpeciesCatalogue {
  SpeciesDocument document;
  std::vector<const SpeciesProfile*> gamefish;
  std::vector<std::string> refs;
};

SpeciesCatalogue loadCatalogue() {
  SpeciesCatalogue catalogue{
      parseSpeciesDocument(embedded::species_json(), "species.json"), {}, {}};
  for (const SpeciesProfile& profile : catalogue.document.species) {
    if (profile.gamefish) catalogue.gamefish.push_back(&profile);
    catalogue.refs.push_back(profile.ref);
  }
  return catalogue;
}

const SpeciesCatalogue& builtIn() {
  static const SpeciesCatalogue catalogue = loadCatalogue();
  return catalogue;
}

// Hyphens as blanks, lower case: "Gag-Grouper" reads "gag grouper".
std::string readable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '-') c = ' ';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

Json monthlyActivityJson(const MonthlyActivity& activity) {
  Json out = Json::object();
  for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
    if (activity[i]) out[std::string(kMonthKeys[i])] = *activity[i];
  }
  return out;
}

}  // namespace

std::optional<TargetMode> parseTargetMode(std::string_view text) {
  if (text == "numbers") return TargetMode::Numbers;
  if (text == "trophy") return TargetMode::Trophy;
  return std::nullopt;
}

std::string_view targetModeName(TargetMode mode) {
  return mode == TargetMode::Trophy ? "trophy" : "numbers";
}

SpeciesDocument parseSpeciesDocument(std::string_view json_text, std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  requireValidDocument(document, what);
  SpeciesDocument parsed;
  parsed.credit.who = document.at("credit").at("who").get<std::string>();
  parsed.credit.url = optionalMember<std::string>(document.at("credit"), "url");
  for (const Json& record : document.at("species")) parsed.species.push_back(readProfile(record));
  return parsed;
}

std::span<const SpeciesProfile> allSpecies() { return builtIn().document.species; }

const SpeciesProfile& fallbackSpecies() { return allSpecies().front(); }

const SpeciesProfile* speciesByRef(std::string_view ref) {
  for (const SpeciesProfile& profile : allSpecies()) {
    if (profile.ref == ref) return &profile;
  }
  return nullptr;
}

std::span<const SpeciesProfile* const> gamefishSpecies() { return builtIn().gamefish; }

std::span<const std::string> speciesRefs() { return builtIn().refs; }

bool hasTrophy(std::string_view ref) {
  const SpeciesProfile* profile = speciesByRef(ref);
  return profile != nullptr && profile->trophy.has_value();
}

SpeciesProfile huntedProfile(const SpeciesProfile& base, TargetMode mode) {
  if (mode == TargetMode::Numbers || !base.trophy) return base;
  const TrophyRecord& trophy = *base.trophy;
  SpeciesProfile hunted = base;
  if (trophy.behavior) hunted.behavior = trophy.behavior;
  if (trophy.temp_optimal_f) hunted.temp_optimal_f = *trophy.temp_optimal_f;
  if (trophy.temp_edge_f) hunted.temp_edge_f = trophy.temp_edge_f;
  if (trophy.prime_tide) hunted.prime_tide = *trophy.prime_tide;
  if (trophy.prime_spot_types) hunted.prime_spot_types = *trophy.prime_spot_types;
  if (trophy.prime_bottoms) hunted.prime_bottoms = *trophy.prime_bottoms;
  if (trophy.monthly_activity) hunted.monthly_activity = *trophy.monthly_activity;
  if (trophy.cold_front_response) hunted.cold_front_response = *trophy.cold_front_response;
  // A given zero is a value, not an absence.
  if (trophy.temp_shutdown_f) hunted.temp_shutdown_f = trophy.temp_shutdown_f;
  if (trophy.habitat_gate) hunted.habitat_gate = *trophy.habitat_gate;
  // The big fish can be shyer of light than the school fish, never bolder.
  if (trophy.light_sensitive == true) hunted.light_sensitive = true;
  return hunted;
}

std::optional<SpeciesProfile> profileFor(std::string_view ref, TargetMode mode) {
  const SpeciesProfile* profile = speciesByRef(ref);
  if (profile == nullptr) return std::nullopt;
  return huntedProfile(*profile, mode);
}

std::string speciesLabel(std::string_view ref, TargetMode mode) {
  const SpeciesProfile* profile = speciesByRef(ref);
  if (profile == nullptr) return readable(ref);
  if (mode == TargetMode::Trophy && profile->trophy) return profile->trophy->label;
  return readable(profile->name.value_or(profile->ref));
}

std::string speciesKey(std::string_view ref, TargetMode mode) {
  std::string key(ref);
  if (mode == TargetMode::Trophy && hasTrophy(ref)) key += kTrophyKeySuffix;
  return key;
}

std::map<std::string, double, std::less<>> trophyMinLengths() {
  std::map<std::string, double, std::less<>> lengths;
  for (const SpeciesProfile& profile : allSpecies()) {
    if (profile.trophy) lengths[profile.ref] = profile.trophy->min_in;
  }
  return lengths;
}

std::string_view activityIn(const MonthlyActivity& activity, std::string_view month_key) {
  const auto index = monthIndex(month_key);
  if (!index || !activity[*index]) return "none";
  return *activity[*index];
}

const ProseCredit& speciesProseCredit() { return builtIn().document.credit; }

void to_json(Json& out, const Band& band) { out = Json::array({band.low, band.high}); }

void to_json(Json& out, const Behavior& behavior) {
  out = {{"summary", behavior.summary},   {"feeding", behavior.feeding},
         {"forage", behavior.forage},     {"time_of_day", behavior.time_of_day},
         {"seasonal", behavior.seasonal}, {"structure", behavior.structure},
         {"tactics", behavior.tactics}};
}

void to_json(Json& out, const SpawnRecord& spawn) {
  out = {{"months", spawn.months},
         {"peak_months", spawn.peak_months},
         {"moons", spawn.moons},
         {"spot_types", spawn.spot_types}};
  if (spawn.min_temp_f) out["min_temp_f"] = *spawn.min_temp_f;
  if (spawn.prime_tide) out["prime_tide"] = *spawn.prime_tide;
  out["where"] = spawn.where;
}

void to_json(Json& out, const TrophyRecord& trophy) {
  out = {
      {"label", trophy.label}, {"min_in", trophy.min_in}, {"min_in_source", trophy.min_in_source}};
  if (trophy.behavior) out["behavior"] = *trophy.behavior;
  if (trophy.temp_optimal_f) out["temp_optimal_f"] = *trophy.temp_optimal_f;
  if (trophy.temp_edge_f) out["temp_edge_f"] = *trophy.temp_edge_f;
  if (trophy.temp_shutdown_f) out["temp_shutdown_f"] = *trophy.temp_shutdown_f;
  if (trophy.prime_tide) out["prime_tide"] = *trophy.prime_tide;
  if (trophy.prime_spot_types) out["prime_spot_types"] = *trophy.prime_spot_types;
  if (trophy.prime_bottoms) out["prime_bottoms"] = *trophy.prime_bottoms;
  if (trophy.monthly_activity)
    out["monthly_activity"] = monthlyActivityJson(*trophy.monthly_activity);
  if (trophy.cold_front_response) out["cold_front_response"] = *trophy.cold_front_response;
  if (trophy.light_sensitive) out["light_sensitive"] = *trophy.light_sensitive;
  if (trophy.habitat_gate) out["habitat_gate"] = *trophy.habitat_gate;
}

void to_json(Json& out, const SpeciesProfile& profile) {
  out = {{"ref", profile.ref}};
  if (profile.scientific) out["scientific"] = *profile.scientific;
  if (profile.name) out["name"] = *profile.name;
  if (profile.behavior) out["behavior"] = *profile.behavior;
  out["temp_optimal_f"] = profile.temp_optimal_f;
  if (profile.temp_edge_f) out["temp_edge_f"] = *profile.temp_edge_f;
  if (profile.temp_shutdown_f) out["temp_shutdown_f"] = *profile.temp_shutdown_f;
  out["prime_tide"] = profile.prime_tide;
  out["prime_spot_types"] = profile.prime_spot_types;
  out["prime_bottoms"] = profile.prime_bottoms;
  out["monthly_activity"] = monthlyActivityJson(profile.monthly_activity);
  out["cold_front_response"] = profile.cold_front_response;
  if (profile.spawn) out["spawn"] = *profile.spawn;
  out["gamefish"] = profile.gamefish;
  if (profile.trophy) out["trophy"] = *profile.trophy;
  out["light_sensitive"] = profile.light_sensitive;
  out["habitat_gate"] = profile.habitat_gate;
  out["is_structure_target"] = profile.is_structure_target;
  if (profile.temp_inshore_trigger_f)
    out["temp_inshore_trigger_f"] = *profile.temp_inshore_trigger_f;
  if (profile.temp_offshore_exit_f) out["temp_offshore_exit_f"] = *profile.temp_offshore_exit_f;
  out["structure_affinity"] = profile.structure_affinity;
  if (profile.depth_band_ft) out["depth_band_ft"] = *profile.depth_band_ft;
}

}  // namespace tarrowind::catalogue
