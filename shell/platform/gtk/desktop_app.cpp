// Start-up in order: the version marker, the single-instance check, the facilities, the window;
// then the event loop until Quit, a restart or the end of a hand-over.
#include "shell/platform/gtk/desktop_app.hpp"

#include <glib-unix.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "core/settings.hpp"
#include "shell/ai_briefing.hpp"
#include "shell/app_data.hpp"
#include "shell/bridge_script.hpp"
#include "shell/http_fetch.hpp"
#include "shell/identity.hpp"
#include "shell/instance_lock.hpp"
#include "shell/platform/gtk/notify.hpp"
#include "shell/platform/gtk/tray.hpp"
#include "shell/platform/gtk/web_view.hpp"

namespace tarrowind::embedded {
std::string_view page_bundle();
std::string_view program_icon();
std::string_view program_icon_png();
}  // namespace tarrowind::embedded

namespace tarrowind::shell::gtk {

namespace fs = std::filesystem;

GdkPixbuf* programIcon() {
  // Drawn ahead of time from the SVG: decoding a PNG needs no SVG renderer loaded at start-up.
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  const auto png = embedded::program_icon_png();
  GdkPixbuf* picture = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(),
                              nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    picture = gdk_pixbuf_loader_get_pixbuf(loader);
    if (picture != nullptr) g_object_ref(picture);
  }
  g_object_unref(loader);
  return picture;
}

void showMainWindow(DesktopApp& app) {
  if (app.window == nullptr) return;
  GtkWindow* window = GTK_WINDOW(app.window);
  gtk_widget_show(app.window);
  gtk_window_deiconify(window);
  gtk_window_present(window);
}

void sendEvent(DesktopApp& app, std::string_view name, std::string_view payload_json) {
  if (app.web_view == nullptr) return;
  const std::string script = eventScript(name, payload_json);
  webkit_web_view_evaluate_javascript(app.web_view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

namespace {

// The bundle the window serves: the embedded one, or for tests and page work the packed file or
// folder named by TARROWIND_BUNDLE_FILE.
assets::BundleTable loadBundle(const EnvLookup& env) {
  if (auto override_path = env("TARROWIND_BUNDLE_FILE"); override_path && !override_path->empty()) {
    const fs::path path(*override_path);
    if (fs::is_directory(path)) return assets::BundleTable::fromFolder(path);
    if (!fs::is_regular_file(path)) {
      throw std::runtime_error("the page bundle " + path.string() + " does not exist");
    }
    return assets::BundleTable::fromPackedFile(path);
  }
  return assets::BundleTable::fromPacked(embedded::page_bundle());
}

// The icon as a file, for the tray and notifications, which take a file or a theme name.
fs::path writeIconFolder(const std::optional<fs::path>& app_data) {
  const fs::path folder = app_data ? *app_data / "icons"
                                   : fs::path(g_get_user_runtime_dir()) / std::string(kIdentifier);
  std::error_code error;
  fs::create_directories(folder, error);
  std::ofstream out(folder / (std::string(kIdentifier) + ".svg"),
                    std::ios::binary | std::ios::trunc);
  out << embedded::program_icon();
  return folder;
}

gboolean onDelete(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* app = static_cast<DesktopApp*>(data);
  // Hide into the tray only while a tray host shows the icon; with none, a hidden window could
  // never be brought back, so closing ends the program.
  if (app->tray != nullptr && trayShown(*app->tray)) {
    gtk_widget_hide(window);
    return TRUE;
  }
  return FALSE;
}

void buildWindow(DesktopApp& app) {
  app.window = gtk_application_window_new(app.application);
  GtkWindow* window = GTK_WINDOW(app.window);
  gtk_window_set_title(window, std::string(kWindowTitle).c_str());
  gtk_window_set_default_size(window, kWindowWidth, kWindowHeight);
  gtk_widget_set_size_request(app.window, kMinWindowWidth, kMinWindowHeight);
  gtk_window_set_resizable(window, TRUE);
  gtk_widget_set_name(app.window, std::string(kMainWindowLabel).c_str());
  if (GdkPixbuf* icon = programIcon()) {
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }
  g_signal_connect(app.window, "delete-event", G_CALLBACK(onDelete), &app);
  g_signal_connect(app.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto* host = static_cast<DesktopApp*>(data);
                     host->window = nullptr;
                     host->web_view = nullptr;
                   }),
                   &app);
  app.web_view = createWebView(app);
  gtk_container_add(GTK_CONTAINER(app.window), GTK_WIDGET(app.web_view));
  gtk_widget_show_all(app.window);
  app.window_built = true;
}

void registerCommands(DesktopApp& app) {
  DesktopApp* host = &app;
  app.bridge.add({"notify", {"title", "body"}, false, [host](const core::Json& args) {
                    return showNotification(
                        args["title"].get<std::string>(), args["body"].get<std::string>(),
                        host->icon_folder / (std::string(kIdentifier) + ".svg"));
                  }});
  app.bridge.add({"ai_briefing", {"prompt"}, true, [](const core::Json& args) {
                    return runAiBriefing(args["prompt"].get<std::string>());
                  }});
  app.bridge.add(
      {"update_check", {}, true, [host](const core::Json&) { return host->updater->check(); }});
  app.bridge.add({"update_install", {}, true, [host](const core::Json&) {
                    return host->updater->downloadAndInstall();
                  }});
  app.bridge.add({"restart", {}, false, [host](const core::Json&) {
                    host->restart_requested = true;
                    g_application_quit(G_APPLICATION(host->application));
                    return CommandResult::success();
                  }});
  app.bridge.add(
      {std::string(kOpenExternalCommand), {"url"}, false, [host](const core::Json& args) {
         const std::string url = args["url"].get<std::string>();
         if (!opensExternally(url)) {
           return CommandResult::failure(
               "Only web, mail and phone addresses open "
               "outside Tarrowind.");
         }
         GError* error = nullptr;
         if (!gtk_show_uri_on_window(GTK_WINDOW(host->window), url.c_str(), GDK_CURRENT_TIME,
                                     &error)) {
           std::string text = error->message;
           g_error_free(error);
           return CommandResult::failure(text);
         }
         return CommandResult::success();
       }});
}

// The tray and the notification service once the first page has loaded: the first paint needs
// neither, and both talk to the session bus.
void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* app = static_cast<DesktopApp*>(data);
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(onLoadChanged), data);
  // A load stopped by the window's teardown at exit is no first page.
  if (app->window == nullptr) return;
  startNotifications();
  app->tray = createTray(*app);
}

// Runs for the first start's own command line, once this process is known to be the only copy:
// the commands (updates, restart and the rest), then the window with its close handler; the
// notifications and the tray follow the first page.
void buildOnce(DesktopApp& app) {
  if (app.window_built) return;
  registerCommands(app);
  buildWindow(app);
  g_signal_connect(app.web_view, "load-changed", G_CALLBACK(onLoadChanged), &app);
}

int onCommandLine(GApplication*, GApplicationCommandLine* command_line, gpointer data) {
  auto* app = static_cast<DesktopApp*>(data);
  // A later start hands over its folder and arguments; they are received and not used.
  (void)g_application_command_line_get_cwd(command_line);
  buildOnce(*app);
  showMainWindow(*app);
  return 0;
}

gboolean onTerminate(gpointer data) {
  // A logout or `kill` ends the program as Quit does, so the pages' storage is written out.
  g_application_quit(G_APPLICATION(static_cast<DesktopApp*>(data)->application));
  return G_SOURCE_CONTINUE;
}

// The same program again with the same arguments: the AppImage when running from one (so a
// freshly installed image starts), else this executable.
[[noreturn]] void startAgain(char** argv) {
  std::string self;
  if (const char* image = std::getenv("APPIMAGE"); image != nullptr && *image != '\0') {
    self = image;
  } else {
    std::error_code error;
    self = fs::read_symlink("/proc/self/exe", error).string();
  }
  ::execv(self.c_str(), argv);
  throw std::runtime_error("could not start " + self + " again");
}

}  // namespace

int runDesktopApp(int argc, char** argv) {
  const EnvLookup env = processEnvironment();
  DesktopApp app;
  app.app_data = appDataFolder(env);
  checkVersionMarker(app.app_data, kVersion);

  if (!gtk_init_check(&argc, &argv)) throw std::runtime_error("cannot open the display");
  app.bundle = loadBundle(env);
  app.icon_folder = writeIconFolder(app.app_data);
  const auto& settings = core::settings();
  const char* image = std::getenv("APPIMAGE");
  app.updater = std::make_unique<Updater>(
      updateConfigFrom(settings, kVersion), httpGet,
      image != nullptr && *image != '\0' ? std::optional<fs::path>(image) : std::nullopt);

  // Taken before the application registers, so a copy that finds it held never opens the profile.
  std::optional<InstanceLock> lock;
  if (app.app_data) lock.emplace(*app.app_data / "instance.lock");

  app.application =
      gtk_application_new(std::string(kIdentifier).c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
  g_signal_connect(app.application, "command-line", G_CALLBACK(onCommandLine), &app);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(app.application), nullptr, &error)) {
    std::string text = error->message;
    g_error_free(error);
    throw std::runtime_error(text);
  }
  const bool remote = g_application_get_is_remote(G_APPLICATION(app.application));
  if (!remote && lock && !lock->held()) {
    // With no session bus every start thinks it is the first: the lock keeps this one off the
    // data of the copy already running, which it cannot reach.
    std::cerr << "Tarrowind is already running for " << app.app_data->string()
              << " and cannot be reached; this start ends.\n";
    g_object_unref(app.application);
    return 0;
  }
  g_unix_signal_add(SIGTERM, onTerminate, &app);
  g_unix_signal_add(SIGINT, onTerminate, &app);

  const int status = g_application_run(G_APPLICATION(app.application), argc, argv);
  if (app.window != nullptr) gtk_widget_destroy(app.window);
  g_object_unref(app.application);
  if (app.restart_requested) {
    lock.reset();
    startAgain(argv);
  }
  return status;
}

}  // namespace tarrowind::shell::gtk
