// Catch rate over whole trips: the hours actually fished, blank trips included, divided into the
// fish caught, overall and per condition value. Counting fish by condition alone measures where
// the angler went; dividing by hours measures when the fish fed.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "records/catch_records.hpp"

namespace tarrowind::records {

// What one fish counts for in a rate; every fish counts 1 unless a weight says otherwise.
using CatchWeight = std::function<double(const CatchRecord&)>;
double everyFishOne(const CatchRecord& fish);

// Hours from start to end; nothing for an open trip, an unreadable time, or a length that is not
// above 0 or is above 18 hours (a forgotten "End trip", not a day on the water).
std::optional<double> tripHours(const TripRecord& trip);

// Undeleted trips with hours, in list order.
std::vector<TripRecord> validTrips(std::span<const TripRecord> trips);

struct TripTotals {
  int tripCount = 0;
  double totalHours = 0;
  int totalCatches = 0;
  double cpue = 0;
  double blankRate = 0;
};
TripTotals tripTotals(std::span<const TripRecord> trips, std::span<const CatchRecord> catches);

struct ConditionRate {
  std::string value;
  double hours = 0;
  int catches = 0;
  double weight = 0;
  double cpue = 0;
};
std::vector<ConditionRate> conditionRates(std::span<const TripRecord> trips,
                                          std::span<const CatchRecord> catches,
                                          std::string_view condition, double minHours = 2,
                                          const CatchWeight& weight = everyFishOne);

// Trips and catches made ready once for the rates of several conditions: the valid trips with
// their hours and, for every live catch of one of them, that trip and the catch's weight. It
// refers to the records it was made from, which must outlive it.
class RateInputs {
 public:
  RateInputs(std::span<const TripRecord> trips, std::span<const CatchRecord> catches,
             const CatchWeight& weight = everyFishOne);

  TripTotals totals() const;
  std::vector<ConditionRate> conditionRates(std::string_view condition, double minHours = 2) const;

 private:
  struct ValidTrip {
    const TripRecord* trip;
    double hours;
  };
  struct TripCatch {
    const CatchRecord* fish;
    std::size_t trip;  // index into trips_
    double weight;
  };
  std::vector<ValidTrip> trips_;
  std::vector<TripCatch> catches_;
};

struct RateReadiness {
  std::string state;  // "usable", "thin" or "none"
  int hoursToGo = 0;
};
RateReadiness rateReadiness(const TripTotals& totals);

// Hours still needed before the personal model may be fitted.
int hoursToFit(std::span<const TripRecord> trips, std::span<const CatchRecord> catches);

void to_json(core::Json& out, const TripTotals& totals);
void to_json(core::Json& out, const ConditionRate& rate);
void to_json(core::Json& out, const RateReadiness& readiness);

}  // namespace tarrowind::records
