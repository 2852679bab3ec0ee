// Header values and list items without the blanks around them, for the service's own header parsing.
#pragma once

#include <cctype>
#include <string_view>

namespace tarrowind::server {

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace tarrowind::server
