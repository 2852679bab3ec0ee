// Trip hours, trip totals and per-condition catch rates.
#include "records/trip_rates.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace tarrowind::records {

namespace {

constexpr double kMaxTripHours = 18;
constexpr double kUsableHours = 40;
constexpr double kThinHours = 10;
constexpr double kFitHours = 25;

}  // namespace

double everyFishOne(const CatchRecord&) { return 1; }

std::optional<double> tripHours(const TripRecord& trip) {
  const auto start = trip.started_at_ms;
  const auto end = trip.ended_at_ms;
  if (!start || !end) return std::nullopt;
  const double hours = static_cast<double>(*end - *start) / core::kMsPerHour;
  if (!(hours > 0) || hours > kMaxTripHours) return std::nullopt;
  return hours;
}

std::vector<TripRecord> validTrips(std::span<const TripRecord> trips) {
  std::vector<TripRecord> valid;
  for (const TripRecord& trip : trips) {
    if (!trip.deleted && tripHours(trip)) valid.push_back(trip);
  }
  return valid;
}

RateInputs::RateInputs(std::span<const TripRecord> trips, std::span<const CatchRecord> catches,
                       const CatchWeight& weight) {
  trips_.reserve(trips.size());
  for (const TripRecord& trip : trips) {
    if (trip.deleted) continue;
    if (const auto hours = tripHours(trip)) trips_.push_back({&trip, *hours});
  }
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < trips_.size(); ++i) index.emplace(trips_[i].trip->id, i);
  for (const CatchRecord& fish : catches) {
    if (fish.deleted || !fish.trip_id) continue;
    const auto it = index.find(*fish.trip_id);
    if (it != index.end()) catches_.push_back({&fish, it->second, weight(fish)});
  }
}

TripTotals RateInputs::totals() const {
  TripTotals totals;
  totals.tripCount = static_cast<int>(trips_.size());
  for (const ValidTrip& trip : trips_) totals.totalHours += trip.hours;
  std::vector<int> perTrip(trips_.size(), 0);
  for (const TripCatch& entry : catches_) ++perTrip[entry.trip];
  totals.totalCatches = static_cast<int>(catches_.size());
  if (totals.totalHours > 0) totals.cpue = totals.totalCatches / totals.totalHours;
  if (totals.tripCount > 0) {
    const auto blanks = std::count(perTrip.begin(), perTrip.end(), 0);
    totals.blankRate = static_cast<double>(blanks) / totals.tripCount;
  }
  return totals;
}

std::vector<ConditionRate> RateInputs::conditionRates(std::string_view condition,
                                                      double minHours) const {
  // Values in first-seen order so equal rates keep a stable order.
  std::vector<ConditionRate> rows;
  std::map<std::string, std::size_t, std::less<>> rowOf;
  std::vector<std::optional<std::string_view>> tripValue(trips_.size());
  for (std::size_t i = 0; i < trips_.size(); ++i) {
    const TripRecord& trip = *trips_[i].trip;
    if (!trip.conditions) continue;
    tripValue[i] = conditionText(*trip.conditions, condition);
    if (!tripValue[i]) continue;
    auto [it, added] = rowOf.try_emplace(std::string(*tripValue[i]), rows.size());
    if (added) rows.push_back({.value = std::string(*tripValue[i])});
    rows[it->second].hours += trips_[i].hours;
  }
  for (const TripCatch& entry : catches_) {
    std::optional<std::string_view> value;
    if (entry.fish->conditions) value = conditionText(*entry.fish->conditions, condition);
    if (!value) value = tripValue[entry.trip];
    if (!value) continue;
    const auto it = rowOf.find(*value);
    if (it == rowOf.end()) continue;  // no hours behind that value
    ConditionRate& row = rows[it->second];
    ++row.catches;
    row.weight += entry.weight;
  }
  std::erase_if(rows, [&](const ConditionRate& row) { return row.hours < minHours; });
  for (ConditionRate& row : rows) row.cpue = row.weight / row.hours;
  std::stable_sort(rows.begin(), rows.end(), [](const ConditionRate& a, const ConditionRate& b) {
    if (a.cpue != b.cpue) return a.cpue > b.cpue;
    return a.hours > b.hours;
  });
  return rows;
}

TripTotals tripTotals(std::span<const TripRecord> trips, std::span<const CatchRecord> catches) {
  return RateInputs(trips, catches).totals();
}

std::vector<ConditionRate> conditionRates(std::span<const TripRecord> trips,
                                          std::span<const CatchRecord> catches,
                                          std::string_view condition, double minHours,
                                          const CatchWeight& weight) {
  return RateInputs(trips, catches, weight).conditionRates(condition, minHours);
}

RateReadiness rateReadiness(const TripTotals& totals) {
  if (totals.totalHours >= kUsableHours) return {"usable", 0};
  const int toGo = static_cast<int>(std::ceil(kUsableHours - totals.totalHours));
  return {totals.totalHours >= kThinHours ? "thin" : "none", toGo};
}

int hoursToFit(std::span<const TripRecord> trips, std::span<const CatchRecord> catches) {
  const double hours = tripTotals(trips, catches).totalHours;
  return std::max(0, static_cast<int>(std::ceil(kFitHours - hours)));
}

void to_json(core::Json& out, const TripTotals& totals) {
  out = {{"tripCount", totals.tripCount},
         {"totalHours", totals.totalHours},
         {"totalCatches", totals.totalCatches},
         {"cpue", totals.cpue},
         {"blankRate", totals.blankRate}};
}

void to_json(core::Json& out, const ConditionRate& rate) {
  out = {{"value", rate.value},
         {"hours", rate.hours},
         {"catches", rate.catches},
         {"weight", rate.weight},
         {"cpue", rate.cpue}};
}

void to_json(core::Json& out, const RateReadiness& readiness) {
  out = {{"state", readiness.state}, {"hoursToGo", readiness.hoursToGo}};
}

}  // namespace tarrowind::records
