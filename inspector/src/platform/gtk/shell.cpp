// The Linux window shell: a GTK 4 window and a WebKitGTK 6.0 web view, driven by GLib's main
// context on the main thread. Each job lives in a file of its own; this is the platform's table.
#include "platform/shell.hpp"

#include "platform/gtk/event_loop.hpp"
#include "platform/gtk/web_view.hpp"
#include "platform/gtk/window.hpp"

namespace tavrik::shell {

const Platform& platform() {
  static constexpr Platform gtk{gtkhost::create_event_loop, gtkhost::create_window,
                                gtkhost::build_webview};
  return gtk;
}

}  // namespace tavrik::shell
