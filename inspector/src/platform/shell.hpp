// The window shell and web view, as the shared window code needs them. One implementation per
// platform (GTK 4 + WebKitGTK, Win32 + WebView2), chosen by the build.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "devtools_protocol.hpp"
#include "error_chain.hpp"
#include "rediscovery.hpp"

namespace tavrik {
class ProgramWindow;
}

namespace tavrik::shell {

// What the handler writes on every call: sleep until the next event, or leave with a code.
struct ControlMode {
  enum class Flow { wait, exit };
  Flow flow = Flow::wait;
  int exit_code = 0;
};

enum class EventKind {
  new_cycle,
  close_requested,  // the user asked to close the window (close button, Alt+F4, WM_CLOSE, ...)
  window_other,     // any other window event: resize, move, focus, input, destroyed
  device,
  redraw,
  cycle_end,
  loop_ending,
};

struct Event {
  EventKind kind = EventKind::new_cycle;
};

// Captures nothing by design, so a plain function pointer.
using EventHandler = void (*)(const Event& event, ControlMode& mode);

using ProtocolHandler = DevtoolsResponse (*)(const DevtoolsRequest& request);

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Runs the loop on the main thread with the handler until exit mode is set, then delivers
  // loop_ending and returns the exit code.
  virtual int run(EventHandler handler) = 0;
};

class Window {
 public:
  virtual ~Window() = default;  // asks the shell to destroy the window
};

class WebView {
 public:
  virtual ~WebView() = default;
};

struct WindowAttributes {
  std::string title;  // the only attribute the tool sets
};

using tavrik::FrontendLookup;
using tavrik::Rediscovery;

// Hands a web address to the user's web browser.
using BrowserLauncher = void (*)(const std::string& link);

struct WebViewOptions {
  std::string protocol_name;
  ProtocolHandler protocol_handler = nullptr;
  std::string initial_url;
  Rediscovery rediscovery;
  // Read-only data of the executable that the handler's bodies may lie in. Once the web view has
  // read such a body, the window may give back the memory pages it took: the system reads them
  // from the executable again if they are asked for again.
  std::span<const std::uint8_t> constant_image;
  // Where links the page opens in a new window go; null: the platform's own way to the user's
  // web browser. Tests give one of their own.
  BrowserLauncher open_in_browser = nullptr;
  // A program run under the tool: the window shows its processes as they report, and its status
  // page until one does; initial_url and rediscovery are unused then. Null: one inspector.
  ProgramWindow* program = nullptr;
};

// The platform's three constructors, gathered so that the shared window code can be tested with
// stand-ins of the tests' own.
struct Platform {
  Result<std::unique_ptr<EventLoop>> (*create_event_loop)();
  Result<std::unique_ptr<Window>> (*create_window)(EventLoop& loop,
                                                   const WindowAttributes& attributes);
  Result<std::unique_ptr<WebView>> (*build_webview)(Window& window, const WebViewOptions& options);
};

const Platform& platform();

}  // namespace tavrik::shell
