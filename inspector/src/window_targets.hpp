// The several targets of one window, as both window hosts run them: the tool's own session on the
// main target's inspector, opened beside the main frontend's and again for each new address the
// main frontend shows, and the worker tabs it leads to. The hosts give it a way to open sessions
// and a view of their tabs, and report what the user and the frontends do.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "target_tabs.hpp"

namespace tavrik {

// A WebSocket session the host opened for the tool. Destroying it closes it without a report.
class InspectorSession {
 public:
  virtual ~InspectorSession() = default;
  virtual void send(const std::string& text) = 0;
};

// What a session reports, on the window's own thread, never from within `send` or the opener.
// After `closed` (which also stands for a session that could not open) it reports nothing more.
// The listener may destroy the session from within any of these calls.
class SessionListener {
 public:
  virtual void opened() = 0;
  virtual void received(std::string_view text) = 0;
  virtual void closed() = 0;

 protected:
  ~SessionListener() = default;
};

// Starts opening a session on a ws:// or wss:// address; null when it cannot even start.
using SessionOpener = std::function<std::unique_ptr<InspectorSession>(const std::string& address,
                                                                      SessionListener& listener)>;

// The host's tabs. Worker tabs are opened, renamed and fed here; the main tab is the host's own.
class TabsView {
 public:
  virtual void open_tab(TabId tab, const std::string& title) = 0;
  virtual void retitle_tab(TabId tab, const std::string& title) = 0;
  virtual void deliver(TabId tab, const std::string& message) = 0;
  // The session, once open, closed from the inspector's side: the process ended or is restarting.
  virtual void session_lost() {}

 protected:
  ~TabsView() = default;
};

class WindowTargets final : private SessionListener {
 public:
  WindowTargets(SessionOpener opener, TabsView& view);
  ~WindowTargets();
  WindowTargets(const WindowTargets&) = delete;
  WindowTargets& operator=(const WindowTargets&) = delete;

  // The main tab opens a frontend address (the first, a reload, a restarted process). A new
  // socket address, or none open, opens a new session; the old one's workers end.
  void main_frontend_opened(std::string_view frontend_address);
  // A message of the frontend in a worker's tab.
  void frontend_message(TabId tab, std::string_view text);
  // The user closed a worker's tab.
  void tab_closed(TabId tab);

  std::size_t worker_tabs() const { return tabs_.worker_tabs(); }
  bool ended(TabId tab) const { return tabs_.ended(tab); }
  bool session_open() const { return session_ != nullptr; }

 private:
  void opened() override;
  void received(std::string_view text) override;
  void closed() override;
  void carry(std::vector<TabStep> steps);
  void end_session();

  SessionOpener opener_;
  TabsView& view_;
  TargetTabs tabs_;
  std::string address_;
  std::unique_ptr<InspectorSession> session_;
  bool opened_ = false;
};

}  // namespace tavrik
