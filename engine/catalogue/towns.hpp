// The 122 coastal towns in their order around the coast, and the lookups built on them: by slug,
// nearest to a point, county at a point, coast labels and a display name for any position.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/geo.hpp"
#include "core/json.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::catalogue {

struct Town {
  std::string slug;
  std::string name;
  double lat = 0;
  double lon = 0;
  std::string county;
  std::string coast;
  model::Zone zone;          // the IANA zone its clocks keep, from the gazetteer record
  bool tideless = false;     // lagoon towns with no tide to plan on
  bool approximate = false;  // placed from a public reference point, not a gazetteer entry
};

inline constexpr std::string_view kDefaultTownSlug = "sarasota";

// Every town in catalogue order; loaded and validated on first use.
std::span<const Town> allTowns();
// The town with that slug, or the default town for an unknown slug.
const Town& townBySlug(std::string_view slug);
// Slug of the nearest town by the quick measure (cosine at the query latitude); earlier towns
// win ties and there is no distance limit.
std::string_view nearestTown(double lat, double lon);
// The clock of a point: the zone of the nearest town whose area holds it, else the meridian
// rule (a point out on the water or inland, away from every town).
model::Zone zoneAt(double lat, double lon);
// County of the nearest town.
std::string_view countyAt(double lat, double lon);
// "Panhandle", "Big Bend / Nature Coast", ...; nothing for an unknown coast group.
std::optional<std::string_view> coastLabel(std::string_view coast);

// The record as the pages read it, with its zone's name; `tideless` and `approximate` only where
// true.
void to_json(core::Json& out, const Town& town);

using core::inTownArea;

// A named point that a logged position may be labelled with (a curated spot).
struct SpotLocation {
  std::string_view id;
  std::string_view name;
  double lat = 0;
  double lon = 0;
};

struct PlaceName {
  std::string name;
  std::string kind;  // "spot", "town" or "coords"
  std::optional<std::string> spotId;
};

// The nearest spot within half a mile, else "Off <town>" within 12 miles, else the coordinates.
PlaceName nameForPoint(double lat, double lon, std::span<const SpotLocation> spots = {});

}  // namespace tarrowind::catalogue
