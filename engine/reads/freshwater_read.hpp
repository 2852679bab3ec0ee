// The Find screen's freshwater read: the day read for a canal fish at the documented water nearest
// the town (no gauge reads those waters, so the water temperature comes from the air), tomorrow's
// read, how each water holding the fish suits it, and a note when the nearest water is far away.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/content.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "intel/freshwater.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

// Beyond this many miles the read says the day is read at the water, not at home.
inline constexpr double kFarWaterMiles = 60;

struct FreshwaterWaterRead {
  catalogue::FreshwaterWater water;
  double miles = 0;  // great-circle, from the centre
  intel::WaterFit fit;
};

struct FreshwaterRead {
  std::string ref;
  catalogue::FreshwaterSpecies species;
  intel::FreshwaterReport report;
  intel::FreshwaterReport tomorrow;
  std::vector<FreshwaterWaterRead> waters;  // those listing the species, nearest first
  std::optional<std::string> farNote;
  std::optional<double> estimatedTempF;
  std::optional<double> airTempF;
  std::optional<std::string> town;        // the centre's town name
  std::vector<std::string> sampledParts;  // members holding a value a built-in sample gave
};

// "The nearest documented water is {miles} miles from {town}; ..." when `miles` is over 60.
std::optional<std::string> farWaterNote(double miles, const std::optional<std::string>& town);

// Throws std::invalid_argument for a ref that is not a freshwater species.
FreshwaterRead freshwaterRead(const ReadContext& context, std::string_view ref);
// The same over any list of documented waters.
FreshwaterRead freshwaterRead(const ReadContext& context, std::string_view ref,
                              std::span<const catalogue::FreshwaterWater> waters);

void to_json(core::Json& out, const FreshwaterWaterRead& water);
void to_json(core::Json& out, const FreshwaterRead& read);

}  // namespace tarrowind::reads
