// The tray icon: Open, Check for updates, Quit.
#include "shell/platform/gtk/tray.hpp"

#include <libayatana-appindicator/app-indicator.h>

#include "shell/identity.hpp"

namespace tarrowind::shell::gtk {

struct Tray {
  AppIndicator* indicator = nullptr;
  GtkWidget* menu = nullptr;
  bool connected = false;
};

namespace {

struct MenuItem {
  const char* id;
  const char* label;
  void (*action)(DesktopApp&);
};

void openWindow(DesktopApp& app) { showMainWindow(app); }

void checkUpdate(DesktopApp& app) {
  sendEvent(app, "tray://check-update", "null");
  showMainWindow(app);
}

void quitProgram(DesktopApp& app) { g_application_quit(G_APPLICATION(app.application)); }

constexpr MenuItem kItems[] = {
    {"open", "Open Tarrowind", openWindow},
    {"check_update", "Check for updates", checkUpdate},
    {"quit", "Quit Tarrowind", quitProgram},
};

void onActivate(GtkMenuItem* item, gpointer data) {
  auto* app = static_cast<DesktopApp*>(data);
  const char* id = gtk_widget_get_name(GTK_WIDGET(item));
  for (const auto& entry : kItems) {
    if (g_strcmp0(entry.id, id) == 0) entry.action(*app);
  }
}

void onConnectionChanged(AppIndicator*, gboolean connected, gpointer data) {
  static_cast<Tray*>(data)->connected = connected;
}

}  // namespace

Tray* createTray(DesktopApp& app) {
  auto* tray = new Tray();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  tray->indicator = app_indicator_new_with_path(
      std::string(kIdentifier).c_str(), std::string(kIdentifier).c_str(),
      APP_INDICATOR_CATEGORY_APPLICATION_STATUS, app.icon_folder.c_str());
  G_GNUC_END_IGNORE_DEPRECATIONS
  // AppIndicator has no tooltip of its own; hosts show the title in its place.
  app_indicator_set_title(tray->indicator, std::string(kProductName).c_str());
  tray->menu = gtk_menu_new();
  for (const auto& entry : kItems) {
    GtkWidget* item = gtk_menu_item_new_with_label(entry.label);
    gtk_widget_set_name(item, entry.id);
    g_signal_connect(item, "activate", G_CALLBACK(onActivate), &app);
    gtk_menu_shell_append(GTK_MENU_SHELL(tray->menu), item);
    // The nearest thing to a click on the icon that AppIndicator reports: the middle button.
    if (g_strcmp0(entry.id, "open") == 0) {
      app_indicator_set_secondary_activate_target(tray->indicator, item);
    }
  }
  gtk_widget_show_all(tray->menu);
  app_indicator_set_menu(tray->indicator, GTK_MENU(tray->menu));
  g_signal_connect(tray->indicator, "connection-changed", G_CALLBACK(onConnectionChanged), tray);
  app_indicator_set_status(tray->indicator, APP_INDICATOR_STATUS_ACTIVE);
  return tray;
}

bool trayShown(const Tray& tray) { return tray.connected; }

}  // namespace tarrowind::shell::gtk
