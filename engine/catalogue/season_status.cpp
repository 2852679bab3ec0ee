// Season windows read as month-day texts, catch checks and the short texts the regulations
// screen and briefings show.
#include "catalogue/season_status.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "model/local_clock.hpp"

namespace tarrowind::catalogue {
namespace {

// The date's calendar day; throws for a text that does not begin with a real date.
core::CivilDate calendarDay(std::string_view date) {
  const auto day = core::parseDateKey(date.substr(0, 10));
  if (!day) throw std::invalid_argument("expected YYYY-MM-DD, got \"" + std::string(date) + "\"");
  return *day;
}

std::string dayAfter(const core::CivilDate& date, int days) {
  return core::dateKey(core::utcCivil(core::utcMidnight(date) + days * core::kMsPerDay).date);
}

bool windowContains(const SeasonWindow& window, std::string_view month_day) {
  if (window.from <= window.to) return month_day >= window.from && month_day <= window.to;
  return month_day >= window.from || month_day <= window.to;
}

// Shortest text that reads back as the same number: 28, 15.5.
std::string numberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool harvestable(const RegulationRule& rule) { return rule.bag_limit != 0; }

std::string bagText(const RegulationRule& rule) {
  if (rule.bag_limit == 1) return "1 per day";
  if (rule.bag_limit) return std::to_string(*rule.bag_limit) + " per day";
  const bool unregulated =
      std::any_of(rule.special_rules.begin(), rule.special_rules.end(),
                  [](const std::string& key) { return key.starts_with("unregulated-default"); });
  return unregulated ? "2 fish or 100 lb per day" : "no bag limit";
}

}  // namespace

std::string slotText(const RegulationRule& rule) {
  const std::string unit = rule.length_method == "fork" ? "in fork" : "in";
  const auto& min = rule.min_length_in;
  const auto& max = rule.max_length_in;
  if (min && max) return numberText(*min) + " to " + numberText(*max) + " " + unit;
  if (min) return numberText(*min) + " " + unit + " min";
  if (max) return numberText(*max) + " " + unit + " max";
  return "no size limit";
}

bool seasonOpen(const RegulationRule& rule, std::string_view date) {
  calendarDay(date);
  if (rule.season_open.empty()) return true;
  const std::string_view month_day = date.substr(5, 5);
  return std::any_of(rule.season_open.begin(), rule.season_open.end(),
                     [&](const SeasonWindow& window) { return windowContains(window, month_day); });
}

LegalVerdict legalCheck(const RegulationRule& rule, const CatchFacts& fish) {
  LegalVerdict verdict;
  const bool open = seasonOpen(rule, fish.date);
  verdict.season_status = open ? "open" : "closed";
  if (fish.released) {
    verdict.reasons = {"Released - always legal"};
    return verdict;
  }
  if (!open) verdict.reasons.push_back(rule.species + " season is closed on " + fish.date);
  // A bag of 0 means no harvest at all, whatever the season and size.
  if (rule.bag_limit == 0)
    verdict.reasons.push_back(rule.species + " is catch and release only (bag limit 0)");
  if (fish.size_in && rule.min_length_in && *fish.size_in < *rule.min_length_in)
    verdict.reasons.push_back("Under the " + numberText(*rule.min_length_in) + " in minimum");
  if (fish.size_in && rule.max_length_in && *fish.size_in > *rule.max_length_in)
    verdict.reasons.push_back("Over the " + numberText(*rule.max_length_in) + " in slot maximum");
  verdict.legal = verdict.reasons.empty();
  return verdict;
}

std::vector<SeasonTurn> seasonTurns(std::span<const RegulationRule> rules, std::string_view date,
                                    int horizon_days) {
  const core::CivilDate start = calendarDay(date);
  const std::string start_key = core::dateKey(start);
  std::vector<SeasonTurn> turns;
  for (const RegulationRule& rule : rules) {
    if (rule.season_open.empty() || !harvestable(rule)) continue;
    const bool open_now = seasonOpen(rule, start_key);
    for (int days = 1; days <= horizon_days; ++days) {
      const std::string day = dayAfter(start, days);
      if (seasonOpen(rule, day) == open_now) continue;
      SeasonTurn turn{rule.species, open_now ? "closes" : "opens", day, std::nullopt, days};
      if (open_now) turn.lastOpenDay = dayAfter(start, days - 1);
      turns.push_back(std::move(turn));
      break;
    }
  }
  std::stable_sort(turns.begin(), turns.end(), [](const SeasonTurn& a, const SeasonTurn& b) {
    return a.days != b.days ? a.days < b.days : a.species < b.species;
  });
  return turns;
}

std::vector<Keeper> keepersToday(std::span<const RegulationRule> rules, core::Instant at,
                                 double lon) {
  const std::string today = model::localDateKey(at, lon);
  std::vector<Keeper> keepers;
  for (const RegulationRule& rule : rules) {
    if (!harvestable(rule) || !seasonOpen(rule, today)) continue;
    keepers.push_back({rule.species, bagText(rule), slotText(rule)});
  }
  return keepers;
}

void to_json(core::Json& out, const LegalVerdict& verdict) {
  out = core::Json{{"legal", verdict.legal},
                   {"reasons", verdict.reasons},
                   {"season_status", verdict.season_status}};
}

void to_json(core::Json& out, const SeasonTurn& turn) {
  out = core::Json{{"species", turn.species}, {"kind", turn.kind}, {"on", turn.on}};
  if (turn.lastOpenDay) out["lastOpenDay"] = *turn.lastOpenDay;
  out["days"] = turn.days;
}

void to_json(core::Json& out, const Keeper& keeper) {
  out = core::Json{{"species", keeper.species}, {"bag", keeper.bag}, {"slot", keeper.slot}};
}

}  // namespace tarrowind::catalogue
