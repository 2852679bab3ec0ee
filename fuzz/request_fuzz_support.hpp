// Shared by the request-side harnesses: each input is tried as it came and with its first
// bracket repeated past every nesting limit, since libFuzzer's short inputs rarely nest deeply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarrowind::fuzz {

inline constexpr std::size_t kDeepRepeat = 2000;

// `input` with its first '[' or '{' repeated kDeepRepeat times; the input itself when it has none.
inline std::string deepened(std::string_view input) {
  const auto bracket = input.find_first_of("[{");
  if (bracket == std::string_view::npos) return std::string(input);
  return std::string(input.substr(0, bracket)) + std::string(kDeepRepeat, input[bracket]) +
         std::string(input.substr(bracket + 1));
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tarrowind::fuzz
