#include "platform/gtk/web_view.hpp"

#include <memory>
#include <string>
#include <vector>

#include "embedded_origin.hpp"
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
#include "platform/gtk/signal_callback.hpp"
#include "platform/gtk/tabs.hpp"
#include "platform/gtk/view_state.hpp"
#include "platform/gtk/window.hpp"
#include "worker_transport.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// The main target's view and the window's tabs; worker views belong to the tabs.
class WebKitShellView final : public WebView {
 public:
  explicit WebKitShellView(WebKitWebView* view) : view_(view) {}
  ~WebKitShellView() override {
    tabs_.reset();
    stop_asking_for(view_);
    g_object_unref(view_);
  }
  WebKitShellView(const WebKitShellView&) = delete;
  WebKitShellView& operator=(const WebKitShellView&) = delete;

  void set_tabs(std::unique_ptr<GtkTabs> tabs) { tabs_ = std::move(tabs); }

 private:
  WebKitWebView* view_;  // our own reference; the notebook holds another
  std::unique_ptr<GtkTabs> tabs_;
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

// What every view of the window is made with: the same scripts and settings, and for the worker
// views the main view to share its web process with.
struct ViewMaking {
  ViewMaking(std::vector<std::string> page_scripts, std::string frontend_scheme,
             BrowserLauncher browser, WebKitSettings* view_settings)
      : scripts(std::move(page_scripts)),
        scheme(std::move(frontend_scheme)),
        launcher(browser),
        settings(view_settings) {}
  ~ViewMaking() { g_object_unref(settings); }
  ViewMaking(const ViewMaking&) = delete;
  ViewMaking& operator=(const ViewMaking&) = delete;

  std::vector<std::string> scripts;
  std::string scheme;
  BrowserLauncher launcher;
  WebKitSettings* settings;  // owned
};

WebKitWebView* new_view(const ViewMaking& making, WebKitUserContentManager* content,
                        WebKitWebContext* context, WebKitWebView* related) {
  for (const std::string& script : making.scripts) add_user_script(content, script);
  auto* view = WEBKIT_WEB_VIEW(
      related != nullptr
          ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager",
                         content, "settings", making.settings, nullptr)
          : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                         content, "settings", making.settings, nullptr));
  g_object_ref_sink(view);
  return view;
}

// The same behaviours in every view: navigation, new windows, keys, clipboard and downloads.
void add_behaviours(ViewState& state, WebKitUserContentManager* content) {
  handle_navigations(state);
  open_new_windows_in_browser(state);
  connect_clipboard_bridge(content, state.view);
  add_browser_controls(state);
  ask_where_downloads_go(state.view);
}

struct WorkerMessages {
  GtkTabs* tabs;
  TabId tab;
};

void forget_messages(gpointer link, GClosure*) { delete static_cast<WorkerMessages*>(link); }

void on_worker_message(WebKitUserContentManager*, JSCValue* value, gpointer data) {
  const auto* link = static_cast<WorkerMessages*>(data);
  char* text = jsc_value_to_string(value);
  if (text == nullptr) return;
  link->tabs->frontend_message(link->tab, text);
  g_free(text);
}

// A worker's tab: the embedded frontend without a socket, talking to the window instead. The
// caller gets the one reference.
WebKitWebView* new_worker_view(const std::shared_ptr<ViewMaking>& making, ViewState& main,
                               GtkTabs& tabs, TabId tab) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string handler(gtk::worker_handler_name);
  add_user_script(content, worker_transport_script("window.webkit.messageHandlers." + handler +
                                                   ".postMessage(message)"));
  const std::string signal = "script-message-received::" + handler;
  g_signal_connect_data(content, signal.c_str(), callback(on_worker_message),
                        new WorkerMessages{&tabs, tab}, forget_messages, G_CONNECT_DEFAULT);
  webkit_user_content_manager_register_script_message_handler(content, handler.c_str(), nullptr);
  WebKitWebView* view = new_view(*making, content, nullptr, main.view);
  const std::string page = embedded_origin() + std::string(worker_frontend_page);
  ViewState& state =
      attach_view_state(view, making->scheme, RediscoveryRules({}, page), making->launcher);
  state.tabs = &tabs;
  state.main = &main;
  add_behaviours(state, content);
  g_object_unref(content);
  load_frontend(state, page);
  return view;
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
  if (options.program == nullptr &&
      !g_uri_is_valid(address.c_str(), G_URI_FLAGS_PARSE_RELAXED, &invalid)) {
    std::string message = "cannot navigate to " + options.initial_url + ": " + invalid->message;
    g_error_free(invalid);
    return Error(std::move(message));
  }
  auto scripts = gtk::page_scripts();
  if (!scripts) return std::move(scripts).error();

  auto no_egl = std::make_optional<NoEglVendorWhileMade>();
  WebKitWebContext* context = new_web_context(options);
  // No accelerated compositing: the frontend is flat documents and text, which WebKit paints well
  // in software, and its compositor's GL buffers cost more memory than they save time here.
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  auto making = std::make_shared<ViewMaking>(
      std::move(scripts).value(), options.protocol_name,
      options.open_in_browser != nullptr ? options.open_in_browser : launch_in_browser, settings);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitWebView* view = new_view(*making, content, context, nullptr);
  g_object_unref(context);
  no_egl.reset();

  ViewState& state = attach_view_state(view, options.protocol_name,
                                       RediscoveryRules(options.rediscovery, options.initial_url),
                                       making->launcher);
  add_behaviours(state, content);
  g_object_unref(content);

  GtkWidget* notebook = gtk_notebook_new();
  gtk_window_set_child(gtk_window->get(), notebook);
  const WorkerViewMaker make_view = [making, &state](GtkTabs& of, TabId tab) {
    return new_worker_view(making, state, of, tab);
  };
  std::unique_ptr<GtkTabs> tabs;
  if (options.program != nullptr) {
    // A program's processes each get a tab as they report; its status page shows until then.
    tabs = std::make_unique<GtkTabs>(GTK_NOTEBOOK(notebook), view, make_view, *options.program);
    state.tabs = tabs.get();
  } else {
    start_following(state);
    tabs = std::make_unique<GtkTabs>(GTK_NOTEBOOK(notebook), view, make_view,
                                     [&state] { follow_lost_target(state); });
    state.tabs = tabs.get();
    load_frontend(state, options.initial_url);
  }
  // Keys go to the page from the start, as in a browser: F8 works before any click.
  gtk_widget_grab_focus(GTK_WIDGET(view));
  gtk_window_present(gtk_window->get());
  auto shell_view = std::make_unique<WebKitShellView>(view);
  shell_view->set_tabs(std::move(tabs));
  return std::unique_ptr<WebView>(std::move(shell_view));
}

}  // namespace tavrik::shell::gtkhost
