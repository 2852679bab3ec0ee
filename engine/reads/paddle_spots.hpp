// The kayak list: the town's spots a paddler could fish today, judged on the wind, the seas, the
// strongest current at the spot and the carry from the nearest hand launch, with the paddle out
// and back; spots a kayak should stay away from today are left out.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/ramps.hpp"
#include "catalogue/spots.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "intel/kayak_read.hpp"
#include "intel/paddle_estimate.hpp"
#include "model/water_types.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct PaddleLaunch {
  std::string id;
  std::string name;
  double miles = 0;  // straight line to the spot
};

struct PaddleSpot {
  std::string id;
  std::string name;
  std::string spot_type;
  intel::KayakRead kayak;
  std::optional<PaddleLaunch> launch;
  std::optional<double> currentKt;      // the strongest current among the spot's events
  std::optional<double> minutesToTurn;  // until the spot's next current event
  std::optional<intel::PaddleEstimate> paddle;
  std::optional<std::string> paddleSummary;
};

// What the list reads besides the catalogue: the town's wind, the wave height now, and the current
// events of each spot that has a station (by spot id).
struct PaddleConditions {
  std::optional<double> windMph;
  std::optional<std::string> windDir;
  std::optional<double> seasFt;
  std::map<std::string, std::vector<model::CurrentPrediction>, std::less<>> currents;
};

// Spots rated "no" are dropped; the rest by kayak score, highest first (list order on ties).
std::vector<PaddleSpot> paddleSpotList(std::span<const catalogue::SpotRecord* const> spots,
                                       std::span<const catalogue::RampRecord* const> launches,
                                       const PaddleConditions& conditions, core::Instant now);

// The list for the town's spots: the town's wind, the sea state and the zones' currents at once.
std::vector<PaddleSpot> paddleSpots(const ReadContext& context);

// The kayak read the route answers: the list under `spots`, so the object can say which parts a
// built-in sample stood in for.
struct PaddleRead {
  std::vector<PaddleSpot> spots;
  std::vector<std::string> sampledParts;
};
PaddleRead paddleRead(const ReadContext& context);
void to_json(core::Json& out, const PaddleRead& read);

void to_json(core::Json& out, const PaddleLaunch& launch);
void to_json(core::Json& out, const PaddleSpot& spot);

}  // namespace tarrowind::reads
