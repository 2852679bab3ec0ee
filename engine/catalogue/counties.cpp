// The county table and its case-insensitive lookup.
#include "catalogue/counties.hpp"

#include <array>
#include <cctype>

namespace tarrowind::catalogue {
namespace {

constexpr std::array<County, 67> kCounties = {{
    {"Escambia", "gulf"},
    {"Santa Rosa", "gulf"},
    {"Okaloosa", "gulf"},
    {"Walton", "gulf"},
    {"Bay", "gulf"},
    {"Gulf", "gulf"},
    {"Franklin", "gulf"},
    {"Wakulla", "gulf"},
    {"Jefferson", "gulf"},
    {"Taylor", "gulf"},
    {"Dixie", "gulf"},
    {"Levy", "gulf"},
    {"Citrus", "gulf"},
    {"Hernando", "gulf"},
    {"Pasco", "gulf"},
    {"Pinellas", "gulf"},
    {"Hillsborough", "gulf"},
    {"Manatee", "gulf"},
    {"Sarasota", "gulf"},
    {"Charlotte", "gulf"},
    {"Lee", "gulf"},
    {"Collier", "gulf"},
    {"Monroe", "keys"},
    {"Nassau", "atlantic"},
    {"Duval", "atlantic"},
    {"St. Johns", "atlantic"},
    {"Flagler", "atlantic"},
    {"Volusia", "atlantic"},
    {"Brevard", "atlantic"},
    {"Indian River", "atlantic"},
    {"St. Lucie", "atlantic"},
    {"Martin", "atlantic"},
    {"Palm Beach", "atlantic"},
    {"Broward", "atlantic"},
    {"Miami-Dade", "atlantic"},
    {"Alachua", "inland"},
    {"Baker", "inland"},
    {"Bradford", "inland"},
    {"Calhoun", "inland"},
    {"Clay", "inland"},
    {"Columbia", "inland"},
    {"DeSoto", "inland"},
    {"Gadsden", "inland"},
    {"Gilchrist", "inland"},
    {"Glades", "inland"},
    {"Hamilton", "inland"},
    {"Hardee", "inland"},
    {"Hendry", "inland"},
    {"Highlands", "inland"},
    {"Holmes", "inland"},
    {"Jackson", "inland"},
    {"Lafayette", "inland"},
    {"Lake", "inland"},
    {"Leon", "inland"},
    {"Liberty", "inland"},
    {"Madison", "inland"},
    {"Marion", "inland"},
    {"Okeechobee", "inland"},
    {"Orange", "inland"},
    {"Osceola", "inland"},
    {"Polk", "inland"},
    {"Putnam", "inland"},
    {"Seminole", "inland"},
    {"Sumter", "inland"},
    {"Suwannee", "inland"},
    {"Union", "inland"},
    {"Washington", "inland"},
}};

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const County> allCounties() { return kCounties; }

std::optional<std::string_view> jurisdictionForCoast(std::string_view coast) {
  if (coast == "gulf") return "fl-gulf-state";
  if (coast == "atlantic") return "fl-atlantic-state";
  if (coast == "keys") return "fl-keys";
  return std::nullopt;
}

std::optional<CountyInfo> countyInfo(std::string_view name) {
  const std::string_view wanted = trim(name);
  for (const County& county : kCounties) {
    if (!equalsIgnoringCase(county.name, wanted)) continue;
    CountyInfo info{std::string(county.name), std::string(county.coast), std::nullopt};
    if (auto jurisdiction = jurisdictionForCoast(county.coast))
      info.jurisdiction = std::string(*jurisdiction);
    return info;
  }
  return std::nullopt;
}

}  // namespace tarrowind::catalogue
