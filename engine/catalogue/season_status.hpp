// Season status over regulation rules: is a season open on a date, may a fish be kept, which
// seasons turn soon, and what may be kept today. Dates are passed in; nothing reads the clock.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/regulations.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {

// True when the rule's season is open on the date ("YYYY-MM-DD"; a longer ISO text is read by
// its first ten characters). A rule without windows is open all year. A malformed date throws
// std::invalid_argument.
bool seasonOpen(const RegulationRule& rule, std::string_view date);

struct CatchFacts {
  std::string date;  // "YYYY-MM-DD"
  bool released = false;
  std::optional<double> size_in;
};

struct LegalVerdict {
  bool legal = true;
  std::vector<std::string> reasons;
  std::string season_status;  // "open" or "closed"
};
void to_json(core::Json& out, const LegalVerdict& verdict);

// Whether the fish may be kept under the rule, with the reasons when it may not. A released fish
// is always legal; a kept fish of a species with a bag limit of 0 never is.
LegalVerdict legalCheck(const RegulationRule& rule, const CatchFacts& fish);

struct SeasonTurn {
  std::string species;
  std::string kind;                        // "opens" or "closes"
  std::string on;                          // the first day in the new state
  std::optional<std::string> lastOpenDay;  // for "closes", the day before `on`
  int days = 0;                            // days ahead of the date
};
void to_json(core::Json& out, const SeasonTurn& turn);

inline constexpr int kSeasonTurnHorizonDays = 14;

// The first season change of each harvestable rule with windows within `horizon_days` after the
// date, soonest first, then by species.
std::vector<SeasonTurn> seasonTurns(std::span<const RegulationRule> rules, std::string_view date,
                                    int horizon_days = kSeasonTurnHorizonDays);

struct Keeper {
  std::string species;
  std::string bag;   // "1 per day", "5 per day", "2 fish or 100 lb per day", "no bag limit"
  std::string slot;  // "28 to 33 in", "11 in fork min", "no size limit", ...
};
void to_json(core::Json& out, const Keeper& keeper);

// The size limit in words: "28 to 33 in", "14 in min", "11 in fork min", "no size limit".
std::string slotText(const RegulationRule& rule);

// The rules that allow a harvest and are in season on the local day of `at` at longitude `lon`.
std::vector<Keeper> keepersToday(std::span<const RegulationRule> rules, core::Instant at,
                                 double lon);

}  // namespace tarrowind::catalogue
