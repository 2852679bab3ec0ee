// Display names for the species refs of the Today read.
#include "reads/species_names.hpp"

#include "catalogue/species.hpp"
#include "reads/dashboard_read.hpp"

namespace tarrowind::reads {

std::string speciesDisplayName(std::string_view ref) {
  const catalogue::SpeciesProfile* profile = catalogue::speciesByRef(ref);
  return profile && profile->name ? *profile->name : catalogue::speciesLabel(ref);
}

core::Json speciesNamesOf(const DashboardRead& read) {
  core::Json names = core::Json::object();
  const auto name = [&names](const std::string& ref) {
    if (!ref.empty() && !names.contains(ref)) names[ref] = speciesDisplayName(ref);
  };
  for (const auto& score : read.bite) name(score.species);
  for (const auto& target : read.briefing.top_targets) name(target.species);
  for (const auto& spot : read.topSpots) name(spot.species);
  for (const auto& [ref, run] : read.speciesWindows) name(ref);
  for (const auto& spawning : read.spawning) name(spawning.species);
  return names;
}

}  // namespace tarrowind::reads
