#include "core/settings.hpp"

#include <gtest/gtest.h>

#include <map>

namespace tarrowind::core {
namespace {

TEST(Settings, EnvironmentOverridesDefaults) {
  const std::map<std::string, std::string, std::less<>> env = {
      {"TARROWIND_SERVICE_BASE", "http://127.0.0.1:8787"},
      {"TARROWIND_AI_API_BASE", ""},
  };
  const Settings s = loadSettings([&](std::string_view name) -> std::optional<std::string> {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_EQ(s.service_base, "http://127.0.0.1:8787");
  EXPECT_EQ(s.ai_api_base, "");  // set but empty still overrides
  EXPECT_EQ(s.relay_base, "");
  EXPECT_EQ(s.regulator_base, "https://myfwc.com");
}

TEST(Settings, EveryEntryIsATarrowindVariable) {
  for (const auto& entry : settingEntries()) {
    EXPECT_TRUE(entry.env_name.starts_with("TARROWIND_")) << entry.env_name;
  }
}

}  // namespace
}  // namespace tarrowind::core
