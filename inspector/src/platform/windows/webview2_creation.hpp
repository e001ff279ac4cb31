// Creating WebView2 on a window: the environment started through a loader DLL the user put beside
// the .exe or through the engine of the runtime installed on this machine, then the controller,
// each awaited while the window's messages run, within a time limit.
#pragma once

#include <windows.h>

#include <variant>

#include "com_object.hpp"
#include "error_chain.hpp"
#include "webview2.hpp"
#include "win32_window.hpp"

namespace tavrik::shell::win32 {

using tavrik::win32::ComPtr;

// The runtime's engine DLL, freed with the last of its objects only when it says it can go: a
// thread or a callback of its own may still be running. Its owner keeps it after every object of
// the runtime.
class EngineModule {
 public:
  EngineModule() = default;
  EngineModule(const EngineModule&) = delete;
  EngineModule& operator=(const EngineModule&) = delete;
  ~EngineModule();
  void hold(HMODULE module) { module_ = module; }

 private:
  HMODULE module_ = nullptr;
};

struct CreatedWebView {
  ComPtr<webview2::ICoreWebView2Environment> environment;
  ComPtr<webview2::ICoreWebView2Controller> controller;
};

// The user closed the window while WebView2 was being created: nothing more is built, and the
// close is acted on as soon as the loop runs.
struct ClosedWhileCreating {};

using WebViewCreation = std::variant<CreatedWebView, ClosedWhileCreating>;

Result<WebViewCreation> create_webview2(const Win32Window& window, const HostPlaces& places,
                                        EngineModule& engine);

}  // namespace tavrik::shell::win32
