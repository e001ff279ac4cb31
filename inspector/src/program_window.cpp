#include "program_window.hpp"

#include <utility>

namespace tavrik {

ProgramWindow::ProgramWindow(std::unique_ptr<program::Run> run, std::string command_line)
    : run_(std::move(run)), command_line_(std::move(command_line)) {}

Status ProgramWindow::begin() {
  std::optional<program::StartFailure> failure;
  if (run_->begin(failure)) return success();
  failed_status_ = failure ? failure->exit_status : 1;
  return failure ? std::move(failure->error) : Error("cannot run the command");
}

bool ProgramWindow::take_events(ProgramTargets& targets) {
  bool close = false;
  for (program::RunEvent& event : run_->take_events()) {
    switch (event.kind) {
      case program::RunEvent::Kind::report: {
        auto report = parse_process_report(event.line);
        // Only a process of this run, still there, is attached: the channel is private, and
        // this holds even against a writer that got in.
        if (!report) break;
        if (event.peer != 0 && event.peer != report.value().pid) break;
        if (!run_->in_run(report.value().pid)) break;
        targets.process_reported(std::move(report).value());
        break;
      }
      case program::RunEvent::Kind::program_ended:
        program_ended_ = true;
        targets.program_ended(event.status);
        break;
      case program::RunEvent::Kind::tree_gone:
        break;
      case program::RunEvent::Kind::stop_requested:
        stop_signal_ = event.signal;
        close = true;
        break;
      case program::RunEvent::Kind::interrupted:
        // The program got it too; once it has ended, Ctrl+C is the tool's own to end with.
        if (program_ended_) close = true;
        break;
    }
  }
  return close;
}

int ProgramWindow::finish() {
  const ProgramStatus status = run_->finish(program_grace);
  if (stop_signal_ && *stop_signal_ > 0) return 128 + *stop_signal_;
  return exit_status_of(status);
}

}  // namespace tavrik
