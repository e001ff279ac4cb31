#include "platform/gtk/web_view.hpp"

#include <string>
#include <vector>

#include "platform/gtk/browser_keys.hpp"
#include "platform/gtk/clipboard_bridge.hpp"
#include "platform/gtk/downloads.hpp"
#include "platform/gtk/frontend_origin.hpp"
#include "platform/gtk/frontend_scheme.hpp"
#include "platform/gtk/language_tag.hpp"
#include "platform/gtk/local_files.hpp"
#include "platform/gtk/navigation.hpp"
#include "platform/gtk/new_windows.hpp"
#include "platform/gtk/page_scripts.hpp"
#include "platform/gtk/process_setup.hpp"
#include "platform/gtk/reload_and_follow.hpp"
#include "platform/gtk/view_state.hpp"
#include "platform/gtk/window.hpp"

namespace tavrik::shell::gtkhost {

namespace {

class WebKitShellView final : public WebView {
 public:
  explicit WebKitShellView(WebKitWebView* view) : view_(view) {}
  ~WebKitShellView() override {
    stop_asking_for(view_);
    g_object_unref(view_);
  }
  WebKitShellView(const WebKitShellView&) = delete;
  WebKitShellView& operator=(const WebKitShellView&) = delete;

 private:
  WebKitWebView* view_;  // our own reference; the window holds another
};

void add_user_script(WebKitUserContentManager* content, const std::string& source) {
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

std::vector<std::string> user_languages() {
  std::vector<std::string_view> locales;
  for (const char* const* name = g_get_language_names(); *name != nullptr; ++name) {
    locales.emplace_back(*name);
  }
  return gtk::preferred_languages(locales);
}

WebKitWebContext* new_web_context(const WebViewOptions& options) {
  WebKitWebContext* context = webkit_web_context_new();
  const std::vector<std::string> languages = user_languages();
  std::vector<const char*> language_list;
  for (const std::string& language : languages) language_list.push_back(language.c_str());
  language_list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, language_list.data());
  serve_embedded_frontend(context, options);
  serve_local_files(context);
  return context;
}

}  // namespace

Result<std::unique_ptr<WebView>> build_webview(Window& window, const WebViewOptions& options) {
  auto* gtk_window = dynamic_cast<GtkShellWindow*>(&window);
  if (gtk_window == nullptr) return Error("the window does not belong to the GTK shell");
  if (options.protocol_handler == nullptr || options.protocol_name.empty()) {
    return Error("no protocol handler to register");
  }
  const std::string address = gtk::scheme_address_for(options.initial_url, options.protocol_name)
                                  .value_or(options.initial_url);
  // The one refusal WebKit's loading leaves to be seen before the loop runs: an address that is
  // no absolute URI at all.
  GError* invalid = nullptr;
  if (!g_uri_is_valid(address.c_str(), G_URI_FLAGS_PARSE_RELAXED, &invalid)) {
    std::string message = "cannot navigate to " + options.initial_url + ": " + invalid->message;
    g_error_free(invalid);
    return Error(std::move(message));
  }
  auto scripts = gtk::page_scripts();
  if (!scripts) return std::move(scripts).error();

  auto no_egl = std::make_optional<NoEglVendorWhileMade>();
  WebKitWebContext* context = new_web_context(options);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  for (const std::string& script : scripts.value()) add_user_script(content, script);

  // No accelerated compositing: the frontend is flat documents and text, which WebKit paints well
  // in software, and its compositor's GL buffers cost more memory than they save time here.
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                   "user-content-manager", content, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(context);
  g_object_ref_sink(view);
  no_egl.reset();

  ViewState& state = attach_view_state(
      view, options.protocol_name, RediscoveryRules(options.rediscovery, options.initial_url),
      options.open_in_browser != nullptr ? options.open_in_browser : launch_in_browser);
  handle_navigations(state);
  open_new_windows_in_browser(state);
  start_following(state);
  connect_clipboard_bridge(content, view);
  g_object_unref(content);
  add_browser_controls(state);
  ask_where_downloads_go(view);

  gtk_window_set_child(gtk_window->get(), GTK_WIDGET(view));
  // Keys go to the page from the start, as in a browser: F8 works before any click.
  gtk_widget_grab_focus(GTK_WIDGET(view));
  webkit_web_view_load_uri(view, address.c_str());
  gtk_window_present(gtk_window->get());
  return std::unique_ptr<WebView>(std::make_unique<WebKitShellView>(view));
}

}  // namespace tavrik::shell::gtkhost
