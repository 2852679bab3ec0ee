/* The yardstick for the desktop program's start-up: a bare GTK + WebKitGTK window of the same size
 * that serves the files of one folder through a custom scheme and does nothing else. A page script
 * can post a text to the "probe" message handler; it is printed on standard output.
 * Usage: tarrowind-bare-window PAGES_FOLDER [--sandbox]
 */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char *folder;

static const char *content_type(const char *path) {
  static const struct {
    const char *ending;
    const char *type;
  } types[] = {
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".woff2", "font/woff2"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".geojson", "application/geo+json"},
  };
  for (size_t i = 0; i < G_N_ELEMENTS(types); i++) {
    if (g_str_has_suffix(path, types[i].ending)) return types[i].type;
  }
  return "application/octet-stream";
}

static void on_request(WebKitURISchemeRequest *request, gpointer unused) {
  (void)unused;
  const char *path = webkit_uri_scheme_request_get_path(request);
  if (path == NULL || strcmp(path, "") == 0 || strcmp(path, "/") == 0) path = "/index.html";
  char *file = g_build_filename(folder, path, NULL);
  char *bytes = NULL;
  gsize length = 0;
  GError *error = NULL;
  if (strstr(path, "..") != NULL || !g_file_get_contents(file, &bytes, &length, &error)) {
    if (error == NULL) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, path);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    g_free(file);
    return;
  }
  GInputStream *stream = g_memory_input_stream_new_from_data(bytes, (gssize)length, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)length, content_type(path));
  g_object_unref(stream);
  g_free(file);
}

static void on_probe(WebKitUserContentManager *manager, WebKitJavascriptResult *message,
                     gpointer unused) {
  (void)manager;
  (void)unused;
  char *text = jsc_value_to_string(webkit_javascript_result_get_js_value(message));
  printf("%s\n", text);
  fflush(stdout);
  g_free(text);
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  if (argc < 2) {
    fprintf(stderr, "usage: %s PAGES_FOLDER [--sandbox]\n", argv[0]);
    return 2;
  }
  folder = argv[1];
  WebKitWebContext *context = webkit_web_context_new();
  if (argc > 2 && strcmp(argv[2], "--sandbox") == 0) {
    webkit_web_context_set_sandbox_enabled(context, TRUE);
  }
  webkit_web_context_register_uri_scheme(context, "bare", on_request, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");

  WebKitUserContentManager *content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, "probe");
  g_signal_connect(content, "script-message-received::probe", G_CALLBACK(on_probe), NULL);

  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 820);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, NULL));
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://app/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
