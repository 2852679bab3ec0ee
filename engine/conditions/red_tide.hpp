// Red tide (Karenia brevis) from FWC's harmful-algal-bloom sampling: the highest abundance class
// among the recent samples around a point or in a county.
#pragma once

#include <optional>
#include <string>

#include "conditions/json_client.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

inline constexpr std::string_view kRedTideRoute = "/api/redtide";

struct RedTideStatus {
  std::string county;
  std::string status;  // "none", "low", "medium" or "high"
};

// Through the service's red-tide route when a service base is set; otherwise FWC's feature layer
// query, samples within 40 km of the point or, without one, the county's samples.
std::string redTideUrl(const core::Settings& settings, const std::string& county,
                       std::optional<double> lat, std::optional<double> lon);

// "none", "low", "medium" or "high" for one FWC abundance text.
std::string abundanceClass(std::string_view abundance);

// The highest class among features sampled no more than ten days before `now` and no later than
// a day after it (or undated).
// Throws when the answer carries no feature list: an error answer is not an all-clear.
RedTideStatus parseRedTide(const core::Json& answer, const std::string& county, core::Instant now);

RedTideStatus fetchRedTide(const SourceAccess& access, const std::string& county,
                           std::optional<double> lat, std::optional<double> lon, core::Instant now);

void to_json(core::Json& out, const RedTideStatus& status);

}  // namespace tarrowind::conditions
