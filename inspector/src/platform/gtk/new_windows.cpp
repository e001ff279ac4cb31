#include "platform/gtk/new_windows.hpp"

#include <gtk/gtk.h>

#include "browser_links.hpp"
#include "platform/gtk/signal_callback.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// Called for window.open and for links with a target. Returning no view tells WebKit that no
// window was opened; the page gets null, as from a blocked pop-up.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  const auto* state = static_cast<const ViewState*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri == nullptr) return nullptr;
  if (const auto link = browser_link(uri)) state->open_in_browser(*link);
  return nullptr;
}

}  // namespace

void launch_in_browser(const std::string& link) {
  // No parent window: the browser is a program of its own, not a dialog of ours.
  gtk_show_uri(nullptr, link.c_str(), GDK_CURRENT_TIME);
}

void open_new_windows_in_browser(ViewState& state) {
  g_signal_connect(state.view, "create", callback(on_create), &state);
}

}  // namespace tavrik::shell::gtkhost
