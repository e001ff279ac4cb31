// The window's event loop: GLib's main context on the main thread.
#pragma once

#include <memory>

#include "platform/loop_control.hpp"
#include "platform/shell.hpp"

namespace tavrik::shell::gtkhost {

// Events of the window reach the handler through the loop's control.
class GtkEventLoop final : public EventLoop {
 public:
  int run(EventHandler handler) override;
  void deliver(EventKind kind) { control_.deliver(kind); }

 private:
  LoopControl control_;
};

Result<std::unique_ptr<EventLoop>> create_event_loop();

}  // namespace tavrik::shell::gtkhost
