// The 67 Florida counties with their coast class and the regulation jurisdiction it implies.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarrowind::catalogue {

struct County {
  std::string_view name;   // "St. Johns", "Miami-Dade"
  std::string_view coast;  // "gulf", "atlantic", "keys" or "inland"
};

struct CountyInfo {
  std::string county;  // the table's spelling
  std::string coast;
  std::optional<std::string> jurisdiction;  // none for inland counties
};

std::span<const County> allCounties();
// Trimmed, case-insensitive; nothing for a name not in the table.
std::optional<CountyInfo> countyInfo(std::string_view name);
// "fl-gulf-state", "fl-atlantic-state", "fl-keys", or nothing for "inland".
std::optional<std::string_view> jurisdictionForCoast(std::string_view coast);

}  // namespace tarrowind::catalogue
