// The tabs of one window: the main target's frontend, and one frontend for each worker the tool's
// own session on the inspector reports. Decided here, carried out by the window hosts: they open
// and name tabs, hand messages to a tab's frontend and send texts on the tool's session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "worker_relay.hpp"

namespace tavrik {

// A tab of the window. The main target's tab is always there and has id 0; a worker's tab gets
// the next id and keeps it until the user closes it.
using TabId = std::uint64_t;
inline constexpr TabId main_tab = 0;

// A new tab for a worker: its frontend is the embedded one, talking to the host instead of a
// WebSocket. Shown at once, behind the tab the user looks at.
struct OpenTab {
  TabId tab = main_tab;
  std::string title;
};

// The tab's label changes (its worker ended).
struct RetitleTab {
  TabId tab = main_tab;
  std::string title;
};

// One message for the frontend of a worker's tab, as the worker wrote it.
struct DeliverToTab {
  TabId tab = main_tab;
  std::string message;
};

// A text for the tool's own session on the inspector.
struct SendOnSession {
  std::string text;
};

// The tool's session is to close: the process has finished and waits for its sessions to go.
struct EndSession {};

using TabStep = std::variant<OpenTab, RetitleTab, DeliverToTab, SendOnSession, EndSession>;

// A tab's label: the worker's title with controls and runs of white space made single spaces,
// trimmed, and cut at a character boundary to a length a tab can show; "(ended)" after it once
// the worker is gone.
std::string worker_tab_title(std::string_view title, bool ended);

// The WebSocket address the tool's own session opens, read from the main frontend's address
// (its ws= or wss= parameter, as the frontend reads it); none when the address names no socket
// the tool can use, as an override of the frontend may.
std::optional<std::string> session_address_of(std::string_view frontend_address);

class TargetTabs {
 public:
  // Carrying the process, main_tab is the process's own frontend, talking through the session.
  explicit TargetTabs(RelayLimits limits = {}, RelayRole role = RelayRole::beside_frontend);

  // The tool's session is open: the texts to send first.
  std::vector<TabStep> session_opened();
  // One message received on the tool's session. A message the relay cannot read is passed over:
  // it concerns one input, and the tabs stay as they were.
  std::vector<TabStep> session_message(std::string_view text);
  // The tool's session closed, or could not open: every worker's tab is marked ended.
  std::vector<TabStep> session_closed();
  // One message of the frontend in a worker's tab (or carrying the process, in main_tab); dropped
  // when the worker has ended.
  std::vector<TabStep> frontend_message(TabId tab, std::string_view text);
  // Carrying the process: the text that lets it run if it still waits for its frontend.
  std::string let_process_run() { return relay_.let_process_run(); }
  // The user closed a worker's tab: a worker still running is let go and runs on.
  std::vector<TabStep> tab_closed(TabId tab);

  // Worker tabs open, ended ones included. With none, the window shows no tab strip.
  std::size_t worker_tabs() const { return tabs_.size(); }
  bool ended(TabId tab) const;
  WorkerSupport support() const { return relay_.support(); }

 private:
  struct Tab {
    WorkerPath path;  // empty once the worker ended
    std::string title;
  };

  void carry(std::vector<RelayStep> relayed, std::vector<TabStep>& steps);
  std::optional<TabId> tab_of(const WorkerPath& path) const;

  WorkerRelay relay_;
  RelayRole role_;
  TabId last_tab_ = main_tab;
  std::map<TabId, Tab> tabs_;
  std::map<WorkerPath, TabId> live_;
};

}  // namespace tavrik
