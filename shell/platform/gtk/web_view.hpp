// The main window's web view: the private scheme, the document-start script, the bridge's message
// handler and the navigation rules.
#pragma once

#include "shell/platform/gtk/desktop_app.hpp"

namespace tarrowind::shell::gtk {

// Builds the web view over the profile in the application-data folder and loads the start page.
WebKitWebView* createWebView(DesktopApp& app);

}  // namespace tarrowind::shell::gtk
