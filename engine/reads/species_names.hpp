// The display name of every species a Today read mentions by its ref, so the page shows
// "Spotted Seatrout" where the read carries "speckled-trout".
#pragma once

#include <string>
#include <string_view>

#include "core/json.hpp"

namespace tarrowind::reads {

// The catalogue's name for the species ("Spotted Seatrout"), else the ref with blanks.
std::string speciesDisplayName(std::string_view ref);

struct DashboardRead;

// { ref: display name } for the species of the bite strip, the targets, the spots, the runs and
// the spawn list.
core::Json speciesNamesOf(const DashboardRead& read);

}  // namespace tarrowind::reads
