#include "webview2_view.hpp"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "browser_links.hpp"
#include "inspector_session.hpp"
#include "platform/system_error.hpp"
#include "program_window.hpp"
#include "resource_requests.hpp"
#include "win32_text.hpp"
#include "worker_transport.hpp"

namespace tavrik::shell::win32 {

using namespace tavrik::webview2;
using tavrik::win32::ComObject;
using tavrik::win32::ComPtr;
using tavrik::win32::hresult_text;

// A handler of the events of the web view in one tab. The runtime may hold it, and call it, after
// the view or the tab is gone: the view forgets itself from it first.
template <typename Interface, const GUID& iid>
class ViewEvents : public ComObject<Interface> {
 public:
  explicit ViewEvents(WebView2View* view, TabId tab = main_tab)
      : ComObject<Interface>(iid), view_(view), tab_(tab) {}
  void forget_view() { view_ = nullptr; }

 protected:
  WebView2View* view_;
  TabId tab_;
};

// F5 and Ctrl+R, which the runtime would otherwise take as its own reload, Ctrl+W, and the keys
// that move between tabs.
class KeyPressed final : public ViewEvents<ICoreWebView2AcceleratorKeyPressedEventHandler,
                                           IID_ICoreWebView2AcceleratorKeyPressedEventHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Controller*,
                                   ICoreWebView2AcceleratorKeyPressedEventArgs* args) override;
};

// A worker's controller, made asynchronously: the tab may be closed before it comes.
class WorkerCreated final
    : public ViewEvents<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                        IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(HRESULT result, ICoreWebView2Controller* controller) override {
    if (view_ != nullptr) {
      view_->worker_created(tab_, result, controller);
    } else if (SUCCEEDED(result) && controller != nullptr) {
      controller->Close();
    }
    return S_OK;
  }
};

// The worker transport script is in place: only then is the worker's frontend opened, so that
// its first document has it.
class ScriptAdded final
    : public ViewEvents<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                        IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(HRESULT result, LPCWSTR) override {
    if (view_ != nullptr) view_->worker_script_added(tab_, result);
    return S_OK;
  }
};

// What a worker's frontend sends: strings from the embedded frontend's own origin only, so that
// no other page the view might show can talk to the worker.
class MessageReceived final : public ViewEvents<ICoreWebView2WebMessageReceivedEventHandler,
                                                IID_ICoreWebView2WebMessageReceivedEventHandler> {
 public:
  using ViewEvents::ViewEvents;
  HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2*,
                                   ICoreWebView2WebMessageReceivedEventArgs* args) override {
    if (args == nullptr) return E_INVALIDARG;
    if (view_ == nullptr) return S_OK;
    wchar_t* source = nullptr;
    std::string from;
    if (SUCCEEDED(args->get_Source(&source)) && source != nullptr) {
      from = tavrik::win32::to_utf8_lossy(source);
    }
    CoTaskMemFree(source);
    if (!from.starts_with(view_->worker_origin())) return S_OK;
    wchar_t* message = nullptr;
    if (SUCCEEDED(args->TryGetWebMessageAsString(&message)) && message != nullptr) {
      view_->worker_message(tab_, tavrik::win32::to_utf8_lossy(message));
    }
    CoTaskMemFree(message);
    return S_OK;
  }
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
// Posted to the window: a worker's tab to close (wparam), the next or previous tab to show
// (wparam 1 or 0). Acted on from the window's messages, never inside the view's own event.
constexpr UINT close_tab_message = WM_APP + 16;
constexpr UINT switch_tab_message = WM_APP + 17;
// Posted to the window by a program's run, from any thread: its events wait.
constexpr UINT program_message = WM_APP + 18;
// The status page's tab, while it shows beside others.
constexpr char status_tab_title[] = "Status";
// What a worker's page that has not spoken yet may be given, in all.
constexpr std::size_t held_bound = std::size_t{64} << 20;

}  // namespace

// A worker's tab: its web view, once made, and what it registered there.
struct WorkerView {
  ComPtr<WorkerCreated> creating;
  ComPtr<ICoreWebView2Controller> controller;
  ComPtr<ICoreWebView2> webview;
  EventRegistrationToken resource_token{};
  bool serving = false;
  ComPtr<KeyPressed> keys;
  EventRegistrationToken key_token{};
  ComPtr<NewWindowRequested> new_windows;
  EventRegistrationToken new_window_token{};
  ComPtr<MessageReceived> messages;
  EventRegistrationToken message_token{};
  ComPtr<ScriptAdded> script_added;
  bool page_opened = false;
  // The frontend takes messages once it has sent its first: it sets up its side before. What
  // comes for it until then waits here, up to a bound: a worker sends nothing unasked, so more
  // is an inspector's flood, and past the bound it is dropped.
  bool ready = false;
  std::vector<std::string> held;
  std::size_t held_bytes = 0;
};

HRESULT KeyPressed::Invoke(ICoreWebView2Controller*,
                           ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
  if (args == nullptr) return E_INVALIDARG;
  if (view_ == nullptr) return S_OK;
  KeyEventKind kind = key_event_kind_key_up;
  UINT key = 0;
  if (FAILED(args->get_KeyEventKind(&kind)) || kind != key_event_kind_key_down) return S_OK;
  if (FAILED(args->get_VirtualKey(&key))) return S_OK;
  if (view_->key_pressed(tab_, key)) args->put_Handled(TRUE);
  return S_OK;
}

bool WebView2View::key_pressed(TabId from, UINT key) {
  // The runtime raises this on the window's thread with the key state of that message.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (GetKeyState(VK_MENU) < 0) return false;
  // Between tabs only while there are tabs to show; with one target the page has these keys.
  const bool tab_key = key == VK_TAB || (!shift && (key == VK_NEXT || key == VK_PRIOR));
  if (control && tab_key) {
    if (!strip_.shown() || window_ == nullptr || window_->handle() == nullptr) return false;
    const bool forward = key == VK_TAB ? !shift : key == VK_NEXT;
    PostMessageW(window_->handle(), switch_tab_message, forward ? 1 : 0, 0);
    return true;
  }
  if (shift) return false;
  // Ctrl+W closes the tab whose view has the keys, the one shown; the main tab's is the window.
  if (key == 'W' && control) {
    if (from == main_tab) {
      close_window();
    } else if (window_ != nullptr && window_->handle() != nullptr) {
      PostMessageW(window_->handle(), close_tab_message, static_cast<WPARAM>(from), 0);
    }
    return true;
  }
  if (!((key == VK_F5 && !control) || (key == 'R' && control))) return false;
  // A program's processes are not looked for again, and a page reloaded on its own would lose
  // its process: the keys do nothing there.
  if (program_ != nullptr) return true;
  if (from == main_tab) {
    if (!reloads_find_again()) return false;
    reload_requested();
    return true;
  }
  // A worker's page is never reloaded on its own: F5 there does what it does in the main tab.
  if (reloads_find_again()) {
    reload_requested();
  } else if (webview_) {
    webview_->Reload();
  }
  return true;
}

HRESULT NavigationStarting::Invoke(ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
  if (args == nullptr) return E_INVALIDARG;
  if (view_ == nullptr || !view_->is_reload(*args)) return S_OK;
  args->put_Cancel(TRUE);
  view_->reload_requested();
  return S_OK;
}

WebView2View::WebView2View(Win32Window& window, RediscoveryRules rules, SessionOpener opener)
    : window_(&window),
      rules_(std::move(rules)),
      opener_(std::move(opener)),
      strip_(window.handle(), close_tab_message) {
  if (!opener_) {
    opener_ = [](const std::string& address, SessionListener& listener) {
      return open_inspector_session(address, listener);
    };
  }
}

WebView2View::~WebView2View() {
  // The tool's sessions first: nothing is reported to the tabs while they go.
  if (program_ != nullptr) program_->run().set_waker({});
  program_targets_.reset();
  targets_.reset();
  for (auto& [tab, worker] : workers_) release_worker(*worker);
  workers_.clear();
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

void WebView2View::fit(const RECT& client_area) { layout(client_area); }

void WebView2View::layout(const RECT& client) {
  content_ = strip_.place(client);
  if (controller_) controller_->put_Bounds(content_);
  for (auto& [tab, worker] : workers_) {
    if (worker->controller) worker->controller->put_Bounds(content_);
  }
}

void WebView2View::take_focus() {
  if (shown_ == main_tab) {
    if (controller_) controller_->MoveFocus(move_focus_reason_programmatic);
    return;
  }
  const auto found = workers_.find(shown_);
  if (found != workers_.end() && found->second->controller) {
    found->second->controller->MoveFocus(move_focus_reason_programmatic);
  }
}

bool WebView2View::content_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY && lparam != 0) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header->hwndFrom != strip_.control() || header->code != TCN_SELCHANGE) return false;
    if (const auto picked = strip_.selected()) show(*picked);
    return true;
  }
  if (message == close_tab_message) {
    close_worker(static_cast<TabId>(wparam));
    return true;
  }
  if (message == switch_tab_message) {
    switch_tab(wparam != 0);
    return true;
  }
  if (message == WM_TIMER && wparam == follow_timer_id) {
    carry_out(rules_.follow_tick());
    return true;
  }
  if (message == look_done_message) {
    look_finished();
    return true;
  }
  if (message == program_message) {
    if (program_ != nullptr && program_targets_ && program_->take_events(*program_targets_)) {
      close_window();
    }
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
  if (FAILED(result)) {
    own_navigation_.clear();
    return result;
  }
  // The tool's own session follows the address the main tab shows.
  if (targets_) targets_->main_frontend_opened(address);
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

  // Worker tabs serve the same embedded frontend, under the origin the protocol is served at.
  protocol_name_ = options.protocol_name;
  protocol_handler_ = options.protocol_handler;
  worker_origin_ = "http://" + protocol_name_ + ".localhost/";
  content_ = client;
  if (options.program != nullptr) return attach_program(*options.program);
  TabsView& tabs = *this;
  targets_ = std::make_unique<WindowTargets>(opener_, tabs);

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

Status WebView2View::attach_program(ProgramWindow& program) {
  program_ = &program;
  ProgramView& view = *this;
  program_targets_ = std::make_unique<ProgramTargets>(
      opener_, view, program.command_line(),
      [&program](std::int64_t pid) { return program.run().alive(pid); });
  program_targets_->start();
  // The run wakes the window from its own threads; the events are taken here, on the window's.
  const HWND window = window_->handle();
  program.run().set_waker([window] { PostMessageW(window, program_message, 0, 0); });
  return success();
}

void WebView2View::show_status(const std::optional<std::string>& text) {
  if (text) {
    strip_.set_main(std::string(status_tab_title));
    status_shown_ = true;
    if (webview_) {
      webview_->NavigateToString(tavrik::win32::to_wide_lossy(program_status_page(*text)).c_str());
    }
  } else {
    strip_.set_main(std::nullopt);
    status_shown_ = false;
  }
  if (window_ != nullptr && window_->handle() != nullptr) {
    RECT client{};
    GetClientRect(window_->handle(), &client);
    layout(client);
  }
  // The status page when it is the only page, else the page shown stays (or the first tab).
  if (workers_.contains(shown_)) {
    show(shown_);
  } else if (status_shown_ || strip_.order().empty()) {
    show(main_tab);
  } else {
    show(strip_.order().front());
  }
}

void WebView2View::restart_tab(TabId tab, const std::string& title) {
  const auto found = workers_.find(tab);
  if (found == workers_.end()) return;
  strip_.retitle(tab, title);
  // A new process: what was held for the old one is dropped, and its page starts anew.
  WorkerView& worker = *found->second;
  worker.ready = false;
  worker.held.clear();
  worker.held_bytes = 0;
  if (worker.page_opened) open_worker_page(worker);
}

void WebView2View::open_tab(TabId tab, const std::string& title) {
  const HWND window = window_ != nullptr ? window_->handle() : nullptr;
  if (window == nullptr || !environment_ || !strip_.add(tab, title)) return;
  auto& worker = *workers_.emplace(tab, std::make_unique<WorkerView>()).first->second;
  RECT client{};
  GetClientRect(window, &client);
  layout(client);  // the strip shows from the first worker on, and the views move below it
  // Behind the tab shown, from the main view's environment: one browser for every tab.
  worker.creating = ComPtr<WorkerCreated>(new WorkerCreated(this, tab));
  if (FAILED(environment_->CreateCoreWebView2Controller(window, worker.creating.get()))) {
    worker.creating->forget_view();
    worker.creating = ComPtr<WorkerCreated>();
  }
}

void WebView2View::retitle_tab(TabId tab, const std::string& title) { strip_.retitle(tab, title); }

void WebView2View::deliver(TabId tab, const std::string& message) {
  const auto found = workers_.find(tab);
  if (found == workers_.end()) return;
  WorkerView& worker = *found->second;
  if (!worker.ready || !worker.webview) {
    if (message.size() <= held_bound - worker.held_bytes) {
      worker.held_bytes += message.size();
      worker.held.push_back(message);
    }
    return;
  }
  worker.webview->ExecuteScript(tavrik::win32::to_wide_lossy(dispatch_script(message)).c_str(),
                                nullptr);
}

void WebView2View::worker_created(TabId tab, HRESULT result, ICoreWebView2Controller* made) {
  const auto found = workers_.find(tab);
  if (found == workers_.end()) {
    if (SUCCEEDED(result) && made != nullptr) made->Close();
    return;
  }
  WorkerView& worker = *found->second;
  // A tab whose view could not be made stays, empty; closing it lets its worker go.
  if (FAILED(result) || made == nullptr) return;
  worker.controller = ComPtr<ICoreWebView2Controller>::add_reference(made);
  worker.controller->put_Bounds(content_);
  worker.controller->put_IsVisible(shown_ == tab ? TRUE : FALSE);
  if (shown_ == tab) worker.controller->MoveFocus(move_focus_reason_programmatic);
  if (FAILED(worker.controller->get_CoreWebView2(worker.webview.put())) || !worker.webview) return;
  if (!serve_protocol(*worker.webview.get(), environment_, protocol_name_, protocol_handler_,
                      worker.resource_token)) {
    return;
  }
  worker.serving = true;
  worker.keys = ComPtr<KeyPressed>(new KeyPressed(this, tab));
  if (FAILED(worker.controller->add_AcceleratorKeyPressed(worker.keys.get(), &worker.key_token))) {
    worker.keys = ComPtr<KeyPressed>();
  }
  worker.new_windows = ComPtr<NewWindowRequested>(new NewWindowRequested(this, tab));
  if (FAILED(worker.webview->add_NewWindowRequested(worker.new_windows.get(),
                                                    &worker.new_window_token))) {
    worker.new_windows = ComPtr<NewWindowRequested>();
  }
  worker.messages = ComPtr<MessageReceived>(new MessageReceived(this, tab));
  if (FAILED(
          worker.webview->add_WebMessageReceived(worker.messages.get(), &worker.message_token))) {
    worker.messages = ComPtr<MessageReceived>();
    return;  // a frontend that could not be heard is not opened
  }
  const std::wstring script = tavrik::win32::to_wide_lossy(
      worker_transport_script("window.chrome.webview.postMessage(message)"));
  worker.script_added = ComPtr<ScriptAdded>(new ScriptAdded(this, tab));
  if (FAILED(worker.webview->AddScriptToExecuteOnDocumentCreated(script.c_str(),
                                                                 worker.script_added.get()))) {
    worker.script_added->forget_view();
    worker.script_added = ComPtr<ScriptAdded>();
  }
}

void WebView2View::worker_script_added(TabId tab, HRESULT result) {
  const auto found = workers_.find(tab);
  if (found == workers_.end() || FAILED(result) || !found->second->webview) return;
  open_worker_page(*found->second);
}

void WebView2View::open_worker_page(WorkerView& worker) {
  // The embedded frontend with no socket named: it talks to the window.
  const std::string page =
      worker_origin_.substr(0, worker_origin_.size() - 1) + std::string(worker_frontend_page);
  worker.page_opened = true;
  worker.webview->Navigate(tavrik::win32::to_wide_lossy(page).c_str());
}

void WebView2View::worker_message(TabId tab, const std::string& text) {
  const auto found = workers_.find(tab);
  if (found == workers_.end() || (!targets_ && !program_targets_)) return;
  WorkerView& worker = *found->second;
  if (!worker.ready) {
    worker.ready = true;
    worker.held_bytes = 0;
    for (const std::string& message : std::exchange(worker.held, {})) deliver(tab, message);
  }
  if (program_targets_) {
    program_targets_->frontend_message(tab, text);
  } else {
    targets_->frontend_message(tab, text);
  }
}

void WebView2View::show(TabId tab) {
  if (tab != main_tab && !workers_.contains(tab)) tab = main_tab;
  shown_ = tab;
  strip_.select(tab);
  if (controller_) controller_->put_IsVisible(tab == main_tab ? TRUE : FALSE);
  for (auto& [id, worker] : workers_) {
    if (worker->controller) worker->controller->put_IsVisible(id == tab ? TRUE : FALSE);
  }
  // The keys (F8, F10, Ctrl+P) go to the tab shown.
  take_focus();
}

void WebView2View::switch_tab(bool forward) {
  const auto& order = strip_.order();
  if (order.size() < 2) return;
  const auto at = std::find(order.begin(), order.end(), shown_);
  const std::size_t index = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
  const std::size_t next =
      forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size();
  show(order[next]);
}

void WebView2View::close_worker(TabId tab) {
  const auto found = workers_.find(tab);
  if (found == workers_.end()) return;
  const auto& order = strip_.order();
  const auto at = std::find(order.begin(), order.end(), tab);
  // The tab to its left takes its place, or the one to its right when it was the first.
  TabId neighbour = main_tab;
  if (at != order.end() && at != order.begin()) {
    neighbour = *(at - 1);
  } else if (at != order.end() && at + 1 != order.end()) {
    neighbour = *(at + 1);
  }
  std::unique_ptr<WorkerView> worker = std::move(found->second);
  workers_.erase(found);
  release_worker(*worker);
  strip_.remove(tab);
  if (window_ != nullptr && window_->handle() != nullptr) {
    RECT client{};
    GetClientRect(window_->handle(), &client);
    layout(client);
  }
  if (shown_ == tab) show(neighbour);
  if (program_targets_) program_targets_->tab_closed(tab);
  if (targets_) targets_->tab_closed(tab);
}

void WebView2View::release_worker(WorkerView& worker) {
  if (worker.creating) worker.creating->forget_view();
  if (worker.script_added) worker.script_added->forget_view();
  if (worker.keys) {
    worker.keys->forget_view();
    worker.controller->remove_AcceleratorKeyPressed(worker.key_token);
  }
  if (worker.new_windows) {
    worker.new_windows->forget_view();
    worker.webview->remove_NewWindowRequested(worker.new_window_token);
  }
  if (worker.messages) {
    worker.messages->forget_view();
    worker.webview->remove_WebMessageReceived(worker.message_token);
  }
  if (worker.webview && worker.serving) {
    worker.webview->remove_WebResourceRequested(worker.resource_token);
  }
  if (worker.controller) worker.controller->Close();
}

}  // namespace tavrik::shell::win32
