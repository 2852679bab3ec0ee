// The year of each species as twelve words: its activity by month and, for the species that
// spawn inshore, its spawn calendar; plus the month initials the calendars are drawn under.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/species.hpp"
#include "core/json.hpp"

namespace tarrowind::catalogue {

struct ActivityRow {
  std::string ref;
  std::array<std::string, 12> months;  // January first; "none" where the profile gives no level
};

struct SpawnCalendarRow {
  std::string ref;
  std::string where;
  std::array<std::string, 12> months;  // January first; "peak", "spawn" or "none"
};

// One row per species, in the order given (the built-in catalogue by default).
std::vector<ActivityRow> monthlyActivityGrid(
    std::span<const SpeciesProfile> species = allSpecies());
// One row per species with a spawn record, in the order given.
std::vector<SpawnCalendarRow> spawnCalendar(std::span<const SpeciesProfile> species = allSpecies());
// "J", "F", "M", ... "D".
std::span<const std::string_view> monthInitials();

void to_json(core::Json& out, const ActivityRow& row);
void to_json(core::Json& out, const SpawnCalendarRow& row);

}  // namespace tarrowind::catalogue
