// Whether a town's tide station reads the town's own water. The town-to-tide-station table marks
// a town whose nearest station is an ocean-side gauge miles away (Titusville on the Indian River
// Lagoon takes Port Canaveral's Trident Pier): that tide is the ocean's, not the town's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarrowind::catalogue {

// A sentence saying the station's tide is not the town's water, or nothing for a town whose
// station reads its own water (and for an unknown town). Defined with the station directory.
std::optional<std::string> townTideNote(std::string_view slug);

}  // namespace tarrowind::catalogue
