// Shared helpers for the sky-model tests.
#pragma once

#include <string>

#include "core/instant.hpp"

namespace tarrowind::model::testing {

inline core::Instant at(const std::string& iso) { return core::parseIso(iso).value(); }

// Absolute difference in minutes between an instant and an ISO text.
inline double minutesFrom(core::Instant actual, const std::string& expected_iso) {
  return std::abs(static_cast<double>(actual - at(expected_iso))) / core::kMsPerMinute;
}

}  // namespace tarrowind::model::testing
