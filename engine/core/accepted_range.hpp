// The span of dates and instants the program answers for, 1900-01-01T00:00:00.000Z through
// 2099-12-31T23:59:59.999Z: the harmonic and astronomical series hold well over it, and every
// date in it prints as a four-digit year. The program's edges (web routes, command line) refuse
// anything outside it; computations that walk days check it too, so no input can send them on.
#pragma once

#include <string>

#include "core/instant.hpp"

namespace tarrowind::core {

inline constexpr CivilDate kFirstAcceptedDate{1900, 1, 1};
inline constexpr CivilDate kLastAcceptedDate{2099, 12, 31};
bool inAcceptedRange(const CivilDate& date);
bool inAcceptedRange(Instant at);
// "1900-01-01 to 2099-12-31", for error messages.
std::string acceptedRangeText();

}  // namespace tarrowind::core
