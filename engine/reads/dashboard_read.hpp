// The Today screen's read: every card's data from one call, its parts read at once, and the
// conditions stamp a catch or trip carries (live now, or what the tables say of a past moment).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/forage.hpp"
#include "catalogue/station_directory.hpp"
#include "catalogue/tide_tables.hpp"
#include "conditions/marine.hpp"
#include "conditions/observed_water.hpp"
#include "conditions/river_reads.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "intel/feeding_windows.hpp"
#include "intel/run_conditions.hpp"
#include "intel/species_day.hpp"
#include "intel/top_spots.hpp"
#include "intel/trophy.hpp"
#include "model/currents.hpp"
#include "model/sun.hpp"
#include "reads/ai_facts.hpp"
#include "reads/briefing_read.hpp"
#include "reads/current_reads.hpp"
#include "reads/day_verdict.hpp"
#include "reads/fish_reads.hpp"
#include "reads/read_context.hpp"
#include "reads/spots_elsewhere.hpp"
#include "records/catch_records.hpp"

namespace tarrowind::reads {

struct DayWindows {
  core::Instant date = 0;  // local midnight of the day
  std::vector<intel::FeedingWindow> windows;
};

struct DashboardRead {
  CurrentReading current;
  model::FlowLane flowLane;  // over the tide curve's span
  SpeciesWindows speciesWindows;
  std::vector<catalogue::ForageNow> forage;
  conditions::ConditionsSnapshot conditions;
  Briefing briefing;
  std::optional<catalogue::TideCurveWindow> tideCurve;
  std::vector<model::TideExtreme> tides;
  std::vector<intel::SpeciesDayScore> bite;
  std::vector<intel::FeedingWindow> windows;
  std::vector<DayWindows> windowsAhead;  // days 1 to 3
  conditions::ObservedWater observed;
  std::vector<conditions::RiverRead> rivers;
  std::optional<intel::TrophyRead> gatorToday;  // nothing when the read failed
  std::optional<intel::TrophyRead> gatorTomorrow;
  std::vector<intel::TopSpot> topSpots;  // the first three
  AiFacts aiFacts;
  std::optional<conditions::SeaState> seas;
  std::optional<conditions::WaterTrend> waterTrend;
  std::string aiSignature;
  model::SunTimes sun;
  // What the screen shows beside the cards, computed here so the page only lays it out.
  std::optional<model::SolunarWindow> solunarNow;  // the period open now, if any
  std::optional<std::string> rangeClass;           // "spring", "neap" or "average"
  intel::RunConditions run;                        // for the wind (0 unknown) and the seas
  std::vector<SpawningSpecies> spawning;
  std::optional<catalogue::StationRef> tideStation;
  // Set when that station reads other water than the town's.
  std::optional<std::string> tideStationNote;
  DayVerdict verdict;                            // the hero's, from the windows and run call above
  std::optional<SpotsElsewhere> spotsElsewhere;  // when the town has no curated spots
  // The members above that hold values a built-in sample stood in for (JSON `sampledParts`).
  std::vector<std::string> sampledParts;
};

DashboardRead dashboardRead(const ReadContext& ctx);

void to_json(core::Json& out, const DayWindows& day);
void to_json(core::Json& out, const DashboardRead& read);

// The conditions stamp of a catch or trip, as the records keep it.
using records::CatchConditions;

// The stamp of this moment from the town's snapshot and current; nothing while a built-in sample
// stands in for any live answer, so a catch is never stamped with sample data.
std::optional<CatchConditions> liveStamp(const ReadContext& ctx);
// What the built-in tables and the moon say of a past moment at the town: tide phase and range
// and the moon phase, each left out when it cannot be computed.
CatchConditions pastTimeStamp(const ReadContext& ctx, core::Instant at);
// A stamp for a fish logged at `loggedAt`: live within two hours of the current minute, else the
// past-time stamp.
std::optional<CatchConditions> catchStamp(const ReadContext& ctx, core::Instant loggedAt);

}  // namespace tarrowind::reads
