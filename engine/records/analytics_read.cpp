// Assembles the analytics answer from the record computations; no storage, no clock.
#include "records/analytics_read.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <stdexcept>

#include "catalogue/species.hpp"
#include "catalogue/towns.hpp"
#include "model/local_clock.hpp"
#include "records/catch_counts.hpp"
#include "records/debriefs.hpp"
#include "records/personal_model.hpp"
#include "records/record_fields.hpp"
#include "records/size_rules.hpp"
#include "records/trip_rates.hpp"

namespace tarrowind::records {

namespace {

// The conditions the Logbook shows a fish-per-hour card for, in its order.
constexpr std::array<std::string_view, 6> kRateConditions = {
    "current_state", "current_direction", "tide_phase", "baro_trend", "moon_phase", "wind_dir"};
// The Logbook's minimums: fewer trips per fingerprint and stamped catches per condition than the
// defaults, because its cards say how thin the sample is.
constexpr int kLogbookLiftMinimum = 3;
constexpr int kLogbookDominantMinimum = 3;

const TrophyMarks& trophyMarks() {
  static const TrophyMarks marks = catalogueTrophyMarks();
  return marks;
}

const core::Json& arrayMember(const core::Json& body, std::string_view key) {
  static const core::Json empty = core::Json::array();
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return empty;
  if (!it->is_array()) throw std::invalid_argument(std::string(key) + " must be an array");
  return *it;
}

std::optional<std::string> textMember(const core::Json& body, std::string_view key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string(key) + " must be a text");
  return it->get<std::string>();
}

// The catch the verdict is about: the named one, else the newest by time.
const CatchRecord* verdictCatch(std::span<const CatchRecord> live,
                                const std::optional<std::string>& id) {
  const CatchRecord* chosen = nullptr;
  for (const CatchRecord& fish : live) {
    if (fish.deleted) continue;
    if (id) {
      if (fish.id == *id) return &fish;
      continue;
    }
    if (chosen == nullptr || fish.logged_at_ms.value_or(0) > chosen->logged_at_ms.value_or(0)) {
      chosen = &fish;
    }
  }
  return chosen;
}

core::Json ladders(std::span<const CatchRecord> live, const SizeRules& rules) {
  std::vector<std::string> species(catalogue::speciesRefs().begin(),
                                   catalogue::speciesRefs().end());
  for (const CatchRecord& fish : live) {
    if (fish.deleted) continue;
    if (std::find(species.begin(), species.end(), fish.species) == species.end()) {
      species.push_back(fish.species);
    }
  }
  core::Json out = core::Json::object();
  for (const std::string& ref : species) {
    std::optional<SizeRule> rule;
    if (const auto it = rules.find(ref); it != rules.end()) rule = it->second;
    std::optional<double> mark;
    if (const auto it = trophyMarks().find(ref); it != trophyMarks().end()) mark = it->second;
    out[ref] = lengthLadder(rule, mark);
  }
  return out;
}

}  // namespace

core::Json analyticsRead(const core::Json& body, core::Instant at) {
  if (!body.is_object()) throw std::invalid_argument("body must be an object");
  const std::vector<TripRecord> trips = tripsFromJson(arrayMember(body, "trips"), "trips");
  const std::vector<CatchRecord> catches = catchesFromJson(arrayMember(body, "catches"), "catches");
  const std::vector<Debrief> debriefs = debriefsFromJson(arrayMember(body, "debriefs"), "debriefs");
  const catalogue::Town& town = catalogue::townBySlug(
      textMember(body, "town").value_or(std::string(catalogue::kDefaultTownSlug)));
  double offsetHours = model::zoneOffsetHours(town.zone, at);
  if (const auto it = body.find("tzOffsetHours"); it != body.end() && !it->is_null()) {
    // Bounded to the offsets clocks use, so a stray value cannot overflow the date shift.
    if (!it->is_number() || !(std::abs(it->get<double>()) <= 14)) {
      throw std::invalid_argument("tzOffsetHours must be a number from -14 to 14");
    }
    offsetHours = it->get<double>();
  }
  const std::optional<std::string> verdictId = textMember(body, "catch_id");

  const auto limits = catalogue::sizeLimitsForPlace({town.slug, town.lat, town.lon});
  const SizeRules rules(limits.begin(), limits.end());
  const CatchWeight quality = qualityWeight(catches, rules);
  const std::string today = localDateAt(at, offsetHours);

  // The four costly computations over the whole record run at once; the rest is quick.
  const RateInputs everyFish(trips, catches);
  auto rates = std::async(std::launch::async, [&] {
    core::Json byCondition = core::Json::object();
    for (std::string_view condition : kRateConditions) {
      byCondition[std::string(condition)] = everyFish.conditionRates(condition);
    }
    return byCondition;
  });
  auto personal =
      std::async(std::launch::async, [&] { return fitPersonalModel(trips, catches, quality); });
  auto holdout =
      std::async(std::launch::async, [&] { return holdoutTest(trips, catches, quality); });
  auto bias = std::async(std::launch::async, [&] { return featureWeights(catches, offsetHours); });

  core::Json out = core::Json::object();
  out["town"] = town.slug;
  out["today"] = today;

  const TripTotals totals = everyFish.totals();
  out["tripTotals"] = totals;
  out["rateReadiness"] = rateReadiness(totals);
  out["hoursToFit"] = hoursToFit(trips, catches);
  out["conditionRates"] = rates.get();
  const auto model = personal.get();
  out["personal"] = orNull(model);
  out["topMoves"] = model ? core::Json(topMoves(*model)) : core::Json::array();
  out["holdoutTest"] = orNull(holdout.get());

  out["speciesRollup"] = speciesRollup(catches);
  out["speciesSummary"] = speciesSummary(catches, rules, offsetHours, trophyMarks(), at);
  out["catchSummary"] = catchSummary(catches);
  out["dominantConditions"] = dominantConditions(catches, kLogbookDominantMinimum);
  out["liftPatterns"] = liftPatterns(liftTripRows(trips, catches, at), kLogbookLiftMinimum);
  out["harvestToday"] = harvestToday(catches, rules, today, offsetHours);
  out["lengthLadders"] = ladders(catches, rules);
  if (const CatchRecord* fish = verdictCatch(catches, verdictId)) {
    std::optional<SizeRule> rule;
    if (const auto it = rules.find(fish->species); it != rules.end()) rule = it->second;
    core::Json verdict = sizeVerdict(*fish, catches, rule, offsetHours, at);
    verdict["catch_id"] = fish->id;
    out["sizeVerdict"] = std::move(verdict);
  } else {
    out["sizeVerdict"] = nullptr;
  }
  out["catchPattern"] = orNull(catchPattern(catches));
  out["bias"] = orNull(bias.get());

  const DebriefTally tally = debriefTally(debriefs);
  out["debriefTally"] = tally;
  out["debriefSummary"] = debriefSummary(tally);
  return out;
}

}  // namespace tarrowind::records
