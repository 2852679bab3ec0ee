// `regs --town SLUG [--date YYYY-MM-DD]`: the rules in force at a town, what may be kept on the
// local day, and the seasons that turn in the two weeks after it.
#include <algorithm>
#include <chrono>
#include <iomanip>

#include "catalogue/counties.hpp"
#include "catalogue/regulations.hpp"
#include "catalogue/season_status.hpp"
#include "catalogue/towns.hpp"
#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::cli {
namespace {

using core::Instant;

struct RegsOptions {
  std::string town = std::string(catalogue::kDefaultTownSlug);
  std::string date;
};

std::string seasonText(const catalogue::RegulationRule& rule) {
  if (rule.season_open.empty()) return "open all year";
  std::string text;
  for (const auto& window : rule.season_open) {
    text += (text.empty() ? "" : ", ") + window.from + " to " + window.to;
  }
  return text;
}

std::string bagText(const catalogue::RegulationRule& rule) {
  std::string text = rule.bag_limit ? "bag " + std::to_string(*rule.bag_limit) : "no bag set";
  if (rule.vessel_limit) text += ", vessel " + std::to_string(*rule.vessel_limit);
  return text;
}

void printRegs(std::ostream& out, const catalogue::Town& town, const std::string& date) {
  // The same choices rulesForPlace makes, spelled out for the heading.
  const auto county = catalogue::countyInfo(town.county);
  const std::string jurisdiction =
      county && county->jurisdiction ? *county->jurisdiction : "fl-gulf-state";
  const catalogue::Region* region =
      catalogue::regionForPlace({town.lat, town.lon, county ? county->coast : "gulf", town.county});
  const auto rules = catalogue::rulesForPlace({town.slug, town.lat, town.lon});

  out << town.name << ", " << date << " (" << town.county << " County, "
      << catalogue::jurisdictionLabel(jurisdiction).value_or(jurisdiction);
  if (region != nullptr) out << ", " << region->name << " region";
  out << ")\n\nRules in force\n";
  for (const auto& rule : rules) {
    out << std::left << std::setw(18) << rule.species << std::setw(16) << catalogue::slotText(rule)
        << std::setw(20) << bagText(rule) << seasonText(rule) << " ("
        << (catalogue::seasonOpen(rule, date) ? "open" : "closed") << " today)\n";
    for (const auto& key : rule.special_rules) {
      out << "    " << catalogue::specialRuleText(key).value_or(key) << "\n";
    }
  }

  // Noon of the local day lies inside that day whatever the clock change.
  const Instant noon = *model::localMidnight(date, town.zone) + 12 * core::kMsPerHour;
  out << "\nKeepers today\n";
  const auto keepers = catalogue::keepersToday(rules, noon, town.lon);
  for (const auto& keeper : keepers) {
    out << std::left << std::setw(18) << keeper.species << keeper.slot << ", " << keeper.bag
        << "\n";
  }
  if (keepers.empty()) out << "none\n";

  out << "\nSeason turns in the next " << catalogue::kSeasonTurnHorizonDays << " days\n";
  const auto turns = catalogue::seasonTurns(rules, date);
  for (const auto& turn : turns) {
    out << std::left << std::setw(18) << turn.species << turn.kind << " " << turn.on << ", in "
        << turn.days << (turn.days == 1 ? " day" : " days");
    if (turn.lastOpenDay) out << " (last open day " << *turn.lastOpenDay << ")";
    out << "\n";
  }
  if (turns.empty()) out << "none\n";
}

}  // namespace

Command addRegsCommand(CLI::App& app) {
  auto options = std::make_shared<RegsOptions>();
  CLI::App* regs = app.add_subcommand(
      "regs", "A town's saltwater rules, today's keepers and the seasons about to turn");
  regs->add_option("--town", options->town, "Town slug (default sarasota)");
  regs->add_option("--date", options->date, "Local date YYYY-MM-DD (default today)");

  return {regs, [options](std::ostream& out) {
            const catalogue::Town& town = townArgument(options->town);
            printRegs(out, town, dateArgument(options->date, town.zone));
          }};
}

}  // namespace tarrowind::cli
