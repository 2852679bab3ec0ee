// Where the program keeps its files (the version marker, the web view's profile, the instance lock)
// and the start-up check that resets cached web content when the program's version changes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowind::shell {

using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// The process environment.
EnvLookup processEnvironment();

// "com.tarrowind.app" under $LOCALAPPDATA when set, else under $XDG_DATA_HOME, else under
// ~/.local/share. Nothing when none of them names a folder.
std::optional<std::filesystem::path> appDataFolder(const EnvLookup& env);

// The web view's profile inside the application-data folder.
std::filesystem::path webProfileFolder(const std::filesystem::path& app_data);

// The folders of the web profile that hold cached web content (HTTP cache, service-worker
// registrations, the workers' CacheStorage). Everything else there is the user's data.
const std::vector<std::string_view>& webCacheFolderNames();

enum class MarkerOutcome { kSkipped, kCurrent, kReset };

// Compares "version.txt" (trimmed) with `version`; on a difference removes the cached web content,
// creates the folder and writes the marker. Every file step is best effort; never throws.
// `app_data` empty skips the whole check.
MarkerOutcome checkVersionMarker(const std::optional<std::filesystem::path>& app_data,
                                 std::string_view version);

}  // namespace tarrowind::shell
