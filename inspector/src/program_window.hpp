// A program's run as the window sees it: the run's events turned into tabs, and the tool's exit
// status once the window has closed. The hosts call take_events on their own thread whenever the
// run wakes them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/program.hpp"
#include "program_targets.hpp"

namespace tavrik {

// How long a process of the tree has to end after the request, before it is killed.
inline constexpr std::chrono::milliseconds program_grace{3000};

class ProgramWindow {
 public:
  ProgramWindow(std::unique_ptr<program::Run> run, std::string command_line);

  program::Run& run() { return *run_; }

  // Starts the program, once its window is up. A failure is the report; failed_status() then
  // holds the tool's exit status for it.
  Status begin();
  std::optional<int> failed_status() const { return failed_status_; }
  const std::string& command_line() const { return command_line_; }

  // Carries the run's waiting events out on `targets`. True when the window is to close: the
  // tool was asked to end, or Ctrl+C came after the program had ended.
  bool take_events(ProgramTargets& targets);

  // Once the window has closed: ends what is left of the tree, and gives the tool's exit status,
  // the program's (or 128 + the signal that asked the tool to end).
  int finish();

 private:
  std::unique_ptr<program::Run> run_;
  std::string command_line_;
  bool program_ended_ = false;
  std::optional<int> stop_signal_;
  std::optional<int> failed_status_;
};

}  // namespace tavrik
