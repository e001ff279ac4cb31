// The web view on Edge WebView2: created on the window, then given the frontend to show.
#include <objbase.h>
#include <shlobj.h>

#include <utility>

#include "webview2_creation.hpp"
#include "webview2_view.hpp"
#include "win32_text.hpp"
#include "win32_window.hpp"

namespace tavrik::shell::win32 {

HostPlaces HostPlaces::of_this_process() {
  HostPlaces places;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  places.exe_path = std::move(path);
  wchar_t* local = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
    places.local_app_data = local;
  }
  CoTaskMemFree(local);
  return places;
}

Result<std::unique_ptr<WebView>> build_webview(Window& window, const WebViewOptions& options) {
  return build_webview_at(window, options, HostPlaces::of_this_process());
}

Result<std::unique_ptr<WebView>> build_webview_at(Window& window, const WebViewOptions& options,
                                                  const HostPlaces& places, SessionOpener opener) {
  auto* host = dynamic_cast<Win32Window*>(&window);
  if (host == nullptr || host->handle() == nullptr) {
    return Error("the web view needs a window of the Win32 shell");
  }
  if (options.protocol_handler == nullptr) return Error("no handler for the custom protocol");
  if (!tavrik::win32::to_wide(options.initial_url) ||
      !tavrik::win32::to_wide(options.protocol_name)) {
    return Error("the web view's options are not valid UTF-8");
  }

  // WebView2 lives in a single-threaded apartment on the window's thread.
  const HRESULT result = OleInitialize(nullptr);
  if (FAILED(result)) return Error(tavrik::win32::hresult_text(result)).context("initialise COM");

  auto view = std::make_unique<WebView2View>(
      *host, RediscoveryRules(options.rediscovery, options.initial_url), std::move(opener));
  auto created = create_webview2(*host, places, view->engine());
  if (!created) return std::move(created).error();
  // A close request while WebView2 was being created is acted on as soon as the loop runs; what
  // exists so far goes with it.
  if (auto* made = std::get_if<CreatedWebView>(&created.value())) {
    auto attached = view->attach(std::move(*made), options);
    if (!attached) return std::move(attached).error();
  }
  return std::unique_ptr<WebView>(std::move(view));
}

}  // namespace tavrik::shell::win32
