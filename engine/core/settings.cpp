// Settings defaults and their environment overrides.
#include "core/settings.hpp"

#include <cstdlib>

namespace tarrowind::core {

const std::vector<SettingEntry>& settingEntries() {
  static const std::vector<SettingEntry> entries = {
      {"TARROWIND_SERVICE_BASE", &Settings::service_base, ""},
      {"TARROWIND_RELAY_BASE", &Settings::relay_base, ""},
      {"TARROWIND_RELEASE_HOST", &Settings::release_host, ""},
      {"TARROWIND_UPDATE_PUBLIC_KEY", &Settings::update_public_key, ""},
      {"TARROWIND_REGULATOR_BASE", &Settings::regulator_base, "https://myfwc.com"},
      {"TARROWIND_LICENCE_SHOP_BASE", &Settings::licence_shop_base,
       "https://gooutdoorsflorida.com"},
      {"TARROWIND_AI_API_BASE", &Settings::ai_api_base, "https://api.anthropic.com"},
      {"TARROWIND_CHART_BASE", &Settings::chart_base, ""},
      {"TARROWIND_CHART_UPSTREAM", &Settings::chart_upstream, ""},
      {"TARROWIND_IMAGERY_BASE", &Settings::imagery_base,
       "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer"},
      {"TARROWIND_NOAA_BASE", &Settings::noaa_base, "https://api.tidesandcurrents.noaa.gov"},
      {"TARROWIND_OPEN_METEO_BASE", &Settings::open_meteo_base, "https://api.open-meteo.com"},
      {"TARROWIND_MARINE_BASE", &Settings::marine_base, "https://marine-api.open-meteo.com"},
      {"TARROWIND_USGS_BASE", &Settings::usgs_base, "https://waterservices.usgs.gov"},
      {"TARROWIND_ERDDAP_GRIDDAP_BASE", &Settings::erddap_griddap_base,
       "https://coastwatch.noaa.gov/erddap/griddap"},
      {"TARROWIND_FWC_BASE", &Settings::fwc_base, "https://services.arcgis.com"},
      {"TARROWIND_NWS_BASE", &Settings::nws_base, "https://api.weather.gov"},
      {"TARROWIND_IEM_BASE", &Settings::iem_base, "https://mesonet.agron.iastate.edu"},
  };
  return entries;
}

Settings loadSettings(const std::function<std::optional<std::string>(std::string_view)>& lookup) {
  Settings result;
  for (const auto& entry : settingEntries()) {
    result.*entry.field = lookup(entry.env_name).value_or(std::string(entry.default_value));
  }
  return result;
}

const Settings& settings() {
  static const Settings process_settings =
      loadSettings([](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
      });
  return process_settings;
}

}  // namespace tarrowind::core
