// The Find screen's read: the town's water ranked for one species and mode (shoreline spots, or
// reef structure for a structure species) with each spot's next window, the water on the marks,
// the lures, colour and tackle, the local craft, and for trophy seatrout the big-trout reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/content.hpp"
#include "conditions/observed_water.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "intel/colour.hpp"
#include "intel/drivers.hpp"
#include "intel/lure_pick.hpp"
#include "intel/ranked_water.hpp"
#include "intel/ranking_context.hpp"
#include "intel/spot_windows.hpp"
#include "intel/tackle.hpp"
#include "intel/trophy.hpp"
#include "intel/water_read.hpp"
#include "model/water_reads.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

// A measured water temperature is used for the big-trout read from a gauge this close.
inline constexpr double kMeasuredTempMiles = 20;

// What the ranking gives the Find read: the ranked water, each spot's next window (spots with a
// current station), and the water on each zone's mark.
struct RankingRead {
  std::vector<intel::RankedWater> results;
  intel::ZoneMap<intel::SpotWindow> windows;
  intel::ZoneMap<model::MarkDepth> depths;
};

RankingRead rankingRead(const ReadContext& context, const conditions::ConditionsSnapshot& snapshot,
                        std::string_view species, std::string_view mode);

struct ScoredPlace {
  std::string id;
  std::string name;
  double lat = 0;
  double lon = 0;
  int score = 1;
  std::string species;
  std::string kind;  // "structure" or "spot"
  int rank = 1;      // 1-based position
  std::string reason;
  std::vector<intel::DriverChip> drivers;
};

struct DatedTrophyRead {
  core::Instant date = 0;  // local midnight of the day
  intel::TrophyRead report;
};

struct FindRead {
  conditions::ConditionsSnapshot conditions;
  std::string species;
  std::string mode;  // "numbers" or "trophy"
  std::string label;
  std::optional<intel::TrophyRead> gator;
  std::vector<DatedTrophyRead> gatorAhead;
  intel::ZoneMap<std::string> why;
  intel::ZoneMap<std::string> habitat;
  intel::ZoneMap<model::MarkDepth> depths;
  conditions::ObservedWater observed;
  std::optional<std::string> gatorTempNote;
  std::vector<catalogue::CraftQuote> localCraft;
  std::optional<std::string> coastLabel;
  std::optional<std::string> craftGap;
  intel::WaterRead read;
  std::vector<intel::RankedWater> results;
  intel::ZoneMap<intel::SpotWindow> windows;
  std::vector<intel::LurePick> lures;
  std::vector<ScoredPlace> scored;
  intel::ColourAdvice colorAdvice;
  std::optional<intel::Tackle> tackle;
  std::vector<std::string> sampledParts;  // members holding a value a built-in sample gave
};

// Mode "trophy" holds only for a species with a trophy record; anything else reads "numbers".
FindRead findRead(const ReadContext& context, std::string_view species = "snook",
                  std::string_view mode = "numbers");

void to_json(core::Json& out, const ScoredPlace& place);
void to_json(core::Json& out, const DatedTrophyRead& read);
void to_json(core::Json& out, const FindRead& read);

}  // namespace tarrowind::reads
