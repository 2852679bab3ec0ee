// What every screen read starts from: the live client its requests go through, the instant that
// stands for "now" (pinned by the caller, never read here), the place the screen centres on,
// whether storm cells go through the service's route (pages outside the desktop program), and
// what the angler's own record contributes (the device computes both from its records).
#pragma once

#include <optional>

#include "conditions/live_client.hpp"
#include "conditions/snapshot_place.hpp"
#include "core/instant.hpp"
#include "intel/water_read.hpp"
#include "records/personal_model.hpp"

namespace tarrowind::reads {

struct ReadContext {
  conditions::LiveClient& live;
  core::Instant now = 0;
  conditions::Centre centre = conditions::kDefaultCentre;
  bool stormCellsViaRoute = false;
  std::optional<records::PersonalModel> personal;  // nudges the spot rankings
  std::optional<intel::FeatureBias> bias;          // nudges the read of the water
};

}  // namespace tarrowind::reads
