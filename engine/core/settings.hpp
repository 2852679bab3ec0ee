// The program's settings: build-time defaults, each overridable by a TARROWIND_* environment
// variable. Holds addresses and public keys only; no secret is ever compiled in or read here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowind::core {

struct Settings {
  // Base address of the program's web service ("" = reach the public sources directly).
  std::string service_base;
  std::string relay_base;
  std::string release_host;
  std::string update_public_key;
  std::string regulator_base;
  std::string licence_shop_base;
  std::string ai_api_base;
  std::string chart_base;
  // The tile server the web service's chart route passes through: an address with {z}, {x}, {y}.
  std::string chart_upstream;
  std::string imagery_base;
  // Public sources the conditions engine reads (scheme and host; each request adds its path).
  std::string noaa_base;
  std::string open_meteo_base;
  std::string marine_base;
  std::string usgs_base;
  std::string erddap_griddap_base;
  std::string fwc_base;
  std::string nws_base;
  std::string iem_base;
};

// One setting: its environment variable and where it lives in Settings.
struct SettingEntry {
  std::string_view env_name;
  std::string Settings::*field;
  std::string_view default_value;
};

// Every setting, in the order the README documents them.
const std::vector<SettingEntry>& settingEntries();

// Defaults overridden by whatever `lookup` finds (an empty value counts as set).
Settings loadSettings(const std::function<std::optional<std::string>(std::string_view)>& lookup);

// The process's settings, read once from the environment.
const Settings& settings();

}  // namespace tarrowind::core
