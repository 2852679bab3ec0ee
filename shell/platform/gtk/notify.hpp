// The `notify` command over libnotify.
#pragma once

#include <filesystem>
#include <string>

#include "shell/bridge.hpp"

namespace tarrowind::shell::gtk {

// Starts libnotify for the program; false when it cannot (every notify then fails with a text).
bool startNotifications();

// Shows one notification with the program's icon; null on success, else the notification system's
// own description of the failure.
CommandResult showNotification(const std::string& title, const std::string& body,
                               const std::filesystem::path& icon_file);

}  // namespace tarrowind::shell::gtk
