// Activity grid and spawn calendar: each species' year read month by month from its profile.
#include "catalogue/season_calendars.hpp"

#include <algorithm>

#include "catalogue/vocabularies.hpp"

namespace tarrowind::catalogue {
namespace {

bool contains(const std::vector<std::string>& months, std::string_view month_key) {
  return std::find(months.begin(), months.end(), month_key) != months.end();
}

// A peak month reads "peak" even when the months list misses it; the loader refuses such a
// record, but the calendar does not depend on that.
std::string spawnWord(const SpawnRecord& spawn, std::string_view month_key) {
  if (contains(spawn.peak_months, month_key)) return "peak";
  if (contains(spawn.months, month_key)) return "spawn";
  return "none";
}

}  // namespace

std::vector<ActivityRow> monthlyActivityGrid(std::span<const SpeciesProfile> species) {
  std::vector<ActivityRow> grid;
  for (const SpeciesProfile& profile : species) {
    ActivityRow row{.ref = profile.ref};
    for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
      row.months[i] = activityIn(profile.monthly_activity, kMonthKeys[i]);
    }
    grid.push_back(std::move(row));
  }
  return grid;
}

std::vector<SpawnCalendarRow> spawnCalendar(std::span<const SpeciesProfile> species) {
  std::vector<SpawnCalendarRow> calendar;
  for (const SpeciesProfile& profile : species) {
    if (!profile.spawn) continue;
    SpawnCalendarRow row{.ref = profile.ref, .where = profile.spawn->where};
    for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
      row.months[i] = spawnWord(*profile.spawn, kMonthKeys[i]);
    }
    calendar.push_back(std::move(row));
  }
  return calendar;
}

std::span<const std::string_view> monthInitials() {
  static constexpr std::array<std::string_view, 12> initials = {"J", "F", "M", "A", "M", "J",
                                                                "J", "A", "S", "O", "N", "D"};
  return initials;
}

void to_json(core::Json& out, const ActivityRow& row) {
  out = {{"ref", row.ref}, {"months", row.months}};
}

void to_json(core::Json& out, const SpawnCalendarRow& row) {
  out = {{"ref", row.ref}, {"where", row.where}, {"months", row.months}};
}

}  // namespace tarrowind::catalogue
