// Fitting and applying the personal model, and its hold-out test.
#include "records/personal_model.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "records/record_fields.hpp"

namespace tarrowind::records {

namespace {

constexpr double kMinHours = 25;
constexpr int kMinTrips = 6;
constexpr double kRowMinHours = 2;
// Hours at which a ratio counts for half its strength.
constexpr double kShrinkHours = 20;
constexpr double kMinMultiplier = 0.6;
constexpr double kMaxMultiplier = 1.6;
constexpr double kMoveThreshold = 0.05;
constexpr std::size_t kMinHoldoutTrips = 10;
constexpr double kFitShare = 0.6;

double shrunkMultiplier(double ratio, double hours) {
  if (ratio <= 0) return kMinMultiplier;
  const double multiplier = std::pow(ratio, hours / (hours + kShrinkHours));
  return std::clamp(multiplier, kMinMultiplier, kMaxMultiplier);
}

}  // namespace

std::optional<PersonalModel> fitPersonalModel(std::span<const TripRecord> trips,
                                              std::span<const CatchRecord> catches,
                                              const CatchWeight& weight) {
  const RateInputs inputs(trips, catches, weight);
  const TripTotals totals = inputs.totals();
  if (totals.totalHours < kMinHours || totals.tripCount < kMinTrips || totals.totalCatches < 1) {
    return std::nullopt;
  }
  PersonalModel model{
      .totalHours = totals.totalHours, .tripCount = totals.tripCount, .baselineCpue = totals.cpue};
  for (std::string_view condition : kModelConditions) {
    const auto rates = inputs.conditionRates(condition, kRowMinHours);
    if (rates.size() < 2) continue;
    ModelDimension dimension{.condition = std::string(condition)};
    for (const ConditionRate& rate : rates) {
      const double ratio = rate.cpue / totals.cpue;
      dimension.rows.push_back({.value = rate.value,
                                .multiplier = shrunkMultiplier(ratio, rate.hours),
                                .observedRatio = ratio,
                                .hours = rate.hours,
                                .catches = rate.catches});
    }
    model.dimensions.push_back(std::move(dimension));
  }
  if (model.dimensions.empty()) return std::nullopt;
  return model;
}

double personalMultiplier(const std::optional<PersonalModel>& model, const CatchConditions& stamp) {
  if (!model) return 1;
  double logSum = 0;
  int matched = 0;
  for (const ModelDimension& dimension : model->dimensions) {
    const auto value = conditionText(stamp, dimension.condition);
    if (!value) continue;
    for (const ModelRow& row : dimension.rows) {
      if (row.value != *value) continue;
      logSum += std::log(row.multiplier);
      ++matched;
      break;
    }
  }
  return matched == 0 ? 1 : std::exp(logSum / matched);
}

std::vector<ModelMove> topMoves(const PersonalModel& model, std::size_t n) {
  std::vector<ModelMove> moves;
  for (const ModelDimension& dimension : model.dimensions) {
    for (const ModelRow& row : dimension.rows) {
      if (std::abs(row.multiplier - 1) > kMoveThreshold)
        moves.push_back({dimension.condition, row});
    }
  }
  std::stable_sort(moves.begin(), moves.end(), [](const ModelMove& a, const ModelMove& b) {
    return std::abs(a.row.multiplier - 1) > std::abs(b.row.multiplier - 1);
  });
  if (moves.size() > n) moves.resize(n);
  return moves;
}

std::optional<HoldoutResult> holdoutTest(std::span<const TripRecord> trips,
                                         std::span<const CatchRecord> catches,
                                         const CatchWeight& weight) {
  std::vector<TripRecord> valid = validTrips(trips);
  if (valid.size() < kMinHoldoutTrips) return std::nullopt;
  // Valid trips always have a parseable start.
  std::stable_sort(valid.begin(), valid.end(), [](const TripRecord& a, const TripRecord& b) {
    return *a.started_at_ms < *b.started_at_ms;
  });
  const auto fitCount = static_cast<std::size_t>(std::floor(kFitShare * valid.size()));
  const std::span<const TripRecord> fitSet(valid.data(), fitCount);
  const std::span<const TripRecord> testSet(valid.data() + fitCount, valid.size() - fitCount);

  // The fit counts only catches of the trips it is given, so the fit set's are picked out there.
  const auto model = fitPersonalModel(fitSet, catches, weight);
  if (!model) return std::nullopt;

  std::unordered_map<std::string_view, double> caught;
  for (const CatchRecord& fish : catches) {
    if (!fish.deleted && fish.trip_id) caught[*fish.trip_id] += weight(fish);
  }
  struct TestTrip {
    double hours, multiplier, weighted;
  };
  std::vector<TestTrip> tested;
  double multiplierSum = 0;
  for (const TripRecord& trip : testSet) {
    const double multiplier =
        personalMultiplier(model, trip.conditions.value_or(CatchConditions{}));
    const auto it = caught.find(trip.id);
    tested.push_back({*tripHours(trip), multiplier, it == caught.end() ? 0 : it->second});
    multiplierSum += multiplier;
  }
  const double mean = multiplierSum / tested.size();
  double favHours = 0, favCatch = 0, unfavHours = 0, unfavCatch = 0;
  int favTrips = 0;
  HoldoutResult result{.fitTrips = static_cast<int>(fitSet.size()),
                       .testTrips = static_cast<int>(testSet.size())};
  for (const TestTrip& trip : tested) {
    result.testHours += trip.hours;
    if (trip.multiplier >= mean) {
      favHours += trip.hours;
      favCatch += trip.weighted;
      ++favTrips;
    } else {
      unfavHours += trip.hours;
      unfavCatch += trip.weighted;
    }
  }
  if (favTrips == 0 || favTrips == result.testTrips) return std::nullopt;
  result.cpueWhenFavorable = favHours > 0 ? favCatch / favHours : 0;
  result.cpueWhenUnfavorable = unfavHours > 0 ? unfavCatch / unfavHours : 0;
  result.predictive = result.cpueWhenFavorable > result.cpueWhenUnfavorable;
  return result;
}

void to_json(core::Json& out, const ModelRow& row) {
  out = {{"value", row.value},
         {"multiplier", row.multiplier},
         {"observedRatio", row.observedRatio},
         {"hours", row.hours},
         {"catches", row.catches}};
}

void to_json(core::Json& out, const PersonalModel& model) {
  core::Json dimensions = core::Json::object();
  for (const ModelDimension& dimension : model.dimensions) {
    dimensions[dimension.condition] = dimension.rows;
  }
  out = {{"dimensions", std::move(dimensions)},
         {"totalHours", model.totalHours},
         {"tripCount", model.tripCount},
         {"baselineCpue", model.baselineCpue}};
}

void to_json(core::Json& out, const ModelMove& move) {
  to_json(out, move.row);
  out["condition"] = move.condition;
}

void to_json(core::Json& out, const HoldoutResult& result) {
  out = {{"fitTrips", result.fitTrips},
         {"testTrips", result.testTrips},
         {"testHours", result.testHours},
         {"cpueWhenFavorable", result.cpueWhenFavorable},
         {"cpueWhenUnfavorable", result.cpueWhenUnfavorable},
         {"predictive", result.predictive}};
}

PersonalModel personalModelFromJson(const core::Json& json) {
  const Fields fields(json, "personal");
  PersonalModel model;
  model.totalHours = fields.optionalNumber("totalHours").value_or(0);
  model.tripCount = static_cast<int>(fields.optionalNumber("tripCount").value_or(0));
  model.baselineCpue = fields.optionalNumber("baselineCpue").value_or(0);
  const core::Json* dimensions = fields.optionalObject("dimensions");
  if (dimensions == nullptr) fields.fail("dimensions", "must be an object");
  for (std::string_view condition : kModelConditions) {
    const auto it = dimensions->find(condition);
    if (it == dimensions->end()) continue;
    const std::string where = "personal.dimensions." + std::string(condition);
    ModelDimension dimension{.condition = std::string(condition)};
    dimension.rows =
        arrayFromJson<ModelRow>(*it, where, [](const core::Json& element, const std::string& at) {
          const Fields row(element, at);
          const auto multiplier = row.optionalNumber("multiplier");
          if (!multiplier || !(*multiplier > 0)) row.fail("multiplier", "must be a number above 0");
          return ModelRow{.value = row.text("value"),
                          .multiplier = *multiplier,
                          .observedRatio = row.optionalNumber("observedRatio").value_or(0),
                          .hours = row.optionalNumber("hours").value_or(0),
                          .catches = static_cast<int>(row.optionalNumber("catches").value_or(0))};
        });
    model.dimensions.push_back(std::move(dimension));
  }
  return model;
}

}  // namespace tarrowind::records
