// The check the catalogue's `created_at` fields share: an ISO date-time with a zone ("Z" or an
// offset), such as "2026-06-27T12:00:00Z". A bare date or a time without a zone does not pass.
#pragma once

#include <string_view>

#include "core/instant.hpp"

namespace tarrowind::catalogue {

inline bool isDateTimeWithZone(std::string_view text) {
  return text.find('T') != std::string_view::npos && core::parseIso(text).has_value();
}

}  // namespace tarrowind::catalogue
