#include "platform/gtk/event_loop.hpp"

#include <gtk/gtk.h>

#include "platform/gtk/process_setup.hpp"

namespace tavrik::shell::gtkhost {

int GtkEventLoop::run(EventHandler handler) {
  // Blocks until a source is ready: no timer or polling of our own.
  return control_.run(handler, [] {
    g_main_context_iteration(nullptr, TRUE);
    return true;
  });
}

Result<std::unique_ptr<EventLoop>> create_event_loop() {
  if (auto prepared = prepare_window_process(); !prepared) return std::move(prepared).error();
  return std::unique_ptr<EventLoop>(std::make_unique<GtkEventLoop>());
}

}  // namespace tavrik::shell::gtkhost
