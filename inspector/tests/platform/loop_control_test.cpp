// The control-mode rules every window host's event loop keeps.
#include "platform/loop_control.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "inspector_window.hpp"

namespace tavrik {
namespace {

using shell::ControlMode;
using shell::EventKind;
using Flow = ControlMode::Flow;

TEST(LoopControl, TheFirstExitIsFinal) {
  shell::LoopControl control(handle_inspector_event);
  for (const EventKind kind :
       {EventKind::new_cycle, EventKind::window_other, EventKind::redraw, EventKind::cycle_end}) {
    control.deliver(kind);
    EXPECT_FALSE(control.exiting());
  }
  control.deliver(EventKind::close_requested);
  ASSERT_TRUE(control.exiting());
  // A second close, and the wait mode the handler writes for everything after, change nothing.
  for (const EventKind kind : {EventKind::close_requested, EventKind::window_other,
                               EventKind::cycle_end, EventKind::loop_ending}) {
    control.deliver(kind);
    EXPECT_TRUE(control.exiting());
    EXPECT_EQ(control.exit_code(), 0);
  }
}

TEST(LoopControl, KeepsTheCodeOfTheFirstExitAgainstLaterOnes) {
  // A handler of the tests' own that asks for a different code on each call.
  static int calls;
  calls = 0;
  shell::LoopControl control([](const shell::Event&, ControlMode& mode) {
    ++calls;
    mode.flow = calls >= 2 ? Flow::exit : Flow::wait;
    mode.exit_code = calls;
  });
  control.deliver(EventKind::new_cycle);
  EXPECT_FALSE(control.exiting());
  control.deliver(EventKind::new_cycle);
  control.deliver(EventKind::new_cycle);
  EXPECT_TRUE(control.exiting());
  EXPECT_EQ(control.exit_code(), 2);
  EXPECT_EQ(calls, 3);
}

// A host's loop around the control: the events its platform dispatches, in order, and what the
// handler saw of them.
std::vector<EventKind> seen;
void record_then_handle(const shell::Event& event, ControlMode& mode) {
  seen.push_back(event.kind);
  handle_inspector_event(event, mode);
}

TEST(LoopControl, RunFramesEachWaitInACycleAndEndsOnAClose) {
  struct Case {
    const char* name;
    bool close_before_run;
    std::vector<EventKind> dispatched;  // one per wait; past the end the platform's loop is over
    std::vector<EventKind> expected;
    int code;
  };
  using K = EventKind;
  const std::vector<Case> cases = {
      {"a close while the window is shown",
       false,
       {K::redraw, K::close_requested},
       {K::new_cycle, K::redraw, K::cycle_end, K::new_cycle, K::close_requested, K::cycle_end,
        K::loop_ending},
       0},
      // The window was closed before the loop started (a fast click, a close from a test): the
      // request is not lost.
      {"a close before the loop runs", true, {K::redraw}, {K::close_requested, K::loop_ending}, 0},
      // The platform's own loop ended (WM_QUIT): its code stands.
      {"the platform's loop ends", false, {}, {K::new_cycle, K::loop_ending}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    shell::LoopControl control;
    if (c.close_before_run) control.deliver(K::close_requested);
    EXPECT_TRUE(seen.empty()) << "no handler runs before the loop";
    std::size_t next = 0;
    const int code = control.run(record_then_handle, [&] {
      if (next == c.dispatched.size()) {
        control.request_exit(3);
        return false;
      }
      control.deliver(c.dispatched[next++]);
      return true;
    });
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(code, c.code);
  }
}

TEST(LoopControl, AnEventRaisedInsideTheHandlerIsNotHandledWithinIt) {
  static shell::LoopControl* control;
  static int depth, deepest;
  depth = deepest = 0;
  shell::LoopControl the_control([](const shell::Event&, ControlMode&) {
    deepest = std::max(deepest, ++depth);
    control->deliver(EventKind::redraw);  // a platform call inside the handler that raises one
    --depth;
  });
  control = &the_control;
  the_control.deliver(EventKind::new_cycle);
  EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace tavrik
