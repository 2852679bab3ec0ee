// `towns --q TEXT` searches the town list as the picker does; `towns --all` lists every town.
#include <iomanip>

#include "catalogue/town_search.hpp"
#include "catalogue/towns.hpp"
#include "cli/commands.hpp"

namespace tarrowind::cli {
namespace {

struct TownsOptions {
  std::string query;
  bool all = false;
  std::size_t limit = catalogue::kDefaultSearchLimit;
};

void printTown(std::ostream& out, const catalogue::Town& town) {
  out << std::left << std::setw(22) << town.slug << std::setw(24) << town.name << town.county
      << " County, " << catalogue::coastLabel(town.coast).value_or(town.coast) << "\n";
}

}  // namespace

Command addTownsCommand(CLI::App& app) {
  auto options = std::make_shared<TownsOptions>();
  CLI::App* towns =
      app.add_subcommand("towns", "Search the towns, one a line, each starting with its slug");
  auto* query =
      towns->add_option("--q", options->query, "Search text, as typed in the town picker");
  towns->add_flag("--all", options->all, "Every town in order around the coast")->excludes(query);
  towns->add_option("--limit", options->limit, "Most towns a search returns")
      ->check(CLI::PositiveNumber);

  return {towns, [options](std::ostream& out) {
            if (options->all) {
              for (const auto& town : catalogue::allTowns()) printTown(out, town);
              return;
            }
            for (const auto* town : catalogue::searchTowns(options->query, options->limit)) {
              printTown(out, *town);
            }
          }};
}

}  // namespace tarrowind::cli
