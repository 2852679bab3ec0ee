// The sourced prose of the catalogue: local craft by coast, the freshwater canal species and
// waters, the written guides and the lure catalogue. Every line carries its credit; the loaders
// check every record at load and work with collections shorter than the full set.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/species.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {

// One to three sentences and who they are credited to. No url where the credit makes no claim
// to a page.
struct SourceLine {
  std::string text;
  std::string who;
  std::optional<std::string> url;
  friend bool operator==(const SourceLine&, const SourceLine&) = default;
};

struct CraftSource {
  std::string who;
  std::string where;  // the title of the piece
  std::optional<std::string> url;
  friend bool operator==(const CraftSource&, const CraftSource&) = default;
};

struct CraftQuote {
  std::string coast;                 // coast group of the towns
  std::vector<std::string> species;  // one to four species refs
  std::vector<std::string> months;   // month keys; empty means all year
  std::string text;
  CraftSource source;
  friend bool operator==(const CraftQuote&, const CraftQuote&) = default;
};

// The four freshwater species in their fixed order.
inline constexpr std::array<std::string_view, 4> kFreshwaterRefs = {
    "peacock-bass", "bullseye-snakehead", "clown-knifefish", "largemouth-bass"};

struct FreshwaterSpecies {
  std::string ref;
  std::string name;
  std::string scientific;
  std::string feeds;                    // "day", "night" or "low-light"
  std::optional<double> cold_lethal_f;  // nothing where no killing temperature is given
  double cold_off_f = 0;
  Band prime_f;
  SourceLine temp_source;
  std::vector<std::string> spawn_months;
  std::array<double, 12> season{};  // January first, 0..1
  SourceLine structure;
  SourceLine where;
  SourceLine regs;
  std::vector<SourceLine> bait;
  std::vector<SourceLine> craft;
  std::vector<std::string> caveats;
  friend bool operator==(const FreshwaterSpecies&, const FreshwaterSpecies&) = default;
};

// Who documents a freshwater fish at a water.
struct WaterCredit {
  std::string who;
  std::string url;
  friend bool operator==(const WaterCredit&, const WaterCredit&) = default;
};

// The twenty documented water ids; a water record must use one of them.
inline constexpr std::array<std::string_view, 20> kFreshwaterWaterIds = {
    "snapper-creek-canal",
    "cutler-drain-c100",
    "black-creek-canal-c1",
    "blue-lagoon",
    "antonio-maceo-park",
    "amelia-earhart-park",
    "tropical-park",
    "cypress-creek-canal-c14",
    "markham-park",
    "hillsboro-canal",
    "everglades-holiday-park",
    "sawgrass-recreation-park",
    "l-67a-canal",
    "aerojet-canal-c111",
    "lake-okeechobee-clewiston",
    "lake-trafford",
    "lake-ida",
    "lake-ida-west-park",
    "lake-osborne",
    "john-prince-park"};

struct FreshwaterWater {
  std::string id;
  std::string name;
  std::string kind;  // "canal", "lake" or "park"
  std::string county;
  std::map<std::string, WaterCredit, std::less<>> species;  // freshwater ref -> credit
  std::string access;
  std::optional<std::string> note;
  double lat = 0;
  double lon = 0;
  std::string osm;  // "way/123" or "relation/123"
  friend bool operator==(const FreshwaterWater&, const FreshwaterWater&) = default;
};

struct GuideSection {
  std::string title;
  std::optional<std::string> water;  // "fresh", "brackish", "salt" or "both"
  std::optional<std::string> lead;
  std::vector<SourceLine> lines;
  friend bool operator==(const GuideSection&, const GuideSection&) = default;
};

struct Guide {
  std::string slug;
  std::string title;
  std::string subtitle;
  std::string kind;  // "place" or "species"
  std::string intro;
  std::optional<std::string> waterNote;  // species guides only
  std::vector<GuideSection> sections;
  std::vector<std::string> caveats;
  friend bool operator==(const Guide&, const Guide&) = default;
};

struct LureRecord {
  std::string name;      // brand, model and, where known, size and colour
  std::string category;  // "artificial" or "fly"
  std::optional<std::vector<std::string>> clarity;
  std::vector<std::string> species;
  std::string how;  // 170 to 330 characters
  std::string source;
  std::optional<std::string> target;  // "numbers" or "trophy"
  std::optional<std::vector<std::string>> tide;
  std::optional<std::string> light;  // "low" or "bright"
  friend bool operator==(const LureRecord&, const LureRecord&) = default;
};

// The documented titles of the fixed guide sections.
inline constexpr std::string_view kFishSectionTitle = "The fish";
inline constexpr std::string_view kCraftSectionTitle = "How the best do it";
inline constexpr std::string_view kBaitSectionTitle = "Bait and tackle";
inline constexpr std::string_view kRulesSectionTitle = "The rules";

// ---- Parsing (each throws core::schema::SchemaError naming `what` and every fault) ----------

struct CraftDocument {
  std::map<std::string, std::string, std::less<>> gap_notes;  // coast -> note
  std::vector<CraftQuote> quotes;
};
CraftDocument parseCraftDocument(std::string_view json_text, std::string_view what);

struct FreshwaterDocument {
  std::vector<FreshwaterSpecies> species;
  std::vector<FreshwaterWater> waters;
};
FreshwaterDocument parseFreshwaterDocument(std::string_view json_text, std::string_view what);

// Species guides are completed from `species`: "The fish" first, the guide's own sections, then
// "How the best do it", "Bait and tackle" and "The rules", and the species' caveats after the
// guide's own.
std::vector<Guide> parseGuidesDocument(std::string_view json_text, std::string_view what,
                                       std::span<const FreshwaterSpecies> species);

std::vector<LureRecord> parseLureDocument(std::string_view json_text, std::string_view what);

// The species guide built around `species` from the guide's own fields and sections.
Guide speciesGuide(Guide own, const FreshwaterSpecies& species);

// ---- The built-in content, loaded and validated on first use -------------------------------

std::span<const CraftQuote> craftQuotes();
std::optional<std::string_view> coastGapNote(std::string_view coast);
// Nothing for a ref that is not one of the four (refs are exact).
const FreshwaterSpecies* freshwaterSpecies(std::string_view ref);
std::span<const FreshwaterSpecies> allFreshwaterSpecies();
bool isFreshwaterSpecies(std::string_view ref);
std::span<const FreshwaterWater> freshwaterWaters();
std::span<const Guide> guides();
std::span<const LureRecord> lureCatalogue();

void to_json(core::Json& out, const SourceLine& line);
void to_json(core::Json& out, const CraftSource& source);
void to_json(core::Json& out, const CraftQuote& quote);
void to_json(core::Json& out, const FreshwaterSpecies& species);
void to_json(core::Json& out, const WaterCredit& credit);
void to_json(core::Json& out, const FreshwaterWater& water);
void to_json(core::Json& out, const GuideSection& section);
void to_json(core::Json& out, const Guide& guide);
void to_json(core::Json& out, const LureRecord& lure);

}  // namespace tarrowind::catalogue
