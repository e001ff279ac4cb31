// The control-mode rules of the window's event loop, kept the same by every host whatever its
// messages look like: the handler is told of each cycle, the first exit it asks for is final,
// and a close request that comes before the loop runs is acted on as soon as it does.
#pragma once

#include "platform/shell.hpp"

namespace tavrik::shell {

class LoopControl {
 public:
  LoopControl() = default;
  explicit LoopControl(EventHandler handler) : handler_(handler) {}

  // Hands the handler the loop's control mode. Without a handler yet, a close request is kept
  // for the start of the run. Handler calls never nest: an event raised from inside is dropped.
  void deliver(EventKind kind) {
    if (handler_ == nullptr) {
      if (kind == EventKind::close_requested) close_pending_ = true;
      return;
    }
    if (in_handler_) return;
    in_handler_ = true;
    ControlMode mode = mode_;
    handler_(Event{kind}, mode);
    in_handler_ = false;
    if (exiting()) return;
    mode_ = mode;
  }

  // The platform's own loop ended (WM_QUIT on Windows): leave with this code unless an exit was
  // asked for already.
  void request_exit(int code) {
    if (exiting()) return;
    mode_.flow = ControlMode::Flow::exit;
    mode_.exit_code = code;
  }

  bool exiting() const { return mode_.flow == ControlMode::Flow::exit; }
  // Whether the user asked to close the window before the loop ran.
  bool close_pending() const { return close_pending_; }
  int exit_code() const { return mode_.exit_code; }

  // Runs the handler's loop: `wait_and_dispatch` blocks until the platform has an event and
  // dispatches it, and says false when the platform's loop is over (having called request_exit).
  // Each wait lies between a new_cycle and a cycle_end; loop_ending comes last.
  template <typename WaitAndDispatch>
  int run(EventHandler handler, WaitAndDispatch wait_and_dispatch) {
    handler_ = handler;
    if (close_pending_) deliver(EventKind::close_requested);
    while (!exiting()) {
      deliver(EventKind::new_cycle);
      if (exiting() || !wait_and_dispatch()) break;
      deliver(EventKind::cycle_end);
    }
    deliver(EventKind::loop_ending);
    handler_ = nullptr;
    return exit_code();
  }

 private:
  EventHandler handler_ = nullptr;
  ControlMode mode_;
  bool in_handler_ = false;
  bool close_pending_ = false;
};

}  // namespace tavrik::shell
