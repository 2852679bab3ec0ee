// Desktop notifications through the session's notification daemon.
#include "shell/platform/gtk/notify.hpp"

#include <libnotify/notify.h>

#include "shell/identity.hpp"

namespace tarrowind::shell::gtk {

bool startNotifications() { return notify_init(std::string(kProductName).c_str()); }

CommandResult showNotification(const std::string& title, const std::string& body,
                               const std::filesystem::path& icon_file) {
  if (!notify_is_initted() && !startNotifications()) {
    return CommandResult::failure("The notification system could not be started.");
  }
  NotifyNotification* notification =
      notify_notification_new(title.c_str(), body.c_str(), icon_file.c_str());
  GError* error = nullptr;
  const bool shown = notify_notification_show(notification, &error);
  g_object_unref(notification);
  if (shown) return CommandResult::success();
  std::string text = error != nullptr ? error->message : "The notification could not be shown.";
  if (error != nullptr) g_error_free(error);
  return CommandResult::failure(text);
}

}  // namespace tarrowind::shell::gtk
