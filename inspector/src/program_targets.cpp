/*
 * Keeps one Process per reported Node.js process, holding its inspector session, a TargetTabs that
 * turns session and frontend traffic into TabSteps, and its place in the window. Reports enter
 * through process_reported; the session's callbacks then come back through process_opened, carry
 * and process_closed, and carry applies each step to the view, mapping a process's local tab ids
 * onto window-wide ids in tabs_. tabs_ holds raw Process pointers, so a Process is discarded only
 * once no window tab refers to it. update_status shows the status page whenever no tab is open.
 */
#include "program_targets.hpp"

#include <algorithm>
#include <utility>

namespace tavrik {

class ProgramTargets::Process final : public SessionListener {
 public:
  Process(ProgramTargets& owner, ProcessReport of, bool shown_at_all)
      : owner_(owner), report(std::move(of)), shown(shown_at_all) {}
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  ProgramTargets& owner_;
  ProcessReport report;
  bool shown;  // false: past the bound, let run and left
  // Local id main_tab is the process's own tab; its workers get other local ids, mapped in
  // worker_tabs.
  TargetTabs tabs{RelayLimits{}, RelayRole::carries_process};
  std::unique_ptr<InspectorSession> session;
  // True from the session's opened callback until end_session; frontend messages are forwarded
  // only while it holds.
  bool open = false;
  // Set once the session is gone or could not be opened; takeover_candidate treats such a process
  // as replaceable.
  bool ended = false;
  std::optional<TabId> tab;            // its own tab in the window
  bool taken_over = false;             // that tab was another process's: it starts anew
  std::map<TabId, TabId> worker_tabs;  // its workers' tabs: the session's ids to the window's

 private:
  void opened() override { owner_.process_opened(*this); }
  void received(std::string_view text) override { owner_.carry(*this, tabs.session_message(text)); }
  void closed() override { owner_.process_closed(*this); }
};

namespace {

// Both "/srv/app/main.js" and "C:\\app\\main.js" give "main.js"; a path ending in a separator
// gives "".
std::string file_name(std::string_view path) {
  if (const auto cut = path.find_last_of("/\\"); cut != std::string_view::npos) {
    path.remove_prefix(cut + 1);
  }
  return std::string(path);
}

// Signal 9 gives "was ended by signal 9 (exit status 137)"; code 3 gives "ended with exit status
// 3".
std::string status_of(ProgramStatus status) {
  if (status.signalled) {
    return "was ended by signal " + std::to_string(status.value) + " (exit status " +
           std::to_string(exit_status_of(status)) + ")";
  }
  return "ended with exit status " + std::to_string(status.value);
}

}  // namespace

// Pid 42 running "/app/server.js" gives worker_tab_title("42 server.js", ended), matching how
// carry prefixes worker labels with the pid.
std::string process_tab_title(const ProcessReport& report, bool ended) {
  std::string name = file_name(report.script);
  if (name.empty()) name = "node";
  return worker_tab_title(std::to_string(report.pid) + " " + name, ended);
}

std::string command_text(std::span<const std::string> command) {
  std::string text;
  for (const std::string& word : command) {
    if (!text.empty()) text += ' ';
    // A word is quoted when empty or holding a space, control byte, DEL, quote or backslash;
    // inside, only '"' and '\' are escaped, so ["node", "a b"] reads node "a b".
    const bool plain = !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
      return static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\'' || c == '\\' ||
             c == 0x7f;
    });
    if (plain) {
      text += word;
      continue;
    }
    text += '"';
    for (const char c : word) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return text;
}

std::string program_status_text(std::string_view command_line, std::optional<ProgramStatus> ended,
                                bool any_process) {
  const std::string command(command_line);
  if (!ended) {
    if (any_process) return "Running " + command + "\nIts processes open new tabs as they start.";
    return "Running " + command + "\nWaiting for its Node.js processes\xE2\x80\xA6";
  }
  if (any_process) return command + " " + status_of(*ended) + ".";
  return command + " " + status_of(*ended) +
         " without starting a Node.js process to debug.\nScripts inside node_modules, and npm, "
         "npx, yarn, pnpm and corepack, are attached only with --attach=all.";
}

std::string program_status_page(std::string_view text) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>tavrik_inspector</title>"
      "<style>body{font:14px system-ui,sans-serif;margin:3em;color:#3c4043;background:#fff}"
      "@media (prefers-color-scheme:dark){body{color:#e8eaed;background:#202124}}"
      "p{white-space:pre-wrap;overflow-wrap:anywhere}</style></head><body><p>";
  // Escaping keeps command words from becoming markup; each line feed starts a new paragraph.
  for (const char c : text) {
    switch (c) {
      case '<':
        page += "&lt;";
        break;
      case '>':
        page += "&gt;";
        break;
      case '&':
        page += "&amp;";
        break;
      case '"':
        page += "&quot;";
        break;
      case '\n':
        page += "</p><p>";
        break;
      default:
        page += c;
    }
  }
  page += "</p></body></html>";
  return page;
}

ProgramTargets::ProgramTargets(SessionOpener opener, ProgramView& view, std::string command_line,
                               std::function<bool(std::int64_t)> alive)
    : opener_(std::move(opener)),
      view_(view),
      command_line_(std::move(command_line)),
      alive_(std::move(alive)) {}

ProgramTargets::~ProgramTargets() {
  // Sessions close without reports: nothing is carried out while the window goes.
  for (auto& process : processes_) process->session.reset();
}

void ProgramTargets::start() { update_status(); }

std::size_t ProgramTargets::sessions() const {
  return static_cast<std::size_t>(std::count_if(
      processes_.begin(), processes_.end(), [](const auto& p) { return p->session != nullptr; }));
}

void ProgramTargets::process_reported(ProcessReport report) {
  // Processes with neither a session nor a tab are done with.
  std::erase_if(processes_, [](const std::unique_ptr<Process>& p) {
    return p->session == nullptr && !p->tab && p->worker_tabs.empty();
  });
  for (const auto& process : processes_) {
    // A pid whose session is gone may report again and gets a new Process.
    if (process->report.pid == report.pid && process->session != nullptr) return;  // told twice
  }
  // Counted after the purge; with 256 held, the new process is still opened, but process_opened
  // releases it without a tab.
  const bool shown = processes_.size() < max_program_processes;
  Process* replaced = shown ? takeover_candidate(report) : nullptr;
  auto& process =
      *processes_.emplace_back(std::make_unique<Process>(*this, std::move(report), shown));
  if (replaced != nullptr) {
    // The one it replaces is gone, whatever its session has said so far.
    if (replaced->session != nullptr) end_session(*replaced);
    // The window tab id moves to the new process and tabs_ is repointed, so process_opened
    // restarts that frontend instead of opening a tab.
    process.tab = replaced->tab;
    process.taken_over = true;
    replaced->tab.reset();
    tabs_[*process.tab] = TabPlace{&process, main_tab};
  }
  process.session = opener_(process.report.url, process);
  // A failed open counts as ended, so a taken-over tab it holds can be taken over again.
  if (process.session == nullptr) process.ended = true;
  update_status();
}

void ProgramTargets::program_ended(ProgramStatus status) {
  ended_ = status;
  update_status();
}

void ProgramTargets::frontend_message(TabId tab, std::string_view text) {
  const auto place = tabs_.find(tab);
  if (place == tabs_.end()) return;
  Process& process = *place->second.process;
  // Before the session opens, or after it ends, frontend traffic is dropped.
  if (process.session == nullptr || !process.open) return;
  carry(process, process.tabs.frontend_message(place->second.local, text));
}

void ProgramTargets::tab_closed(TabId tab) {
  const auto place = tabs_.find(tab);
  if (place == tabs_.end()) return;
  const TabPlace closed = place->second;
  tabs_.erase(place);
  Process& process = *closed.process;
  // Closing the main tab releases the whole process; closing a worker tab only tells TargetTabs,
  // whose steps may still go out on the session.
  if (closed.local == main_tab) {
    process.tab.reset();
    // Nobody debugs it any more: a process still held runs on, as if the tool were not there.
    if (process.session != nullptr && process.open) {
      process.session->send(process.tabs.let_process_run());
    }
    if (process.session != nullptr) end_session(process);
  } else {
    process.worker_tabs.erase(closed.local);
    if (process.session != nullptr) carry(process, process.tabs.tab_closed(closed.local));
  }
  update_status();
}

ProgramTargets::Process* ProgramTargets::takeover_candidate(const ProcessReport& report) {
  // A process that replaces another (a restart by a watcher) has its script and its parent.
  for (auto p = processes_.rbegin(); p != processes_.rend(); ++p) {
    Process& process = **p;
    if (!process.tab || process.report.script != report.script ||
        process.report.ppid != report.ppid || process.report.pid == report.pid) {
      continue;
    }
    if (process.ended || !alive_(process.report.pid)) return &process;
  }
  return nullptr;
}

void ProgramTargets::process_opened(Process& process) {
  process.open = true;
  // Past max_program_processes the process is released at once and runs unattached.
  if (!process.shown) {
    process.session->send(process.tabs.let_process_run());
    end_session(process);
    return;
  }
  any_process_ = true;
  const std::string title = process_tab_title(process.report, false);
  if (process.tab && process.taken_over) {
    view_.restart_tab(*process.tab, title);
  } else {
    // Ids count up from 1, so 0 never names a tab and global_tab uses it for none.
    process.tab = ++last_tab_;
    tabs_[*process.tab] = TabPlace{&process, main_tab};
    view_.open_tab(*process.tab, title);
  }
  update_status();
  // Carried after the tab exists, so steps for main_tab find it.
  carry(process, process.tabs.session_opened());
}

void ProgramTargets::process_closed(Process& process) {
  if (process.open) {
    end_session(process);
    return;
  }
  // It could not be reached: it ended before its session opened.
  process.session.reset();
  process.ended = true;
}

void ProgramTargets::end_session(Process& process) {
  // Gone first, so that nothing carried out below sends on it.
  std::unique_ptr<InspectorSession> session = std::move(process.session);
  const bool was_open = std::exchange(process.open, false);
  process.ended = true;
  // Steps carried from here see a null session, so SendOnSession and EndSession are skipped rather
  // than recursing.
  if (was_open) carry(process, process.tabs.session_closed());
  if (process.tab && was_open) {
    view_.retitle_tab(*process.tab, process_tab_title(process.report, true));
  }
}

TabId ProgramTargets::global_tab(Process& process, TabId local) {
  // 0 when the process's tab was taken over or closed; carry then drops the step.
  if (local == main_tab) return process.tab.value_or(0);
  const auto found = process.worker_tabs.find(local);
  return found == process.worker_tabs.end() ? 0 : found->second;
}

void ProgramTargets::carry(Process& process, std::vector<TabStep> steps) {
  // The workers of every process count from 1: a worker's label starts with its process's pid.
  const auto of_process = [&process](const std::string& label) {
    return std::to_string(process.report.pid) + " " + label;
  };
  for (TabStep& step : steps) {
    if (auto* open = std::get_if<OpenTab>(&step)) {
      const TabId tab = ++last_tab_;
      // The worker's local id gets a fresh window id; title T of process 42 shows as "42 T".
      process.worker_tabs[open->tab] = tab;
      tabs_[tab] = TabPlace{&process, open->tab};
      view_.open_tab(tab, of_process(open->title));
    } else if (auto* retitle = std::get_if<RetitleTab>(&step)) {
      if (const TabId tab = global_tab(process, retitle->tab); tab != 0) {
        view_.retitle_tab(tab, of_process(retitle->title));
      }
    } else if (auto* deliver = std::get_if<DeliverToTab>(&step)) {
      if (const TabId tab = global_tab(process, deliver->tab); tab != 0) {
        view_.deliver(tab, deliver->message);
      }
    } else if (auto* send = std::get_if<SendOnSession>(&step)) {
      if (process.session != nullptr) process.session->send(send->text);
    } else if (std::holds_alternative<EndSession>(step)) {
      // Node.js waits for its sessions before it exits: the tool's is the only one.
      if (process.session != nullptr) end_session(process);
    }
  }
}

void ProgramTargets::update_status() {
  std::optional<std::string> wanted;
  if (tabs_.empty()) wanted = program_status_text(command_line_, ended_, any_process_);
  // status_told_ forces the first call through, so even a hidden status is told once; afterwards
  // the view hears only changes.
  if (status_told_ && wanted == status_shown_) return;
  status_told_ = true;
  status_shown_ = wanted;
  view_.show_status(wanted);
}

}  // namespace tavrik
