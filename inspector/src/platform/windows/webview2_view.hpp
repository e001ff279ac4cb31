// The web views on WebView2: the main target's, kept sized to the window's client area and
// focused with it, carrying out what the rediscovery rules decide on a reload (F5, Ctrl+R, the
// page's own) and, when following, once a second; and one per worker thread of the inspected
// process, each in a tab of its own, talking to the window instead of a WebSocket. For a program
// run under the tool, the main view shows the run's status page instead, and each process of the
// program gets a tab like a worker's.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "background_lookup.hpp"
#include "com_object.hpp"
#include "program_targets.hpp"
#include "rediscovery.hpp"
#include "tab_strip.hpp"
#include "webview2.hpp"
#include "webview2_creation.hpp"
#include "win32_window.hpp"
#include "window_targets.hpp"

namespace tavrik::shell::win32 {

class KeyPressed;
class NavigationStarting;
class NewWindowRequested;
struct WorkerView;

// Opens a link in the user's web browser, through the handler Windows has for web addresses.
void launch_in_browser(const std::string& link);

class WebView2View final : public WebView, public WindowContent, private ProgramView {
 public:
  // `opener` opens the tool's own sessions on the inspector; null: over WinHTTP.
  WebView2View(Win32Window& window, RediscoveryRules rules, SessionOpener opener = {});
  WebView2View(const WebView2View&) = delete;
  WebView2View& operator=(const WebView2View&) = delete;
  ~WebView2View() override;

  // The engine DLL, kept until every object of the runtime has gone.
  EngineModule& engine() { return engine_; }
  // Takes the created web view into the window: sized to it, serving the protocol, reloads
  // replaced by lookups, the first address opened and, when following, the timer started.
  Status attach(CreatedWebView created, const WebViewOptions& options);

  void fit(const RECT& client_area) override;
  void take_focus() override;
  void window_gone() override { window_ = nullptr; }
  bool content_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  // A reload from the keys or the page.
  void reload_requested() { carry_out(rules_.reload_requested()); }
  // A key the runtime offers the host before the page, in the tab `from`: true when taken.
  bool key_pressed(TabId from, UINT key);
  // A worker's controller was made, or could not be.
  void worker_created(TabId tab, HRESULT result, webview2::ICoreWebView2Controller* controller);
  // The transport script is in place in a worker's view: its frontend can be opened.
  void worker_script_added(TabId tab, HRESULT result);
  // A string a worker's page posted, from the embedded frontend's origin.
  void worker_message(TabId tab, const std::string& text);
  // Where a worker's page may post from, with the "/" after it.
  const std::string& worker_origin() const { return worker_origin_; }
  // Ctrl+W: the window closes as by its close button.
  void close_window();
  // A page's request for a new window: a web address goes to the user's browser.
  void open_in_browser(std::string_view uri);
  bool reloads_find_again() const { return rules_.reloads_find_again(); }
  // Whether a navigation the runtime is starting is a reload of the page, which the host replaces
  // by a lookup.
  bool is_reload(webview2::ICoreWebView2NavigationStartingEventArgs& args);

 private:
  Status register_key_and_window_handlers();
  // Opens a frontend address; our own navigation is then never taken for the page's reload.
  HRESULT open(const std::string& address);
  void carry_out(const RediscoveryStep& step);
  void look_finished();

  // The tabs, as the window's targets decide them.
  void open_tab(TabId tab, const std::string& title) override;
  void retitle_tab(TabId tab, const std::string& title) override;
  // The process behind the session ended: while following, look for it again at once.
  void session_lost() override { carry_out(rules_.target_lost()); }
  void deliver(TabId tab, const std::string& message) override;
  // A program's tabs: a process's frontend anew, and the status page.
  void restart_tab(TabId tab, const std::string& title) override;
  void show_status(const std::optional<std::string>& text) override;
  Status attach_program(ProgramWindow& program);
  void open_worker_page(WorkerView& worker);
  void show(TabId tab);
  void switch_tab(bool forward);
  void close_worker(TabId tab);
  void release_worker(WorkerView& worker);
  void layout(const RECT& client);

  EngineModule engine_;  // first, so that it goes after every object of the runtime
  Win32Window* window_;
  tavrik::win32::ComPtr<webview2::ICoreWebView2Environment> environment_;
  tavrik::win32::ComPtr<webview2::ICoreWebView2Controller> controller_;
  tavrik::win32::ComPtr<webview2::ICoreWebView2> webview_;
  webview2::EventRegistrationToken resource_token_{};
  bool serving_ = false;

  RediscoveryRules rules_;
  std::wstring own_navigation_;  // the host's last Navigate, until the runtime starts it
  std::unique_ptr<BackgroundLookup> look_;
  bool following_ = false;
  tavrik::win32::ComPtr<KeyPressed> key_handler_;
  webview2::EventRegistrationToken key_token_{};
  tavrik::win32::ComPtr<NavigationStarting> navigation_handler_;
  webview2::EventRegistrationToken navigation_token_{};
  tavrik::win32::ComPtr<NewWindowRequested> new_window_handler_;
  webview2::EventRegistrationToken new_window_token_{};
  BrowserLauncher launcher_ = launch_in_browser;

  std::string protocol_name_;
  ProtocolHandler protocol_handler_ = nullptr;
  std::string worker_origin_;
  SessionOpener opener_;
  TabStrip strip_;
  TabId shown_ = main_tab;
  RECT content_{};  // where the web views go: the client area below the strip
  std::map<TabId, std::unique_ptr<WorkerView>> workers_;
  ProgramWindow* program_ = nullptr;
  bool status_shown_ = false;
  // Last, so that they go first: their sessions then report nothing to what is already gone.
  std::unique_ptr<WindowTargets> targets_;
  std::unique_ptr<ProgramTargets> program_targets_;
};

}  // namespace tavrik::shell::win32
