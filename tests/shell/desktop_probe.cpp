// A test helper that plays the desktop around the program under Xvfb: a minimal tray host (a
// StatusNotifierWatcher that records the items registering with it), clicks on a tray item's menu
// entry through its dbusmenu interface, and close requests and map checks on a top-level window.
//   desktop_probe tray-host FILE        record "<bus name> <object path>" of each item in FILE
//   desktop_probe menu FILE LABEL       click the entry LABEL of the item recorded in FILE
//   desktop_probe middle-click FILE     a middle click on the item recorded in FILE
//   desktop_probe close TITLE           ask the window TITLE to close (WM_DELETE_WINDOW)
//   desktop_probe shown TITLE           exit 0 when TITLE is mapped, 1 when not, 2 when absent
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kWatcherXml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)";

std::string record_file;

void onWatcherCall(GDBusConnection*, const char* sender, const char*, const char*,
                   const char* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                   gpointer) {
  if (std::strcmp(method, "RegisterStatusNotifierItem") == 0) {
    const char* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    const bool is_path = service[0] == '/';
    std::ofstream(record_file, std::ios::app)
        << (is_path ? sender : service) << " " << (is_path ? service : "/StatusNotifierItem")
        << "\n";
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* onWatcherProperty(GDBusConnection*, const char*, const char*, const char*,
                            const char* property, GError**, gpointer) {
  if (std::strcmp(property, "IsStatusNotifierHostRegistered") == 0)
    return g_variant_new_boolean(TRUE);
  if (std::strcmp(property, "ProtocolVersion") == 0) return g_variant_new_int32(0);
  return g_variant_new_strv(nullptr, 0);
}

int trayHost(const char* file) {
  record_file = file;
  std::ofstream(record_file, std::ios::trunc);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
  static const GDBusInterfaceVTable vtable = {onWatcherCall, onWatcherProperty, nullptr, {}};
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "desktop_probe: %s\n", error->message);
    return 1;
  }
  g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable,
                                    nullptr, nullptr, nullptr);
  g_bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_NONE,
                               nullptr, nullptr, nullptr, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}

std::string withoutMnemonics(std::string label) {
  std::string plain;
  for (char c : label) {
    if (c != '_') plain += c;
  }
  return plain;
}

// The dbusmenu id of the entry labelled `label` in a GetLayout tree (ia{sv}av).
std::optional<int> findEntry(GVariant* layout, const std::string& label) {
  gint32 id = 0;
  GVariant* properties = nullptr;
  GVariant* children = nullptr;
  g_variant_get(layout, "(i@a{sv}@av)", &id, &properties, &children);
  std::optional<int> found;
  const char* text = nullptr;
  if (g_variant_lookup(properties, "label", "&s", &text) && withoutMnemonics(text) == label) {
    found = id;
  }
  for (gsize i = 0; !found && i < g_variant_n_children(children); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    found = findEntry(child, label);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(properties);
  g_variant_unref(children);
  return found;
}

int clickMenu(const char* file, const char* label) {
  std::ifstream in(file);
  std::string name, path;
  if (!(in >> name >> path)) {
    std::fprintf(stderr, "desktop_probe: no tray item has registered\n");
    return 1;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  GVariant* menu_reply = g_dbus_connection_call_sync(
      bus, name.c_str(), path.c_str(), "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (menu_reply == nullptr) {
    std::fprintf(stderr, "desktop_probe: %s\n", error->message);
    return 1;
  }
  GVariant* menu_value = nullptr;
  g_variant_get(menu_reply, "(v)", &menu_value);
  const std::string menu_path = g_variant_get_string(menu_value, nullptr);
  GVariant* layout_reply = g_dbus_connection_call_sync(
      bus, name.c_str(), menu_path.c_str(), "com.canonical.dbusmenu", "GetLayout",
      g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)), nullptr,
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (layout_reply == nullptr) {
    std::fprintf(stderr, "desktop_probe: %s\n", error->message);
    return 1;
  }
  GVariant* layout = g_variant_get_child_value(layout_reply, 1);
  auto id = findEntry(layout, label);
  if (!id) {
    std::fprintf(stderr, "desktop_probe: no menu entry \"%s\"\n", label);
    return 1;
  }
  GVariant* done = g_dbus_connection_call_sync(
      bus, name.c_str(), menu_path.c_str(), "com.canonical.dbusmenu", "Event",
      g_variant_new("(isvu)", *id, "clicked", g_variant_new_int32(0), 0u), nullptr,
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (done == nullptr) {
    std::fprintf(stderr, "desktop_probe: %s\n", error->message);
    return 1;
  }
  return 0;
}

int middleClick(const char* file) {
  std::ifstream in(file);
  std::string name, path;
  if (!(in >> name >> path)) return 1;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  GVariant* done = g_dbus_connection_call_sync(
      bus, name.c_str(), path.c_str(), "org.kde.StatusNotifierItem", "SecondaryActivate",
      g_variant_new("(ii)", 0, 0), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (done == nullptr) {
    std::fprintf(stderr, "desktop_probe: %s\n", error->message);
    return 1;
  }
  return 0;
}

// The largest top-level window named `title` (toolkits keep small helper windows by the same
// name).
std::optional<Window> findWindow(Display* display, const char* title) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  std::optional<Window> best;
  int best_area = -1;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return std::nullopt;
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      XWindowAttributes attributes;
      if (std::strcmp(name, title) == 0 &&
          XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.width * attributes.height > best_area) {
        best = children[i];
        best_area = attributes.width * attributes.height;
      }
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return best;
}

int closeWindow(const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  auto window = findWindow(display, title);
  if (!window) return 2;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, *window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}

int windowShown(const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  auto window = findWindow(display, title);
  if (!window) return 2;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, *window, &attributes);
  XCloseDisplay(display);
  return attributes.map_state == IsViewable ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "tray-host" && argc == 3) return trayHost(argv[2]);
  if (command == "menu" && argc == 4) return clickMenu(argv[2], argv[3]);
  if (command == "middle-click" && argc == 3) return middleClick(argv[2]);
  if (command == "close" && argc == 3) return closeWindow(argv[2]);
  if (command == "shown" && argc == 3) return windowShown(argv[2]);
  std::fprintf(
      stderr,
      "usage: desktop_probe tray-host FILE | menu FILE LABEL | middle-click FILE | close TITLE | "
      "shown TITLE\n");
  return 2;
}
