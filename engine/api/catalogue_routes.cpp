// The catalogue routes; see catalogue_routes.hpp.
#include "api/catalogue_routes.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "catalogue/content.hpp"
#include "catalogue/counties.hpp"
#include "catalogue/ramps.hpp"
#include "catalogue/regulations.hpp"
#include "catalogue/season_calendars.hpp"
#include "catalogue/season_status.hpp"
#include "catalogue/species.hpp"
#include "catalogue/spots.hpp"
#include "catalogue/structures.hpp"
#include "catalogue/town_search.hpp"
#include "catalogue/towns.hpp"
#include "intel/tackle.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::api {
namespace {

using core::Json;

// No catalogue list comes near this; it only bounds what `limit` accepts.
constexpr std::size_t kMostListed = 100000;

std::size_t listLimit(const Request& request) {
  return limitParam(request.query, kMostListed).value_or(std::numeric_limits<std::size_t>::max());
}

// The records with their distance from the town, cut to `limit`.
template <typename Record, typename Position>
Json nearList(const std::vector<const Record*>& records, const catalogue::Town& town,
              std::size_t limit, Position position) {
  Json list = Json::array();
  for (const Record* record : records) {
    if (list.size() == limit) break;
    Json item = *record;
    const auto [lat, lon] = position(*record);
    item["distance_mi"] = catalogue::milesFromCentre(lat, lon, town.lat, town.lon);
    list.push_back(std::move(item));
  }
  return list;
}

template <typename Record>
Json plainList(std::span<const Record> records, std::size_t limit) {
  Json list = Json::array();
  for (const Record& record : records) {
    if (list.size() == limit) break;
    list.push_back(record);
  }
  return list;
}

const catalogue::Region* findRegion(std::span<const catalogue::Region* const> regions,
                                    const catalogue::Region* wanted) {
  const auto it = std::find(regions.begin(), regions.end(), wanted);
  return it == regions.end() ? nullptr : *it;
}

}  // namespace

core::Json catalogueTowns(const Request& request, core::Instant) {
  const auto query = queryValue(request.query, "q");
  const std::size_t limit =
      query ? limitParam(request.query, kMostListed).value_or(catalogue::kDefaultSearchLimit)
            : listLimit(request);
  Json towns = Json::array();
  if (query) {
    for (const catalogue::Town* town : catalogue::searchTowns(*query, limit))
      towns.push_back(*town);
  } else {
    towns = plainList(catalogue::allTowns(), limit);
  }

  // The picker's group headings, in coast order.
  Json coasts = Json::array();
  std::string last;
  for (const auto& town : catalogue::allTowns()) {
    if (town.coast == last) continue;
    last = town.coast;
    coasts.push_back(
        {{"coast", town.coast}, {"label", catalogue::coastLabel(town.coast).value_or(town.coast)}});
  }
  return {{"towns", std::move(towns)}, {"coasts", std::move(coasts)}};
}

core::Json catalogueSpecies(const Request&, core::Instant) {
  Json species = Json::array();
  for (const auto& profile : catalogue::allSpecies()) {
    Json item = profile;
    const auto tackle = intel::tackleFor(profile.ref);
    if (tackle) item["tackle"] = *tackle;
    // The big fish's row only where it differs from the everyday one.
    const auto trophy_tackle = intel::tackleFor(profile.ref, "trophy");
    if (profile.trophy && trophy_tackle && trophy_tackle != tackle) {
      item["trophy_tackle"] = *trophy_tackle;
    }
    species.push_back(std::move(item));
  }
  const auto& credit = catalogue::speciesProseCredit();
  Json initials = Json::array();
  for (const auto initial : catalogue::monthInitials()) initials.push_back(initial);
  return {{"species", std::move(species)},
          {"activity", catalogue::monthlyActivityGrid()},
          {"spawn", catalogue::spawnCalendar()},
          {"month_initials", std::move(initials)},
          {"credit", {{"who", credit.who}, {"url", credit.url ? Json(*credit.url) : Json()}}}};
}

core::Json catalogueSpots(const Request& request, core::Instant) {
  const std::size_t limit = listLimit(request);
  if (!queryValue(request.query, "town")) {
    return {{"spots", plainList(catalogue::allSpots(), limit)},
            {"structures", plainList(catalogue::allStructures(), limit)}};
  }
  const auto& town = townParam(request.query);
  return {{"town", town},
          {"spots", nearList(catalogue::spotsNear(town.lat, town.lon), town, limit,
                             [](const catalogue::SpotRecord& spot) {
                               return std::pair{spot.geometry.lat, spot.geometry.lon};
                             })},
          {"structures", nearList(catalogue::structuresNear(town.lat, town.lon), town, limit,
                                  [](const catalogue::StructureRecord& structure) {
                                    return std::pair{structure.lat, structure.lon};
                                  })}};
}

core::Json catalogueRamps(const Request& request, core::Instant) {
  const std::size_t limit = listLimit(request);
  const auto kind = queryValue(request.query, "kind");
  if (kind && *kind != catalogue::kRampKind && *kind != catalogue::kPaddleKind) {
    throw BadParameter("kind", "expected \"ramp\" or \"paddle\"");
  }
  const bool near_town = queryValue(request.query, "town").has_value();
  const auto& town = townParam(request.query);
  std::vector<const catalogue::RampRecord*> ramps;
  if (near_town) {
    ramps = catalogue::rampsNear(town.lat, town.lon);
  } else {
    for (const auto& ramp : catalogue::allRamps()) ramps.push_back(&ramp);
  }
  std::erase_if(ramps, [&](const auto* ramp) { return kind && ramp->kind != *kind; });

  if (!near_town) {
    Json list = Json::array();
    for (const auto* ramp : ramps) {
      if (list.size() == limit) break;
      list.push_back(*ramp);
    }
    return {{"ramps", std::move(list)}};
  }
  return {{"town", town},
          {"ramps", nearList(ramps, town, limit, [](const catalogue::RampRecord& ramp) {
             return std::pair{ramp.lat, ramp.lon};
           })}};
}

core::Json catalogueRules(const Request& request, core::Instant now) {
  const auto& town = townParam(request.query);
  const auto county_name = queryValue(request.query, "county");
  const auto county = catalogue::countyInfo(county_name.value_or(town.county));
  if (!county) throw BadParameter("county", "no such Florida county");

  const auto regions = catalogue::regionsForCounty(county->county, county->coast);
  const bool picker = catalogue::regionalRulesDiffer(regions);
  const catalogue::Region* asked = nullptr;
  if (const auto ref = queryValue(request.query, "region")) {
    const auto all = catalogue::allRegions();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.ref == *ref; });
    if (it == all.end()) throw BadParameter("region", "no such region");
    asked = findRegion(regions, &*it);
  }
  const catalogue::Region* town_region =
      town.county == county->county
          ? findRegion(regions,
                       catalogue::regionForPlace({town.lat, town.lon, county->coast, town.county}))
          : nullptr;
  const catalogue::Region* region = (picker && asked) ? asked : town_region;
  if (region == nullptr && !regions.empty()) region = regions.front();

  std::vector<catalogue::RegulationRule> rules;
  if (county->jurisdiction) {
    rules = catalogue::applyRegion(catalogue::rulesForJurisdiction(*county->jurisdiction), region);
  }
  const std::string date = model::localDateKey(now, town.zone);

  Json rule_list = Json::array();
  for (const auto& rule : rules) {
    Json item = rule;
    item["season_open_today"] = catalogue::seasonOpen(rule, date);
    Json texts = Json::array();
    for (const auto& key : rule.special_rules) {
      texts.push_back(catalogue::specialRuleText(key).value_or(key));
    }
    item["special_rule_texts"] = std::move(texts);
    rule_list.push_back(std::move(item));
  }
  Json region_list = Json::array();
  for (const auto* entry : regions) region_list.push_back(*entry);
  Json counties = Json::array();
  for (const auto& entry : catalogue::allCounties()) {
    counties.push_back({{"county", entry.name}, {"coast", entry.coast}});
  }
  const auto label =
      county->jurisdiction ? catalogue::jurisdictionLabel(*county->jurisdiction) : std::nullopt;

  return {{"town", town},
          {"date", date},
          {"county", county->county},
          {"coast", county->coast},
          {"jurisdiction", county->jurisdiction ? Json(*county->jurisdiction) : Json()},
          {"jurisdiction_label", label ? Json(*label) : Json()},
          {"regions", std::move(region_list)},
          {"region_picker", picker},
          {"region", region ? Json(region->ref) : Json()},
          {"rules", std::move(rule_list)},
          {"keepers", catalogue::keepersToday(rules, now, town.lon)},
          {"turns", catalogue::seasonTurns(rules, date)},
          {"counties", std::move(counties)}};
}

core::Json catalogueGuides(const Request&, core::Instant) {
  return {{"guides", plainList(catalogue::guides(), kMostListed)}};
}

core::Json catalogueLures(const Request& request, core::Instant) {
  const auto species = speciesParam(request.query);
  Json lures = Json::array();
  for (const auto& lure : catalogue::lureCatalogue()) {
    if (species &&
        std::find(lure.species.begin(), lure.species.end(), *species) == lure.species.end()) {
      continue;
    }
    lures.push_back(lure);
  }
  return {{"lures", std::move(lures)}};
}

core::Json catalogueContent(const Request&, core::Instant) {
  Json gap_notes = Json::object();
  for (const auto& town : catalogue::allTowns()) {
    if (gap_notes.contains(town.coast)) continue;
    if (const auto note = catalogue::coastGapNote(town.coast)) gap_notes[town.coast] = *note;
  }
  return {{"craft", plainList(catalogue::craftQuotes(), kMostListed)},
          {"gap_notes", std::move(gap_notes)},
          {"freshwater_species", plainList(catalogue::allFreshwaterSpecies(), kMostListed)},
          {"waters", plainList(catalogue::freshwaterWaters(), kMostListed)}};
}

}  // namespace tarrowind::api
