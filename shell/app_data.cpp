// The application-data folder and the version marker check.
#include "shell/app_data.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "shell/identity.hpp"

namespace tarrowind::shell {

namespace fs = std::filesystem;

EnvLookup processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::optional<fs::path> appDataFolder(const EnvLookup& env) {
  auto named = [&](std::string_view name) -> std::optional<fs::path> {
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    return fs::path(*value);
  };
  std::optional<fs::path> base = named("LOCALAPPDATA");
  if (!base) base = named("XDG_DATA_HOME");
  if (!base) {
    if (auto home = named("HOME")) base = *home / ".local" / "share";
  }
  if (!base) return std::nullopt;
  return *base / std::string(kIdentifier);
}

fs::path webProfileFolder(const fs::path& app_data) { return app_data / "WebKit"; }

const std::vector<std::string_view>& webCacheFolderNames() {
  static const std::vector<std::string_view> names = {"WebKitCache", "CacheStorage",
                                                      "serviceworkers"};
  return names;
}

namespace {

std::string trimmed(std::string text) {
  const char* blanks = " \t\r\n\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The profile's cache folders sit at its top and, for the network process's own store, one level
// down; removing them before WebKit starts leaves local storage and IndexedDB untouched.
void removeWebCaches(const fs::path& profile) {
  std::error_code error;
  if (!fs::is_directory(profile, error)) return;
  std::vector<fs::path> doomed;
  for (fs::recursive_directory_iterator it(profile, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_directory(error)) continue;
    const auto name = it->path().filename().string();
    for (auto cache : webCacheFolderNames()) {
      if (name == cache) {
        doomed.push_back(it->path());
        it.disable_recursion_pending();
      }
    }
  }
  for (const auto& folder : doomed) fs::remove_all(folder, error);
}

}  // namespace

MarkerOutcome checkVersionMarker(const std::optional<fs::path>& app_data,
                                 std::string_view version) {
  if (!app_data || app_data->empty()) return MarkerOutcome::kSkipped;
  const fs::path marker = *app_data / "version.txt";
  if (trimmed(readText(marker)) == version) return MarkerOutcome::kCurrent;
  removeWebCaches(webProfileFolder(*app_data));
  std::error_code error;
  fs::create_directories(*app_data, error);
  std::ofstream out(marker, std::ios::binary | std::ios::trunc);
  if (out) out << version;
  return MarkerOutcome::kReset;
}

}  // namespace tarrowind::shell
