// The Spot screen's read: one spot's conditions, tides and curve, the water on its mark, its
// current and flow lane, today's windows, the day's species and lures, the verdict among the
// town's spots, and the surveyed marks scored for the water now.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/spots.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "conditions/marine.hpp"
#include "conditions/observed_water.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "intel/lure_pick.hpp"
#include "intel/marks.hpp"
#include "intel/species_day.hpp"
#include "intel/spot_windows.hpp"
#include "intel/top_spots.hpp"
#include "model/currents.hpp"
#include "model/tide_curve.hpp"
#include "model/water_reads.hpp"
#include "reads/current_reads.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct SpotLocation {
  std::string id;
  std::string name;
  double lat = 0;
  double lon = 0;
  bool curated = false;
};

struct SpotFlow {
  model::FlowLane lane;
  CurrentStation station;
};

// A mark with the advice on which side to work while the current sets.
struct SpotMark {
  intel::ScoredMark scored;
  std::optional<model::SetAndLee> lee;
};

struct SpotRead {
  std::optional<model::TideChart> chartOffset;
  std::optional<conditions::ObservedLevel> observedLevel;
  std::optional<model::MarkDepth> depthNow;
  std::vector<SpotMark> marks;
  std::optional<catalogue::SurveyFeatures> terrain;
  std::vector<intel::Mark> markFeatures;
  conditions::ConditionsSnapshot conditions;
  std::vector<model::TideExtreme> tides;
  std::optional<catalogue::StationRef> tideStation;
  std::optional<catalogue::TideCurveWindow> tideCurve;
  std::vector<intel::SpotWindow> windows;
  std::optional<SpotFlow> flow;
  std::vector<intel::SpeciesDayScore> bite;
  std::optional<intel::TopSpot> verdict;
  SpotLocation location;
  std::string topSpecies;
  std::vector<intel::LurePick> lures;
  std::optional<conditions::SeaState> seas;
  std::vector<std::string> sampledParts;  // members holding a value a built-in sample gave
};

// The marks of a surveyed spot before scoring: its survey features, its largest oyster bed and
// its seagrass edge.
std::vector<intel::Mark> spotMarkFeatures(const catalogue::SpotHabitatRecord& habitat);

// A spot that is not curated reads as the fallback spot off Sarasota.
SpotRead spotRead(const ReadContext& context, std::string_view spotId = conditions::kDefaultSpotId);

void to_json(core::Json& out, const SpotLocation& location);
void to_json(core::Json& out, const SpotFlow& flow);
void to_json(core::Json& out, const SpotMark& mark);
void to_json(core::Json& out, const SpotRead& read);

}  // namespace tarrowind::reads
