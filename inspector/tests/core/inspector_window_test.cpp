// The inspector window: its creation and release order on stand-in platforms of the tests' own,
// and the one event it acts on.
#include "inspector_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bundle.hpp"
#include "devtools_protocol.hpp"

namespace tavrik {
namespace {

// The platform's constructors are plain function pointers, so the stand-ins share this log.
struct Log {
  // Each create, run and release is appended in the order it happens, and tests compare the whole
  // sequence.
  std::vector<std::string> steps;
  // Each fail_ flag makes its factory return an Error after logging its step, so a failed creation
  // still shows in steps.
  bool fail_loop = false;
  bool fail_window = false;
  bool fail_webview = false;
  // Copies of the last arguments passed to the factories, so tests can check them after the
  // objects are released.
  shell::WindowAttributes attributes;
  shell::WebViewOptions options;
};
// Reset by SetUp for each test and before each failure case; otherwise steps from earlier runs
// would pile up.
Log log;

// The fakes log only in their destructors, so the log shows the order in which the unique_ptrs are
// destroyed.
struct FakeLoop final : shell::EventLoop {
  ~FakeLoop() override { log.steps.push_back("release loop"); }
  int run(shell::EventHandler) override { return 0; }
};
struct FakeWindow final : shell::Window {
  ~FakeWindow() override { log.steps.push_back("release window"); }
};
struct FakeWebView final : shell::WebView {
  ~FakeWebView() override { log.steps.push_back("release webview"); }
};

Result<std::unique_ptr<shell::EventLoop>> make_loop() {
  log.steps.push_back("create loop");
  if (log.fail_loop) return Error("no display");
  // The explicit conversion to a base-class unique_ptr gives the type that Result expects.
  return std::unique_ptr<shell::EventLoop>(std::make_unique<FakeLoop>());
}
Result<std::unique_ptr<shell::Window>> make_window(shell::EventLoop&,
                                                   const shell::WindowAttributes& attributes) {
  log.steps.push_back("create window");
  log.attributes = attributes;
  if (log.fail_window) return Error("window refused");
  return std::unique_ptr<shell::Window>(std::make_unique<FakeWindow>());
}
Result<std::unique_ptr<shell::WebView>> make_webview(shell::Window&,
                                                     const shell::WebViewOptions& options) {
  log.steps.push_back("build webview");
  log.options = options;
  if (log.fail_webview) return Error("runtime missing");
  return std::unique_ptr<shell::WebView>(std::make_unique<FakeWebView>());
}
constexpr shell::Platform stand_in{make_loop, make_window, make_webview};

// The runner takes ownership of the loop, so the loop is released when the runner returns. That
// puts "release loop" right after "run", before the webview and the window. The text logged for a
// null loop would show a loop that was never handed over.
void runner(std::unique_ptr<shell::EventLoop> loop) {
  log.steps.push_back(loop ? "run" : "run without a loop");
}

const std::string address =
    "http://devtools.localhost/js_app.html?ws=127.0.0.1:9229/abc&experiments=true&v8only=true";

class WindowOrder : public ::testing::Test {
 protected:
  void SetUp() override { log = Log{}; }
};

// Nothing is released before the runner is called. The window and webview are then released in the
// reverse of their creation order.
TEST_F(WindowOrder, CreatesInOrderAndHandsTheLoopOverWithEverythingAlive) {
  (void)open_inspector_window_on(stand_in, address, runner);
  // Nothing is released before the loop runs; in the tool the runner never comes back.
  const std::vector<std::string> expected = {"create loop",   "create window", "build webview",
                                             "run",           "release loop",  "release webview",
                                             "release window"};
  EXPECT_EQ(log.steps, expected);
  // The escape is three bytes, so size() counts bytes: 7 + 3 + 17 = 27.
  EXPECT_EQ(log.attributes.title, "tavrik \xE2\x80\x94 script inspector");
  EXPECT_EQ(log.attributes.title.size(), 27u);
  EXPECT_EQ(log.options.protocol_name, "devtools");
  EXPECT_EQ(log.options.protocol_handler, &handle_devtools_request);
  EXPECT_EQ(log.options.initial_url, address);
  // Same data pointer and size: options refers to the frontend image itself rather than a separate
  // buffer.
  EXPECT_EQ(log.options.constant_image.data(), frontend_image().data());
  EXPECT_EQ(log.options.constant_image.size(), frontend_image().size());
}

TEST_F(WindowOrder, FailuresCarryTheirMessageAndReleaseWhatWasMade) {
  struct Case {
    // A pointer to member picks which flag to set, so one loop covers all three failures.
    bool Log::*fail;
    std::vector<std::string> steps;
    std::string message;
    std::string cause;
  };
  // Whatever was created before the failure is released in reverse order: after a webview failure
  // the window goes first, then the loop. The failure's own text becomes the single cause.
  const std::vector<Case> cases = {
      {&Log::fail_loop, {"create loop"}, "failed to create inspector window", "no display"},
      {&Log::fail_window,
       {"create loop", "create window", "release loop"},
       "failed to create inspector window",
       "window refused"},
      {&Log::fail_webview,
       {"create loop", "create window", "build webview", "release window", "release loop"},
#ifdef _WIN32
       "failed to create webview (is the WebView2 runtime installed?)",
#else
       "failed to create webview",
#endif
       "runtime missing"},
  };
  for (const Case& c : cases) {
    log = Log{};
    log.*c.fail = true;
    const Error error = open_inspector_window_on(stand_in, address, runner);
    EXPECT_EQ(log.steps, c.steps) << c.message;
    EXPECT_EQ(error.message(), c.message);
    ASSERT_EQ(error.causes().size(), 1u);
    EXPECT_EQ(error.causes()[0], c.cause);
  }
}

using shell::ControlMode;
using shell::EventKind;
using Flow = ControlMode::Flow;

// Every event kind that is checked, so the handler is tried against all of them.
const std::vector<EventKind> all_kinds = {
    EventKind::new_cycle, EventKind::close_requested, EventKind::window_other, EventKind::device,
    EventKind::redraw,    EventKind::cycle_end,       EventKind::loop_ending,
};

TEST(InspectorEvent, WritesWaitFirstThenExitZeroOnlyForACloseRequest) {
  // Start from every mode a shell could hand over, including a stale exit with another code.
  const std::vector<ControlMode> before = {
      {Flow::wait, 0}, {Flow::exit, 0}, {Flow::exit, 7}, {Flow::wait, 3}};
  // Starting modes include a stale exit with code 7, so the test shows that only a close request
  // ends in exit with code 0. Any other event leaves the flow at wait, whatever it was before.
  for (const EventKind kind : all_kinds) {
    for (const ControlMode& start : before) {
      ControlMode mode = start;
      handle_inspector_event(shell::Event{kind}, mode);
      if (kind == EventKind::close_requested) {
        EXPECT_EQ(mode.flow, Flow::exit);
        EXPECT_EQ(mode.exit_code, 0);
      } else {
        EXPECT_EQ(mode.flow, Flow::wait) << "kind " << static_cast<int>(kind);
      }
    }
  }
}

}  // namespace
}  // namespace tavrik
