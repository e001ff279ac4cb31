#include "platform/gtk/clipboard_bridge.hpp"

#include <gtk/gtk.h>

#include <string>

#include "platform/gtk/page_scripts.hpp"
#include "platform/gtk/signal_callback.hpp"
#include "platform/gtk/view_state.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// Only while the view shows the embedded frontend: another page (an override) gets no way around
// WebKit's rule.
void on_clipboard_message(WebKitUserContentManager*, JSCValue* value, gpointer view) {
  if (!shows_embedded_frontend(static_cast<WebKitWebView*>(view))) return;
  char* text = jsc_value_to_string(value);
  if (text == nullptr) return;
  gdk_clipboard_set_text(gtk_widget_get_clipboard(GTK_WIDGET(view)), text);
  g_free(text);
}

}  // namespace

void connect_clipboard_bridge(WebKitUserContentManager* content, WebKitWebView* view) {
  const std::string name(gtk::clipboard_handler_name);
  const std::string signal = "script-message-received::" + name;
  g_signal_connect(content, signal.c_str(), callback(on_clipboard_message), view);
  webkit_user_content_manager_register_script_message_handler(content, name.c_str(), nullptr);
}

}  // namespace tavrik::shell::gtkhost
