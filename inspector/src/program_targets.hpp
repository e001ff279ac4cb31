// The window of a program run under the tool: a tab for each Node.js process it reports, with its
// worker threads' tabs beside it, all talking through sessions of the tool's own. Decided here,
// carried out by the window hosts as for worker tabs.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "process_report.hpp"
#include "program_launch.hpp"
#include "window_targets.hpp"

namespace tavrik {

// The host's tabs, as for worker tabs, and the page shown while no tab is open.
class ProgramView : public TabsView {
 public:
  // The tab's frontend starts anew, for the process that took the tab over.
  virtual void restart_tab(TabId tab, const std::string& title) = 0;
  // The status page: shown with this text while no tab is open; none: hidden.
  virtual void show_status(const std::optional<std::string>& text) = 0;

 protected:
  ~ProgramView() = default;
};

// A process's tab label: its pid and its script's file name ("node" without a script).
std::string process_tab_title(const ProcessReport& report, bool ended);

// The status page's text while no tab is open.
std::string program_status_text(std::string_view command_line, std::optional<ProgramStatus> ended,
                                bool any_process);

// The status page: the text in a small page of its own, escaped.
std::string program_status_page(std::string_view text);

// The command as one line for a person to read: words with spaces or quotes are quoted.
std::string command_text(std::span<const std::string> command);

// Processes with a tab or a session at once; a program past this is let run unseen.
inline constexpr std::size_t max_program_processes = 256;

class ProgramTargets {
 public:
  // `alive` says whether a process still runs, for taking over the tab of one that is gone.
  ProgramTargets(SessionOpener opener, ProgramView& view, std::string command_line,
                 std::function<bool(std::int64_t pid)> alive);
  ~ProgramTargets();
  ProgramTargets(const ProgramTargets&) = delete;
  ProgramTargets& operator=(const ProgramTargets&) = delete;

  // Shows the status page; the view is ready for it from here.
  void start();
  // A process of the run opened its inspector and waits for its frontend.
  void process_reported(ProcessReport report);
  // The program's first process ended with this status.
  void program_ended(ProgramStatus status);
  void frontend_message(TabId tab, std::string_view text);
  // The user closed a tab. A process or worker still running is let go and runs on.
  void tab_closed(TabId tab);

  std::size_t open_tabs() const { return tabs_.size(); }
  std::size_t sessions() const;

 private:
  class Process;
  friend class Process;

  struct TabPlace {
    Process* process;
    TabId local;  // main_tab for the process's own tab
  };

  Process* takeover_candidate(const ProcessReport& report);
  void carry(Process& process, std::vector<TabStep> steps);
  void process_opened(Process& process);
  void process_closed(Process& process);
  void end_session(Process& process);
  TabId global_tab(Process& process, TabId local);
  void update_status();

  SessionOpener opener_;
  ProgramView& view_;
  std::string command_line_;
  std::function<bool(std::int64_t)> alive_;
  std::vector<std::unique_ptr<Process>> processes_;
  std::map<TabId, TabPlace> tabs_;
  TabId last_tab_ = 0;
  std::optional<ProgramStatus> ended_;
  bool any_process_ = false;
  std::optional<std::string> status_shown_;
  bool status_told_ = false;
};

}  // namespace tavrik
