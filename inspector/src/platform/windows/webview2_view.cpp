#include "webview2_view.hpp"

#include <shellapi.h>

#include <utility>

#include "browser_links.hpp"
#include "platform/system_error.hpp"
#include "resource_requests.hpp"
#include "win32_text.hpp"

namespace tavrik::shell::win32 {

using namespace tavrik::webview2;
using tavrik::win32::ComObject;
using tavrik::win32::ComPtr;
using tavrik::win32::hresult_text;

// A handler of the view's events. The runtime may hold it, and call it, after the view is gone:
// the view forgets itself from it first.
template <typename Interface, const GUID& iid>
class ViewEvents : public ComObject<Interface> {
 public:
  explicit ViewEvents(WebView2View* view) : ComObject<Interface>(iid), view_(view) {}
  void forget_view() { view_ = nullptr; }

 protected:
  WebView2View* view_;
};

// F5 and Ctrl+R, which the runtime would otherwise take as its own reload, and Ctrl+W.
class KeyPressed final : public ViewEvents<ICoreWebView2AcceleratorKeyPressedEventHandler,
                                           IID_ICoreWebView2AcceleratorKeyPressedEventHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Controller*,
                                   ICoreWebView2AcceleratorKeyPressedEventArgs* args) override;
};

// The page's own reload ("Reconnect DevTools" calls location.reload()), and F5 where the
// runtime reloads before the key reaches the host.
class NavigationStarting final
    : public ViewEvents<ICoreWebView2NavigationStartingEventHandler,
                        IID_ICoreWebView2NavigationStartingEventHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2*,
                                   ICoreWebView2NavigationStartingEventArgs* args) override;
};

// window.open and links with a target. Handled, with no window given: the runtime opens none,
// and the page gets null, as from a blocked pop-up.
class NewWindowRequested final
    : public ViewEvents<ICoreWebView2NewWindowRequestedEventHandler,
                        IID_ICoreWebView2NewWindowRequestedEventHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2*,
                                   ICoreWebView2NewWindowRequestedEventArgs* args) override {
    if (args == nullptr) return E_INVALIDARG;
    args->put_Handled(TRUE);
    wchar_t* uri = nullptr;
    if (view_ != nullptr && SUCCEEDED(args->get_Uri(&uri)) && uri != nullptr) {
      view_->open_in_browser(tavrik::win32::to_utf8_lossy(uri));
    }
    CoTaskMemFree(uri);
    return S_OK;
  }
};

namespace {

// Posted to the window by the worker when a lookup has its answer.
constexpr UINT look_done_message = WM_APP + 15;
constexpr UINT_PTR follow_timer_id = 15;

}  // namespace

HRESULT KeyPressed::Invoke(ICoreWebView2Controller*,
                           ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
  if (args == nullptr) return E_INVALIDARG;
  if (view_ == nullptr) return S_OK;
  KeyEventKind kind = key_event_kind_key_up;
  UINT key = 0;
  if (FAILED(args->get_KeyEventKind(&kind)) || kind != key_event_kind_key_down) return S_OK;
  if (FAILED(args->get_VirtualKey(&key))) return S_OK;
  // The runtime raises this on the window's thread with the key state of that message.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool others = GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0;
  if (others) return S_OK;
  if (key == 'W' && control) {
    args->put_Handled(TRUE);
    view_->close_window();
    return S_OK;
  }
  if (!view_->reloads_find_again()) return S_OK;
  if (!((key == VK_F5 && !control) || (key == 'R' && control))) return S_OK;
  args->put_Handled(TRUE);
  view_->reload_requested();
  return S_OK;
}

HRESULT NavigationStarting::Invoke(ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
  if (args == nullptr) return E_INVALIDARG;
  if (view_ == nullptr || !view_->is_reload(*args)) return S_OK;
  args->put_Cancel(TRUE);
  view_->reload_requested();
  return S_OK;
}

WebView2View::WebView2View(Win32Window& window, RediscoveryRules rules)
    : window_(&window), rules_(std::move(rules)) {}

WebView2View::~WebView2View() {
  // A lookup still talking to the inspector keeps running; its answer goes nowhere now.
  look_.reset();
  if (window_ != nullptr) {
    if (following_ && window_->handle() != nullptr) KillTimer(window_->handle(), follow_timer_id);
    window_->set_content(nullptr);
  }
  if (key_handler_) {
    key_handler_->forget_view();
    controller_->remove_AcceleratorKeyPressed(key_token_);
  }
  if (navigation_handler_) {
    navigation_handler_->forget_view();
    webview_->remove_NavigationStarting(navigation_token_);
  }
  if (new_window_handler_) {
    new_window_handler_->forget_view();
    webview_->remove_NewWindowRequested(new_window_token_);
  }
  if (webview_ && serving_) webview_->remove_WebResourceRequested(resource_token_);
  if (controller_) controller_->Close();
}

void WebView2View::fit(const RECT& client_area) {
  if (controller_) controller_->put_Bounds(client_area);
}

void WebView2View::take_focus() {
  if (controller_) controller_->MoveFocus(move_focus_reason_programmatic);
}

bool WebView2View::content_message(UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_TIMER && wparam == follow_timer_id) {
    carry_out(rules_.follow_tick());
    return true;
  }
  if (message == look_done_message) {
    look_finished();
    return true;
  }
  return false;
}

HRESULT WebView2View::open(const std::string& address) {
  rules_.set_shown(address);
  const auto wide = tavrik::win32::to_wide(address);
  if (!wide || !webview_) return E_INVALIDARG;
  own_navigation_ = *wide;
  const HRESULT result = webview_->Navigate(wide->c_str());
  if (FAILED(result)) own_navigation_.clear();
  return result;
}

void WebView2View::carry_out(const RediscoveryStep& step) {
  if (step.open) open(*step.open);
  if (!step.start_look) return;
  const HWND window = window_ != nullptr ? window_->handle() : nullptr;
  if (window != nullptr) {
    look_ = BackgroundLookup::start(rules_.lookup_for(*step.start_look), window, look_done_message);
  }
  if (!look_) {
    // No window or no thread to look with: the look ends at once, as one that found nothing.
    carry_out(rules_.look_finished(Error("no thread to look for the frontend with")));
  }
}

void WebView2View::look_finished() {
  if (!look_) return;
  std::optional<Result<std::string>> found = look_->take_answer();
  if (!found) return;
  look_.reset();
  carry_out(rules_.look_finished(*found));
}

bool WebView2View::is_reload(ICoreWebView2NavigationStartingEventArgs& args) {
  wchar_t* uri = nullptr;
  std::wstring address;
  if (SUCCEEDED(args.get_Uri(&uri)) && uri != nullptr) address = uri;
  CoTaskMemFree(uri);
  // Never our own: a runtime may report a navigation to the address shown as a reload.
  if (!own_navigation_.empty() && address == own_navigation_) {
    own_navigation_.clear();
    return false;
  }
  ComPtr<ICoreWebView2NavigationStartingEventArgs3> args3;
  if (SUCCEEDED(args.QueryInterface(IID_ICoreWebView2NavigationStartingEventArgs3,
                                    reinterpret_cast<void**>(args3.put()))) &&
      args3) {
    NavigationKind kind = navigation_kind_new_document;
    return SUCCEEDED(args3->get_NavigationKind(&kind)) && kind == navigation_kind_reload;
  }
  // Older runtimes do not say; a navigation to the address shown that the host did not start
  // is the page reloading itself.
  return address == tavrik::win32::to_wide_lossy(rules_.shown());
}

void launch_in_browser(const std::string& link) {
  const std::wstring wide = tavrik::win32::to_wide_lossy(link);
  ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void WebView2View::close_window() {
  if (window_ != nullptr && window_->handle() != nullptr) {
    PostMessageW(window_->handle(), WM_CLOSE, 0, 0);
  }
}

void WebView2View::open_in_browser(std::string_view uri) {
  if (const auto link = browser_link(uri)) launcher_(*link);
}

Status WebView2View::register_key_and_window_handlers() {
  key_handler_ = ComPtr<KeyPressed>(new KeyPressed(this));
  HRESULT result = controller_->add_AcceleratorKeyPressed(key_handler_.get(), &key_token_);
  if (FAILED(result)) {
    key_handler_ = ComPtr<KeyPressed>();
    return Error(hresult_text(result)).context("register the key handler");
  }
  // A reload, from the keys or the page, finds the frontend again instead of reloading as it is.
  if (rules_.reloads_find_again()) {
    navigation_handler_ = ComPtr<NavigationStarting>(new NavigationStarting(this));
    result = webview_->add_NavigationStarting(navigation_handler_.get(), &navigation_token_);
    if (FAILED(result)) {
      navigation_handler_ = ComPtr<NavigationStarting>();
      return Error(hresult_text(result)).context("register the navigation handler");
    }
  }
  new_window_handler_ = ComPtr<NewWindowRequested>(new NewWindowRequested(this));
  result = webview_->add_NewWindowRequested(new_window_handler_.get(), &new_window_token_);
  if (FAILED(result)) {
    new_window_handler_ = ComPtr<NewWindowRequested>();
    return Error(hresult_text(result)).context("register the new window handler");
  }
  return success();
}

Status WebView2View::attach(CreatedWebView created, const WebViewOptions& options) {
  environment_ = std::move(created.environment);
  controller_ = std::move(created.controller);
  if (window_ == nullptr || window_->handle() == nullptr) return Error("the window is gone");

  // The whole client area from the start, and after every WM_SIZE.
  RECT client{};
  GetClientRect(window_->handle(), &client);
  HRESULT result = controller_->put_Bounds(client);
  if (FAILED(result)) return Error(hresult_text(result)).context("size the web view to the window");
  window_->set_content(this);

  result = controller_->get_CoreWebView2(webview_.put());
  if (FAILED(result) || !webview_) {
    return Error(hresult_text(FAILED(result) ? result : E_POINTER))
        .context("get the web view of the WebView2 controller");
  }

  auto served = serve_protocol(*webview_.get(), environment_, options.protocol_name,
                               options.protocol_handler, resource_token_);
  if (!served) return std::move(served).error();
  serving_ = true;

  if (options.open_in_browser != nullptr) launcher_ = options.open_in_browser;
  auto registered = register_key_and_window_handlers();
  if (!registered) return std::move(registered).error();

  result = open(options.initial_url);
  if (FAILED(result)) {
    return Error(hresult_text(result)).context("navigate to " + options.initial_url);
  }

  if (rules_.follows()) {
    if (SetTimer(window_->handle(), follow_timer_id, follow_interval_ms, nullptr) == 0) {
      return Error(platform::system_error_text(static_cast<int>(GetLastError())))
          .context("start the timer that follows the inspector");
    }
    following_ = true;
  }
  return success();
}

}  // namespace tavrik::shell::win32
