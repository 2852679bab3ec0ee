// The town picker's ranked text search: names that begin with the query, then names with a word
// that begins with it, then names that contain it, then towns whose county begins with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/towns.hpp"

namespace tarrowind::catalogue {

inline constexpr std::size_t kDefaultSearchLimit = 12;

// Lower case, no dots, "saint" -> "st" and "fort" -> "ft" as whole words, single blanks, trimmed.
std::string normaliseSearchText(std::string_view text);

// At most `limit` towns by rank, then by display name in US English collation.
std::vector<const Town*> searchTowns(std::string_view query,
                                     std::size_t limit = kDefaultSearchLimit);

}  // namespace tarrowind::catalogue
