// Loads every built-in collection before the first reader needs it. The tide and current station
// tables are most of the work, so they load on a second thread while this one does the rest;
// programs call this at start-up so the first screen read does not pay for the catalogue.
#pragma once

#include <cstddef>

namespace tarrowind::catalogue {

// The number of records loaded. Throws what a failing collection's loader throws.
std::size_t warmUpCatalogue();

}  // namespace tarrowind::catalogue
