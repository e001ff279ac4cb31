#include "platform/gtk/window.hpp"

#include "platform/gtk/event_loop.hpp"
#include "platform/gtk/signal_callback.hpp"

namespace tavrik::shell::gtkhost {

namespace {

gboolean on_close_request(GtkWindow*, gpointer loop) {
  static_cast<GtkEventLoop*>(loop)->deliver(EventKind::close_requested);
  // The window stays: the process ends from the loop, and takes it down.
  return TRUE;
}

void on_window_change(GObject*, GParamSpec*, gpointer loop) {
  static_cast<GtkEventLoop*>(loop)->deliver(EventKind::window_other);
}

// GTK would size the window to the web view's natural size, a few hundred pixels square. Like
// a desktop's own default placement, take a good part of the first monitor instead.
void set_default_size(GtkWindow* window) {
  int width = 1024;
  int height = 768;
  GListModel* monitors = gdk_display_get_monitors(gdk_display_get_default());
  if (auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0))) {
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    g_object_unref(monitor);
    if (area.width > 0 && area.height > 0) {
      width = area.width * 3 / 4;
      height = area.height * 3 / 4;
    }
  }
  gtk_window_set_default_size(window, width, height);
}

}  // namespace

Result<std::unique_ptr<Window>> create_window(EventLoop& loop, const WindowAttributes& attributes) {
  auto* gtk_loop = dynamic_cast<GtkEventLoop*>(&loop);
  if (gtk_loop == nullptr) return Error("the event loop does not belong to the GTK shell");
  GtkWidget* widget = gtk_window_new();
  if (widget == nullptr) return Error("gtk_window_new returned no window");
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_window_set_title(window, attributes.title.c_str());
  set_default_size(window);
  g_signal_connect(window, "close-request", callback(on_close_request), gtk_loop);
  for (const char* property : {"notify::default-width", "notify::default-height",
                               "notify::maximized", "notify::is-active"}) {
    g_signal_connect(window, property, callback(on_window_change), gtk_loop);
  }
  // Shown once its web view has started loading, so that mapping the window overlaps the launch
  // of WebKit's processes instead of delaying it.
  return std::unique_ptr<Window>(std::make_unique<GtkShellWindow>(window));
}

}  // namespace tavrik::shell::gtkhost
