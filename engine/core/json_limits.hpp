// Parsing JSON under limits on size, nesting and keys per object, in time linear in the text: the
// one entry for text from outside the program. Apart from json.hpp, which nearly every file
// includes, so that only the readers of outside text depend on it.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "core/json.hpp"

namespace tarrowind::core {

// What one parse accepts. Every parse runs in time linear in the text, however many keys an
// object holds (the ordered type's own parser looks each key up in turn).
struct JsonLimits {
  std::size_t max_bytes = std::numeric_limits<std::size_t>::max();
  int max_depth = kMaxJsonDepth;
  std::size_t max_keys = std::numeric_limits<std::size_t>::max();  // per object
};

// Limits for text from outside the program (request bodies and parameters, third-party answers
// read by the web service): records nest a handful of levels and hold tens of keys.
inline constexpr JsonLimits kOutsideJsonLimits{
    .max_bytes = 8 * 1024 * 1024, .max_depth = 64, .max_keys = 4096};

// The same as parseJson under `limits`: a text beyond any of them throws std::runtime_error
// naming `what` and the limit.
Json parseJson(std::string_view text, std::string_view what, const JsonLimits& limits);

// The one entry for outside text: the document, or nothing when the text is malformed or
// exceeds a limit.
std::optional<Json> parseJsonWithin(std::string_view text, const JsonLimits& limits);

}  // namespace tarrowind::core
