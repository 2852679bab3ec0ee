// The web view: a sandboxed web process, private scheme answers (bundle on the main thread,
// /engine/ on worker threads) under the content policy, the bridge's message handler, and
// navigation kept on the private origin.
#include "shell/platform/gtk/web_view.hpp"

#include <libsoup/soup.h>

#include <thread>
#include <utility>
#include <variant>

#include "shell/app_data.hpp"
#include "shell/bridge_script.hpp"
#include "shell/content_policy.hpp"
#include "shell/identity.hpp"
#include "shell/scheme_request.hpp"

namespace tarrowind::shell::gtk {

namespace {

void finishRequest(WebKitURISchemeRequest* request, const SchemeResponse& answer) {
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
  // WebKit keeps the content type to itself unless it is also among the headers.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
  soup_message_headers_append(headers, "Content-Length",
                              std::to_string(answer.body.size()).c_str());
  for (const auto& [name, value] : kSecurityHeaders) {
    soup_message_headers_append(headers, std::string(name).c_str(), std::string(value).c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

std::string readBody(GInputStream* stream) {
  std::string body;
  char buffer[16384];
  for (;;) {
    gssize got = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    if (got <= 0) break;
    body.append(buffer, static_cast<std::size_t>(got));
  }
  return body;
}

SchemeRequest schemeRequest(WebKitURISchemeRequest* request) {
  SchemeRequest result;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  result.method = method != nullptr ? method : "GET";
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  if (uri != nullptr) {
    result.path = g_uri_get_path(uri);
    if (const char* query = g_uri_get_query(uri)) result.query = query;
    g_uri_unref(uri);
  }
  if (result.path.empty()) result.path = "/";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    const char* mark = soup_message_headers_get_one(headers, std::string(kBodyMarkHeader).c_str());
    result.body_marked = mark != nullptr;
  }
  if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request)) {
    result.body = readBody(body);
    result.has_body = true;
    g_object_unref(body);
  }
  return result;
}

struct PendingAnswer {
  WebKitURISchemeRequest* request;
  SchemeResponse answer;
};

void onSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<DesktopApp*>(data);
  SchemeRequest parsed = schemeRequest(request);
  if (SchemeResponse refused = refusal(parsed); refused.status != 0) {
    finishRequest(request, refused);
    return;
  }
  if (!isEngineRequest(parsed.path)) {
    finishRequest(request, answerAsset(app->bundle, parsed));
    return;
  }
  // Engine reads can take seconds (live sources): compute off the main thread, finish on it.
  g_object_ref(request);
  std::thread([request, parsed = std::move(parsed)] {
    auto* pending = new PendingAnswer{request, answerEngine(parsed)};
    g_main_context_invoke(
        nullptr,
        [](gpointer queued) -> gboolean {
          auto* done = static_cast<PendingAnswer*>(queued);
          finishRequest(done->request, done->answer);
          g_object_unref(done->request);
          delete done;
          return G_SOURCE_REMOVE;
        },
        pending);
  }).detach();
}

struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  CommandResult result;
};

void sendReply(WebKitScriptMessageReply* reply, JSCContext* context, const CommandResult& result) {
  const std::string text = replyText(result);
  JSCValue* value = jsc_value_new_string(context, text.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

gboolean onScriptMessage(WebKitUserContentManager*, JSCValue* message,
                         WebKitScriptMessageReply* reply, gpointer data) {
  auto* app = static_cast<DesktopApp*>(data);
  JSCContext* context = jsc_value_get_context(message);
  std::string text;
  if (jsc_value_is_string(message)) {
    gchar* raw = jsc_value_to_string(message);
    text = raw;
    g_free(raw);
  }
  auto accepted = app->bridge.accept(text);
  if (auto* error = std::get_if<std::string>(&accepted)) {
    sendReply(reply, context, CommandResult::failure(*error));
    return TRUE;
  }
  auto call = std::get<BridgeCall>(std::move(accepted));
  if (!call.command->on_worker) {
    sendReply(reply, context, call.command->run(call.args));
    return TRUE;
  }
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  std::thread([reply, context, call = std::move(call)] {
    auto* pending = new PendingReply{reply, context, call.command->run(call.args)};
    g_main_context_invoke(
        nullptr,
        [](gpointer queued) -> gboolean {
          auto* done = static_cast<PendingReply*>(queued);
          sendReply(done->reply, done->context, done->result);
          webkit_script_message_reply_unref(done->reply);
          g_object_unref(done->context);
          delete done;
          return G_SOURCE_REMOVE;
        },
        pending);
  }).detach();
  return TRUE;
}

void openExternally(DesktopApp& app, const char* address) {
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(GTK_WINDOW(app.window), address, GDK_CURRENT_TIME, &error)) {
    g_warning("could not open %s: %s", address, error->message);
    g_error_free(error);
  }
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
  auto* app = static_cast<DesktopApp*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view target = address != nullptr ? address : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // A "_blank" link the page script did not take: web, mail and phone addresses go to the
    // system; nothing opens a second window.
    if (opensExternally(target)) openExternally(*app, address);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Blob addresses the pages make themselves carry their exports (backups, spreadsheets) as
  // downloads.
  const bool own_blob = target.starts_with("blob:") && onPrivateOrigin(target.substr(5));
  // Blank and "srcdoc" frames hold only what the page itself wrote into them.
  const bool page_written = target == "about:blank" || target == "about:srcdoc";
  if (onPrivateOrigin(target) || own_blob || page_written) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

WebKitWebContext* createContext(DesktopApp& app) {
  WebKitWebsiteDataManager* data_manager = nullptr;
  if (app.app_data) {
    const std::string profile = webProfileFolder(*app.app_data).string();
    data_manager = webkit_website_data_manager_new(
        "base-data-directory", profile.c_str(), "base-cache-directory", profile.c_str(), nullptr);
  } else {
    data_manager = webkit_website_data_manager_new_ephemeral();
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  g_object_unref(data_manager);
  // Pages, and the remote imagery they draw, are rendered in a process confined by bubblewrap:
  // its own namespaces, no network of its own, only the files WebKit grants it.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  const std::string scheme(kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), onSchemeRequest, &app, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  return context;
}

}  // namespace

WebKitWebView* createWebView(DesktopApp& app) {
  WebKitWebContext* context = createContext(app);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string world(kBridgeWorldName);
  const std::string page_script(bridgeScript());
  WebKitUserScript* in_page =
      webkit_user_script_new(page_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, in_page);
  webkit_user_script_unref(in_page);
  // In every frame, so the host hears which frame calls and refuses all but the program's own.
  const std::string relay_script(bridgeRelayScript());
  WebKitUserScript* relay = webkit_user_script_new_for_world(
      relay_script.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world.c_str(), nullptr, nullptr);
  webkit_user_content_manager_add_script(content, relay);
  webkit_user_script_unref(relay);
  const std::string handler(kBridgeHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(),
                                                                         world.c_str());
  g_signal_connect(content, ("script-message-with-reply-received::" + handler).c_str(),
                   G_CALLBACK(onScriptMessage), &app);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, nullptr));
  g_object_unref(content);
  g_object_unref(context);
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), &app);
  g_signal_connect(view, "create", G_CALLBACK(onCreate), &app);
  const std::string start = std::string(kOrigin) + "/" + std::string(kStartPage);
  webkit_web_view_load_uri(view, start.c_str());
  return view;
}

}  // namespace tarrowind::shell::gtk
