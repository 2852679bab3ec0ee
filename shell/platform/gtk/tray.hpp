// The tray icon and its menu over libayatana-appindicator. AppIndicator reports no left click, so
// "Open Tarrowind" (or a middle click) is the way back to a hidden window.
#pragma once

#include "shell/platform/gtk/desktop_app.hpp"

namespace tarrowind::shell::gtk {

// Creates the icon with its three items; it lives as long as the process.
Tray* createTray(DesktopApp& app);

// True while a tray host shows the icon: only then can a hidden window be brought back.
bool trayShown(const Tray& tray);

}  // namespace tarrowind::shell::gtk
