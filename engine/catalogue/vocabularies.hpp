// The closed word lists that species, spot, structure and regulation records share: spot types,
// bottoms, structure types, tide preferences, activity levels, month keys and moon phases.
// Only the words and membership tests live here; the records that use them live beside it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowind::catalogue {

inline constexpr std::array<std::string_view, 12> kSpotTypes = {
    "flat", "inlet",      "jetty",         "reef",      "creek-mouth", "pass",
    "dock", "oyster-bar", "mangrove-edge", "deep-hole", "beach",       "bridge"};

inline constexpr std::array<std::string_view, 6> kBottoms = {"sand", "grass", "oyster",
                                                             "rock", "mud",   "mixed"};

inline constexpr std::array<std::string_view, 7> kStructureTypes = {
    "hard-bottom-ledge", "artificial-reef",  "rock-pile", "bridge-rubble",
    "pass-jetty",        "deep-dock-piling", "wreck"};

inline constexpr std::array<std::string_view, 5> kTidePreferences = {"incoming", "outgoing", "high",
                                                                     "low", "any"};

inline constexpr std::array<std::string_view, 4> kActivityLevels = {"none", "low", "medium",
                                                                    "peak"};

inline constexpr std::array<std::string_view, 3> kColdFrontResponses = {"shutdown", "minimal",
                                                                        "improves"};

// January first; the same keys the local clock gives.
inline constexpr std::array<std::string_view, 12> kMonthKeys = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

// In order of elongation from the sun, as the moon model names them.
inline constexpr std::array<std::string_view, 8> kMoonPhases = {
    "new",  "waxing-crescent", "first-quarter", "waxing-gibbous",
    "full", "waning-gibbous",  "last-quarter",  "waning-crescent"};

inline bool isOneOf(std::span<const std::string_view> vocabulary, std::string_view word) {
  for (const std::string_view known : vocabulary) {
    if (known == word) return true;
  }
  return false;
}

// 0 for "jan" .. 11 for "dec"; nothing for any other text (keys are exact, lower case).
inline std::optional<std::size_t> monthIndex(std::string_view month_key) {
  for (std::size_t i = 0; i < kMonthKeys.size(); ++i) {
    if (kMonthKeys[i] == month_key) return i;
  }
  return std::nullopt;
}

// The words as owned strings, for schema enumerations.
inline std::vector<std::string> vocabularyWords(std::span<const std::string_view> vocabulary) {
  return {vocabulary.begin(), vocabulary.end()};
}

}  // namespace tarrowind::catalogue
