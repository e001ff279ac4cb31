// A program run under the tool: its process tree, started with the run's environment, and the
// private channel its Node.js processes report on. One implementation per platform, chosen by the
// build: a keeper process on POSIX, a job object and a named pipe on Windows.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error_chain.hpp"
#include "program_launch.hpp"

namespace tavrik::program {

struct RunEvent {
  enum class Kind {
    report,          // one line of the channel (over-long lines are dropped), without its end
    program_ended,   // the program's first process ended (or was ended) with `status`
    tree_gone,       // no process of the run is left
    stop_requested,  // the tool itself is asked to end (SIGTERM, SIGHUP; the console closing)
    interrupted,     // Ctrl+C or Ctrl+Break in the tool's terminal, which the program got too
  };
  Kind kind = Kind::report;
  std::string line;       // report
  std::int64_t peer = 0;  // report: the writer's pid when the channel tells it, else 0
  ProgramStatus status;   // program_ended
  int signal = 0;         // stop_requested: the signal's number (0 on Windows)
};

// The program could not be started; `exit_status` is what the tool exits with (127 when the
// command was not found, 126 when it could not be run, 1 for any other failure of the tool).
struct StartFailure {
  Error error;
  int exit_status = 1;
};

class Run {
 public:
  virtual ~Run() = default;
  // Starts the program, once: nothing of it runs before. False, with `failure` set, when it could
  // not be started; the run is then over.
  virtual bool begin(std::optional<StartFailure>& failure) = 0;
  // `wake` is called from any thread whenever events wait, and at once if some already do. The
  // host then takes them on its own thread.
  virtual void set_waker(std::function<void()> wake) = 0;
  virtual std::vector<RunEvent> take_events() = 0;
  // Whether `pid` is a process of this run that still runs: only such a process's report counts.
  virtual bool in_run(std::int64_t pid) = 0;
  // Whether `pid` still runs at all.
  virtual bool alive(std::int64_t pid) = 0;
  // Ends whatever is left of the tree: a request to end to every process, a kill to those still
  // there after `grace`. Returns once no process of the run is left (bounded: the kill is final),
  // with the program's status; the private folder is gone too.
  virtual ProgramStatus finish(std::chrono::milliseconds grace) = 0;
};

struct RunSetup {
  std::vector<std::string> command;   // looked up on the PATH as a shell would, no shell between
  std::optional<std::string> attach;  // --attach's value
};

// Finds the command and makes the private folder (only this user can enter it) with the preload
// script and the channel; Run::begin then starts the command with the run's environment, its
// standard streams the tool's. On a terminal where the tool is the foreground job, the program
// becomes the foreground job, so that Ctrl+C reaches it and not the window.
std::unique_ptr<Run> start_run(const RunSetup& setup, std::optional<StartFailure>& failure);

}  // namespace tavrik::program
