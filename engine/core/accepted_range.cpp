// Range checks of dates and instants; see accepted_range.hpp.
#include "core/accepted_range.hpp"

namespace tarrowind::core {

bool inAcceptedRange(const CivilDate& date) {
  const auto key = [](const CivilDate& d) { return (d.year * 100 + d.month) * 100 + d.day; };
  return key(date) >= key(kFirstAcceptedDate) && key(date) <= key(kLastAcceptedDate);
}

bool inAcceptedRange(Instant at) {
  return at >= utcMidnight(kFirstAcceptedDate) && at < utcMidnight(kLastAcceptedDate) + kMsPerDay;
}

std::string acceptedRangeText() {
  return dateKey(kFirstAcceptedDate) + " to " + dateKey(kLastAcceptedDate);
}

}  // namespace tarrowind::core
