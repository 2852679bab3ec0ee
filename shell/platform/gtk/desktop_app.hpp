// The GTK back end: the application object, the main window and the facilities registered on it.
// Everything here runs on the main thread unless a comment says otherwise.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "assets/bundle_table.hpp"
#include "shell/bridge.hpp"
#include "shell/update.hpp"

namespace tarrowind::shell::gtk {

struct Tray;

struct DesktopApp {
  GtkApplication* application = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* web_view = nullptr;
  std::optional<std::filesystem::path> app_data;
  std::filesystem::path icon_folder;  // holds "<identifier>.svg" for the tray and notifications
  assets::BundleTable bundle;
  Bridge bridge;
  std::unique_ptr<Updater> updater;
  Tray* tray = nullptr;  // lives as long as the process
  bool window_built = false;
  bool restart_requested = false;
};

// Runs the program; the process's exit status. Throws std::runtime_error for a fatal start-up
// failure.
int runDesktopApp(int argc, char** argv);

// Shows the main window, restores it from the minimised state and gives it the focus.
void showMainWindow(DesktopApp& app);

// Sends a host event to every page.
void sendEvent(DesktopApp& app, std::string_view name, std::string_view payload_json);

// The program icon as a 128-pixel picture; null when it cannot be decoded.
GdkPixbuf* programIcon();

}  // namespace tarrowind::shell::gtk
