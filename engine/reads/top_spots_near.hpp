// The town's best spots across the gamefish species, ranked on the snapshot, the zones' own
// currents, the water's 48-hour change and each spot station's tide range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditions/marine.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "intel/top_spots.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

// At most `count` spots (every town-area spot when not given).
std::vector<intel::TopSpot> topSpotsNear(const ReadContext& ctx,
                                         std::optional<std::size_t> count = std::nullopt,
                                         const conditions::ConditionsSnapshot* snapshot = nullptr);

// The Compare screen's read: the ranked spots and the sea state.
struct CompareRead {
  std::vector<intel::TopSpot> topSpots;
  std::optional<conditions::SeaState> seas;
  std::vector<std::string> sampledParts;
};
CompareRead compareRead(const ReadContext& ctx, std::optional<std::size_t> count);

void to_json(core::Json& out, const CompareRead& read);

}  // namespace tarrowind::reads
