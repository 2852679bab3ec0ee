// Loads the craft notes, freshwater records, guides and lures, checks every record against its
// schema and the rules a schema cannot state, and builds the species guides around the
// freshwater records. Collections may ship shorter than the full set; records may not be wrong.
#include "catalogue/content.hpp"

#include <algorithm>
#include <set>

#include "catalogue/record_checks.hpp"
#include "catalogue/towns.hpp"
#include "catalogue/vocabularies.hpp"
#include "core/schema.hpp"

namespace tarrowind::embedded {
std::string_view craft_json();
std::string_view freshwater_json();
std::string_view guides_json();
std::string_view lures_json();
}  // namespace tarrowind::embedded

namespace tarrowind::catalogue {
namespace {

namespace schema = core::schema;
using core::Json;
using core::optionalMember;
using schema::Kind;
using schema::Rule;
using schema::Violation;

constexpr std::size_t kMaxCraftSpecies = 4;
constexpr std::size_t kLureHowMinChars = 170;
constexpr std::size_t kLureHowMaxChars = 330;

const std::vector<std::string> kCoasts = {"panhandle", "big-bend", "tampa-bay",
                                          "southwest", "keys",     "atlantic"};
const std::vector<std::string> kWaterCounties = {"Miami-Dade", "Broward", "Palm Beach", "Hendry",
                                                 "Collier"};
const std::vector<std::string> kGuideSlugs = {"big-cypress", "largemouth-bass", "peacock-bass",
                                              "clown-knifefish", "bullseye-snakehead"};

// ---- Schema ---------------------------------------------------------------------------------

Rule text() { return {.kind = Kind::Text}; }
Rule texts() { return schema::arrayOf(text()); }
Rule slug() { return {.kind = Kind::Slug}; }
Rule months() { return schema::arrayOf(schema::oneOf(vocabularyWords(kMonthKeys))); }
Rule temperature() { return schema::numberIn(32, 105); }

Rule sourceLineRule() {
  return schema::objectOf({{"text", text()}, {"who", text()}, {"url", text(), false}});
}
Rule sourceLines() { return schema::arrayOf(sourceLineRule()); }

Rule craftRule() {
  return schema::objectOf({
      {"coast", schema::oneOf(kCoasts)},
      {"species", schema::arrayOf(slug())},
      {"months", months()},
      {"text", text()},
      {"source", schema::objectOf({{"who", text()}, {"where", text()}, {"url", text(), false}})},
  });
}

Rule seasonRule() {
  schema::Schema fields;
  for (const std::string_view key : kMonthKeys) {
    fields.push_back({std::string(key), schema::numberIn(0, 1)});
  }
  return schema::objectOf(std::move(fields));
}

Rule freshwaterSpeciesRule() {
  return schema::objectOf({
      {"ref", schema::oneOf(vocabularyWords(kFreshwaterRefs))},
      {"name", text()},
      {"scientific", text()},
      {"feeds", schema::oneOf({"day", "night", "low-light"})},
      {"cold_lethal_f", temperature(), false},
      {"cold_off_f", temperature()},
      {"prime_f", schema::arrayOf(temperature())},
      {"temp_source", sourceLineRule()},
      {"spawn_months", months()},
      {"season", seasonRule()},
      {"structure", sourceLineRule()},
      {"where", sourceLineRule()},
      {"regs", sourceLineRule()},
      {"bait", sourceLines()},
      {"craft", sourceLines()},
      {"caveats", texts()},
  });
}

Rule waterRule() {
  return schema::objectOf({
      {"id", schema::oneOf(vocabularyWords(kFreshwaterWaterIds))},
      {"name", text()},
      {"kind", schema::oneOf({"canal", "lake", "park"})},
      {"county", schema::oneOf(kWaterCounties)},
      {"species", {.kind = Kind::Object}},  // keys and credits checked in checkWater
      {"access", text()},
      {"note", text(), false},
      {"lat", schema::numberIn(24, 31.5)},
      {"lon", schema::numberIn(-88, -79.5)},
      {"osm", text()},
  });
}

Rule guideRule() {
  return schema::objectOf({
      {"slug", schema::oneOf(kGuideSlugs)},
      {"title", text()},
      {"subtitle", text()},
      {"kind", schema::oneOf({"place", "species"})},
      {"intro", text()},
      {"waterNote", text(), false},
      {"sections", schema::arrayOf(schema::objectOf({
                       {"title", text()},
                       {"water", schema::oneOf({"fresh", "brackish", "salt", "both"}), false},
                       {"lead", text(), false},
                       {"lines", sourceLines()},
                   }))},
      {"caveats", texts()},
  });
}

Rule lureRule() {
  return schema::objectOf({
      {"name", text()},
      {"category", schema::oneOf({"artificial", "fly"})},
      {"clarity", schema::arrayOf(schema::oneOf({"clear", "stained", "muddy"})), false},
      {"species", schema::arrayOf(slug())},
      {"how", text()},
      {"source", text()},
      {"target", schema::oneOf({"numbers", "trophy"}), false},
      {"tide", schema::arrayOf(schema::oneOf({"incoming", "outgoing", "high", "low"})), false},
      {"light", schema::oneOf({"low", "bright"}), false},
  });
}

// ---- Checks a schema cannot state -------------------------------------------------------------

std::string at(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

bool knownSpeciesRef(std::string_view ref) {
  return speciesByRef(ref) != nullptr || isOneOf(kFreshwaterRefs, ref);
}

void checkSpeciesRefs(const Json& record, const std::string& path, std::vector<Violation>& out) {
  const std::vector<std::string> refs = textList(record, "species");
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (!knownSpeciesRef(refs[i])) {
      out.push_back({at(path + ".species", i), "unknown species ref \"" + refs[i] + "\""});
    }
  }
}

void checkUniqueText(const Json& records, std::string_view field, const std::string& path,
                     std::vector<Violation>& out) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto value = optionalMember<std::string>(records[i], field);
    if (value && !seen.insert(*value).second) {
      out.push_back({at(path, i) + "." + std::string(field), "duplicate \"" + *value + "\""});
    }
  }
}

void checkCraft(const Json& quote, const std::string& path, std::vector<Violation>& out) {
  const std::size_t count = quote.at("species").size();
  if (count == 0 || count > kMaxCraftSpecies) {
    out.push_back({path + ".species", "expected one to four species refs"});
  }
  checkSpeciesRefs(quote, path, out);
}

bool isOsmObject(std::string_view osm) {
  for (const std::string_view prefix : {"way/", "relation/"}) {
    if (osm.starts_with(prefix)) {
      const std::string_view number = osm.substr(prefix.size());
      return !number.empty() &&
             std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
  }
  return false;
}

void checkWater(const Json& water, const std::string& path, std::vector<Violation>& out) {
  if (!isOsmObject(water.at("osm").get<std::string>())) {
    out.push_back({path + ".osm", "expected way/<number> or relation/<number>"});
  }
  for (const auto& [ref, credit] : water.at("species").items()) {
    const std::string credit_path = path + ".species." + ref;
    if (!isOneOf(kFreshwaterRefs, ref)) {
      out.push_back({credit_path, "not a freshwater species ref"});
    }
    const Rule credit_rule = schema::objectOf({{"who", text()}, {"url", text()}});
    for (Violation& v : schema::validate(credit, credit_rule, credit_path)) {
      out.push_back(std::move(v));
    }
  }
}

void checkGuide(const Json& guide, const std::string& path, std::vector<Violation>& out) {
  const std::string slug_text = guide.at("slug").get<std::string>();
  const bool species_guide = guide.at("kind").get<std::string>() == "species";
  if (species_guide != isOneOf(kFreshwaterRefs, slug_text)) {
    out.push_back({path + ".kind", "species guides are exactly those of the freshwater species"});
  }
  if (species_guide && !optionalMember<std::string>(guide, "waterNote")) {
    out.push_back({path + ".waterNote", "required for a species guide"});
  }
}

void checkLure(const Json& lure, const std::string& path, std::vector<Violation>& out) {
  const std::size_t length = lure.at("how").get<std::string>().size();
  if (length < kLureHowMinChars || length > kLureHowMaxChars) {
    out.push_back(
        {path + ".how", "expected 170 to 330 characters, found " + std::to_string(length)});
  }
  checkNotEmpty(lure, "species", path, out);
  checkSpeciesRefs(lure, path, out);
}

// Validates `document` against `rule`, then runs `check` over each record of `list`.
template <typename Check>
void requireValidList(const Json& document, const Rule& rule, std::string_view list, Check check,
                      std::string_view what, std::vector<Violation> violations = {}) {
  for (Violation& v : schema::validate(document, rule)) violations.push_back(std::move(v));
  if (violations.empty()) {
    const Json& records = document.at(list);
    for (std::size_t i = 0; i < records.size(); ++i) {
      check(records[i], at(std::string(list), i), violations);
    }
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));
}

// ---- Reading validated records ----------------------------------------------------------------

SourceLine readLine(const Json& record) {
  return SourceLine{
      .text = record.at("text").get<std::string>(),
      .who = record.at("who").get<std::string>(),
      .url = optionalMember<std::string>(record, "url"),
  };
}

std::vector<SourceLine> readLines(const Json& list) {
  std::vector<SourceLine> lines;
  for (const Json& line : list) lines.push_back(readLine(line));
  return lines;
}

std::optional<std::vector<std::string>> optionalTexts(const Json& record, std::string_view field) {
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return std::nullopt;
  return textList(record, field);
}

CraftQuote readCraft(const Json& record) {
  const Json& source = record.at("source");
  return CraftQuote{
      .coast = record.at("coast").get<std::string>(),
      .species = textList(record, "species"),
      .months = textList(record, "months"),
      .text = record.at("text").get<std::string>(),
      .source = {.who = source.at("who").get<std::string>(),
                 .where = source.at("where").get<std::string>(),
                 .url = optionalMember<std::string>(source, "url")},
  };
}

FreshwaterSpecies readFreshwaterSpecies(const Json& record) {
  FreshwaterSpecies species{
      .ref = record.at("ref").get<std::string>(),
      .name = record.at("name").get<std::string>(),
      .scientific = record.at("scientific").get<std::string>(),
      .feeds = record.at("feeds").get<std::string>(),
      .cold_lethal_f = optionalMember<double>(record, "cold_lethal_f"),
      .cold_off_f = record.at("cold_off_f").get<double>(),
      .prime_f = {record.at("prime_f")[0].get<double>(), record.at("prime_f")[1].get<double>()},
      .temp_source = readLine(record.at("temp_source")),
      .spawn_months = textList(record, "spawn_months"),
      .season = {},
      .structure = readLine(record.at("structure")),
      .where = readLine(record.at("where")),
      .regs = readLine(record.at("regs")),
      .bait = readLines(record.at("bait")),
      .craft = readLines(record.at("craft")),
      .caveats = textList(record, "caveats"),
  };
  for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
    species.season[i] = record.at("season").at(std::string(kMonthKeys[i])).get<double>();
  }
  return species;
}

FreshwaterWater readWater(const Json& record) {
  FreshwaterWater water{
      .id = record.at("id").get<std::string>(),
      .name = record.at("name").get<std::string>(),
      .kind = record.at("kind").get<std::string>(),
      .county = record.at("county").get<std::string>(),
      .species = {},
      .access = record.at("access").get<std::string>(),
      .note = optionalMember<std::string>(record, "note"),
      .lat = record.at("lat").get<double>(),
      .lon = record.at("lon").get<double>(),
      .osm = record.at("osm").get<std::string>(),
  };
  for (const auto& [ref, credit] : record.at("species").items()) {
    water.species[ref] = {credit.at("who").get<std::string>(), credit.at("url").get<std::string>()};
  }
  return water;
}

Guide readGuide(const Json& record) {
  Guide guide{
      .slug = record.at("slug").get<std::string>(),
      .title = record.at("title").get<std::string>(),
      .subtitle = record.at("subtitle").get<std::string>(),
      .kind = record.at("kind").get<std::string>(),
      .intro = record.at("intro").get<std::string>(),
      .waterNote = optionalMember<std::string>(record, "waterNote"),
      .sections = {},
      .caveats = textList(record, "caveats"),
  };
  for (const Json& section : record.at("sections")) {
    guide.sections.push_back({
        .title = section.at("title").get<std::string>(),
        .water = optionalMember<std::string>(section, "water"),
        .lead = optionalMember<std::string>(section, "lead"),
        .lines = readLines(section.at("lines")),
    });
  }
  return guide;
}

LureRecord readLure(const Json& record) {
  return LureRecord{
      .name = record.at("name").get<std::string>(),
      .category = record.at("category").get<std::string>(),
      .clarity = optionalTexts(record, "clarity"),
      .species = textList(record, "species"),
      .how = record.at("how").get<std::string>(),
      .source = record.at("source").get<std::string>(),
      .target = optionalMember<std::string>(record, "target"),
      .tide = optionalTexts(record, "tide"),
      .light = optionalMember<std::string>(record, "light"),
  };
}

GuideSection freshSection(std::string_view title, std::vector<SourceLine> lines) {
  return {.title = std::string(title), .water = "fresh", .lead = std::nullopt, .lines = lines};
}

// ---- The built-in content ----------------------------------------------------------------------

struct Content {
  CraftDocument craft;
  FreshwaterDocument freshwater;
  std::vector<Guide> guides;
  std::vector<LureRecord> lures;
};

Content loadContent() {
  Content content;
  content.craft = parseCraftDocument(embedded::craft_json(), "craft.json");
  content.freshwater = parseFreshwaterDocument(embedded::freshwater_json(), "freshwater.json");
  content.guides =
      parseGuidesDocument(embedded::guides_json(), "guides.json", content.freshwater.species);
  content.lures = parseLureDocument(embedded::lures_json(), "lures.json");
  return content;
}

const Content& builtIn() {
  static const Content content = loadContent();
  return content;
}

}  // namespace

CraftDocument parseCraftDocument(std::string_view json_text, std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  std::vector<Violation> violations;
  if (const auto notes = document.find("gap_notes"); notes != document.end()) {
    for (const auto& [coast, note] : notes->items()) {
      if (!coastLabel(coast)) violations.push_back({"gap_notes." + coast, "unknown coast"});
    }
  }
  const Rule rule = schema::objectOf({
      {"gap_notes", {.kind = Kind::Object}, false},
      {"quotes", schema::arrayOf(craftRule())},
  });
  requireValidList(document, rule, "quotes", checkCraft, what, std::move(violations));
  CraftDocument parsed;
  if (const auto notes = document.find("gap_notes"); notes != document.end()) {
    for (const auto& [coast, note] : notes->items()) {
      if (!note.is_string()) {
        throw schema::SchemaError(what, {{"gap_notes." + coast, "expected text"}});
      }
      parsed.gap_notes[coast] = note.get<std::string>();
    }
  }
  for (const Json& quote : document.at("quotes")) parsed.quotes.push_back(readCraft(quote));
  return parsed;
}

FreshwaterDocument parseFreshwaterDocument(std::string_view json_text, std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  const Rule rule = schema::objectOf({
      {"species", schema::arrayOf(freshwaterSpeciesRule())},
      {"waters", schema::arrayOf(waterRule())},
  });
  const auto check_species = [](const Json& record, const std::string& path,
                                std::vector<Violation>& out) {
    checkPair(record, "prime_f", path, out);
  };
  requireValidList(document, rule, "species", check_species, what);
  std::vector<Violation> violations;
  checkUniqueRefs(document.at("species"), "species", violations);
  const Json& waters = document.at("waters");
  for (std::size_t i = 0; i < waters.size(); ++i)
    checkWater(waters[i], at("waters", i), violations);
  checkUniqueText(waters, "id", "waters", violations);
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));

  FreshwaterDocument parsed;
  for (const Json& record : document.at("species")) {
    parsed.species.push_back(readFreshwaterSpecies(record));
  }
  // The documented order, whatever order the file lists them in.
  std::ranges::sort(parsed.species, {}, [](const FreshwaterSpecies& species) {
    return std::ranges::find(kFreshwaterRefs, species.ref) - kFreshwaterRefs.begin();
  });
  for (const Json& record : waters) parsed.waters.push_back(readWater(record));
  return parsed;
}

Guide speciesGuide(Guide own, const FreshwaterSpecies& species) {
  std::vector<GuideSection> sections;
  sections.push_back(
      freshSection(kFishSectionTitle, {species.temp_source, species.where, species.structure}));
  for (GuideSection& section : own.sections) sections.push_back(std::move(section));
  sections.push_back(freshSection(kCraftSectionTitle, species.craft));
  sections.push_back(freshSection(kBaitSectionTitle, species.bait));
  sections.push_back(freshSection(kRulesSectionTitle, {species.regs}));
  own.sections = std::move(sections);
  own.caveats.insert(own.caveats.end(), species.caveats.begin(), species.caveats.end());
  return own;
}

std::vector<Guide> parseGuidesDocument(std::string_view json_text, std::string_view what,
                                       std::span<const FreshwaterSpecies> species) {
  const Json document = core::parseJson(json_text, what);
  const Rule rule = schema::objectOf({{"guides", schema::arrayOf(guideRule())}});
  requireValidList(document, rule, "guides", checkGuide, what);

  std::vector<Violation> violations;
  const Json& records = document.at("guides");
  checkUniqueText(records, "slug", "guides", violations);
  // Guides keep the documented order; a short list keeps the order of those it has.
  std::size_t last = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::size_t position =
        std::ranges::find(kGuideSlugs, records[i].at("slug").get<std::string>()) -
        kGuideSlugs.begin();
    if (i > 0 && position < last) violations.push_back({at("guides", i), "out of order"});
    last = position;
  }
  std::vector<Guide> parsed;
  for (std::size_t i = 0; i < records.size() && violations.empty(); ++i) {
    Guide guide = readGuide(records[i]);
    if (guide.kind == "species") {
      const auto fish = std::ranges::find(species, guide.slug, &FreshwaterSpecies::ref);
      if (fish == species.end()) {
        violations.push_back({at("guides", i) + ".slug", "no freshwater record to build on"});
        continue;
      }
      guide = speciesGuide(std::move(guide), *fish);
    }
    parsed.push_back(std::move(guide));
  }
  if (!violations.empty()) throw schema::SchemaError(what, std::move(violations));
  return parsed;
}

std::vector<LureRecord> parseLureDocument(std::string_view json_text, std::string_view what) {
  const Json document = core::parseJson(json_text, what);
  const Rule rule = schema::objectOf({{"lures", schema::arrayOf(lureRule())}});
  requireValidList(document, rule, "lures", checkLure, what);
  std::vector<LureRecord> parsed;
  for (const Json& record : document.at("lures")) parsed.push_back(readLure(record));
  return parsed;
}

std::span<const CraftQuote> craftQuotes() { return builtIn().craft.quotes; }

std::optional<std::string_view> coastGapNote(std::string_view coast) {
  const auto& notes = builtIn().craft.gap_notes;
  const auto it = notes.find(coast);
  if (it == notes.end()) return std::nullopt;
  return it->second;
}

const FreshwaterSpecies* freshwaterSpecies(std::string_view ref) {
  for (const FreshwaterSpecies& species : allFreshwaterSpecies()) {
    if (species.ref == ref) return &species;
  }
  return nullptr;
}

std::span<const FreshwaterSpecies> allFreshwaterSpecies() { return builtIn().freshwater.species; }

bool isFreshwaterSpecies(std::string_view ref) { return isOneOf(kFreshwaterRefs, ref); }

std::span<const FreshwaterWater> freshwaterWaters() { return builtIn().freshwater.waters; }

std::span<const Guide> guides() { return builtIn().guides; }

std::span<const LureRecord> lureCatalogue() { return builtIn().lures; }

void to_json(Json& out, const SourceLine& line) {
  out = {{"text", line.text}, {"who", line.who}};
  if (line.url) out["url"] = *line.url;
}

void to_json(Json& out, const CraftSource& source) {
  out = {{"who", source.who}, {"where", source.where}};
  if (source.url) out["url"] = *source.url;
}

void to_json(Json& out, const CraftQuote& quote) {
  out = {{"coast", quote.coast},
         {"species", quote.species},
         {"months", quote.months},
         {"text", quote.text},
         {"source", quote.source}};
}

void to_json(Json& out, const FreshwaterSpecies& species) {
  Json season = Json::object();
  for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
    season[std::string(kMonthKeys[i])] = species.season[i];
  }
  out = {{"ref", species.ref},
         {"name", species.name},
         {"scientific", species.scientific},
         {"feeds", species.feeds},
         {"cold_lethal_f", species.cold_lethal_f ? Json(*species.cold_lethal_f) : Json(nullptr)},
         {"cold_off_f", species.cold_off_f},
         {"prime_f", species.prime_f},
         {"temp_source", species.temp_source},
         {"spawn_months", species.spawn_months},
         {"season", season},
         {"structure", species.structure},
         {"where", species.where},
         {"regs", species.regs},
         {"bait", species.bait},
         {"craft", species.craft},
         {"caveats", species.caveats}};
}

void to_json(Json& out, const WaterCredit& credit) {
  out = {{"who", credit.who}, {"url", credit.url}};
}

void to_json(Json& out, const FreshwaterWater& water) {
  Json species = Json::object();
  for (const auto& [ref, credit] : water.species) species[ref] = credit;
  out = {{"id", water.id},         {"name", water.name}, {"kind", water.kind},
         {"county", water.county}, {"species", species}, {"access", water.access}};
  if (water.note) out["note"] = *water.note;
  out["lat"] = water.lat;
  out["lon"] = water.lon;
  out["osm"] = water.osm;
}

void to_json(Json& out, const GuideSection& section) {
  out = {{"title", section.title}, {"water", section.water ? Json(*section.water) : Json(nullptr)}};
  if (section.lead) out["lead"] = *section.lead;
  out["lines"] = section.lines;
}

void to_json(Json& out, const Guide& guide) {
  out = {{"slug", guide.slug},
         {"title", guide.title},
         {"subtitle", guide.subtitle},
         {"kind", guide.kind},
         {"intro", guide.intro}};
  if (guide.waterNote) out["waterNote"] = *guide.waterNote;
  out["sections"] = guide.sections;
  out["caveats"] = guide.caveats;
}

void to_json(Json& out, const LureRecord& lure) {
  out = {{"name", lure.name}, {"category", lure.category}};
  if (lure.clarity) out["clarity"] = *lure.clarity;
  out["species"] = lure.species;
  out["how"] = lure.how;
  out["source"] = lure.source;
  if (lure.target) out["target"] = *lure.target;
  if (lure.tide) out["tide"] = *lure.tide;
  if (lure.light) out["light"] = *lure.light;
}

}  // namespace tarrowind::catalogue
