// The worker threads of a Node.js process, seen through a session of the tool's own on the
// process's inspector, beside the frontend's: which workers there are, what each worker's frontend
// receives, and what the tool sends for them. Text in, decisions and text out; the hosts carry the
// texts over their sockets and bridges and make the tabs.
//
// Node.js reports every worker of the process, those started by other workers included, on the
// process's own session (NodeWorker events), and answers NodeWorker.enable inside a worker's
// session with "wasn't found". The relay still asks each worker's session for the workers it
// starts, so that an inspector that does report them there gets them shown, one level deeper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error_chain.hpp"

namespace tavrik {

// A worker, named by the session ids that lead to it from the tool's session: one id for a worker
// reported on the tool's session, one more for each level of a worker reported inside the session
// of another.
using WorkerPath = std::vector<std::string>;

// A worker to show, each with a frontend of its own. `waiting`: it has not run yet and runs once
// its frontend sends Runtime.runIfWaitingForDebugger, as the frontend does when it is ready.
struct WorkerStarted {
  WorkerPath path;
  std::string title;  // its title, else its url, else "worker N" (its worker id, else session id)
  std::string url;
  bool waiting = false;
};

// A worker that is gone or no longer debugged: its frontend closes. Every WorkerStarted is
// followed by exactly one WorkerEnded for its path, at the latest from inspector_gone(); a worker's
// nested workers end before it.
struct WorkerEnded {
  WorkerPath path;
};

// One message of a worker for its frontend, the text exactly as the worker wrote it.
struct ToWorkerFrontend {
  WorkerPath path;
  std::string message;
};

// A text the host sends on the tool's own session, in the order the steps come.
struct SendToInspector {
  std::string text;
};

// A worker past one of the bounds: it is not shown. The steps before this one already let it run
// and detach from it; the host only tells why.
struct WorkerRefused {
  WorkerPath path;
  Error reason;
};

// The process's script has finished and Node.js waits for its debugging sessions to close before
// it exits (asked for with notify_when_waiting_for_disconnect): the host closes the session.
struct ProcessFinished {};

using RelayStep = std::variant<WorkerStarted, WorkerEnded, ToWorkerFrontend, SendToInspector,
                               WorkerRefused, ProcessFinished>;

struct RelayLimits {
  // One message received from the inspector, looked at before it is read; also the most that one
  // frontend message may grow to once wrapped for its worker. A worker's largest answers (a heap
  // snapshot) come as many small events, so only a single huge value meets this.
  std::size_t message_bytes = std::size_t{256} << 20;
  // Session ids in a worker's path. Each level escapes the message inside it again, so a message
  // may grow by up to twice per level: at 8 levels a 1 MiB message still fits the bound above.
  std::size_t depth = 8;
  // Workers shown at once; each one is a frontend of its own in the window.
  std::size_t workers = 1024;
};

// A session id is short (Node.js counts them up from "1"); a longer one is refused, so that every
// command the tool builds for itself stays small whatever the inspector sends.
inline constexpr std::size_t max_session_id_bytes = 256;

// The ids the tool gives its own commands inside a worker's session, where the worker's frontend
// sends its commands too: from here to the top of the 32-bit range (Node.js reads only 32-bit
// ids; a larger one is answered with another id or none). A frontend counts up from 1 and may use
// only ids below this.
inline constexpr std::int64_t tool_ids_in_worker_sessions = std::int64_t{1} << 30;

// What the answer to the tool's NodeWorker.enable said.
enum class WorkerSupport {
  unknown,  // not answered yet
  offered,  // the inspector reports workers
  absent,   // an error answer: an inspector without the domain, so without workers
};

// What the relay reads of one protocol message; defined where messages are read.
struct MessageFields;

// Whose session the tool's is. Beside a frontend, the process's own frontend has a socket of its
// own. Carrying the process, the tool's session is the only one: the process's frontend talks
// through it too (as the worker at the empty path), and the tool's own commands on it take ids
// from tool_ids_in_worker_sessions up, as inside a worker's session.
enum class RelayRole { beside_frontend, carries_process };

// The routing of one tool session. The host sends start() once its session is open, gives every
// message received on it to from_inspector, every message of a worker's frontend to to_worker, and
// carries out the steps in their order. An error is about that one input: the workers stay as they
// were before it and the relay goes on.
class WorkerRelay {
 public:
  explicit WorkerRelay(RelayLimits limits = {}, RelayRole role = RelayRole::beside_frontend);

  // The first text to send on a newly opened session: NodeWorker.enable, workers held until their
  // frontends are ready. A session that follows another comes after inspector_gone().
  std::string start();

  // Carrying the process: asks Node.js to say when the process's script has finished and it waits
  // for its sessions to close (ProcessFinished).
  std::string notify_when_waiting_for_disconnect();
  // Carrying the process: lets it run if it still waits for its debugger.
  std::string let_process_run();

  // One message received on the tool's session. Answers to the tool's own commands, inside worker
  // sessions too, are consumed here and never reach a frontend; events the tool did not ask for
  // are passed over. Messages of a worker that has just ended are dropped without an error.
  Result<std::vector<RelayStep>> from_inspector(std::string_view text);

  // One message of the frontend of the worker at `path` (carrying the process, the empty path is
  // the process's own frontend, whose messages go unwrapped), wrapped once per level into
  // NodeWorker.sendMessageToWorker: the text to send on the tool's session. The message is a JSON
  // object with an integer id below tool_ids_in_worker_sessions.
  Result<std::string> to_worker(const WorkerPath& path, std::string_view frontend_message);

  // The user closed the frontend of the worker at `path`; the worker runs on. The steps: let it
  // run if it still waits (and any worker nested in it), detach from it, and end it, its nested
  // workers first.
  Result<std::vector<RelayStep>> detach(const WorkerPath& path);

  // The tool's session closed (the process ended or restarted): every worker ends, innermost
  // first, and the relay is as new.
  std::vector<RelayStep> inspector_gone();

  WorkerSupport support() const { return support_; }
  std::size_t worker_count() const { return workers_.size(); }

 private:
  // The pause Node.js makes before the first statement of a worker it held.
  enum class StartPause {
    none,      // not held, or its first pause has come
    expected,  // held: its first Debugger.paused may be the start pause
    resuming,  // the start pause was let go; its Debugger.resumed is the tool's too
  };
  struct Worker {
    bool waiting = false;
    std::uint64_t started = 0;  // order of attachment, for ending siblings in a fixed order
    StartPause start_pause = StartPause::none;
  };
  enum class Own { enable, run, resume, detach, notify_finished };

  Status worker_event(const WorkerPath& session, MessageFields& event,
                      std::vector<RelayStep>& steps);
  Status attached(const WorkerPath& session, MessageFields& event, std::vector<RelayStep>& steps);
  Status detached(const WorkerPath& session, MessageFields& event, std::vector<RelayStep>& steps);
  Status received(const WorkerPath& session, MessageFields& event, std::vector<RelayStep>& steps);
  Status from_worker(const WorkerPath& path, std::string message, std::vector<RelayStep>& steps);

  // A command of the tool's own for `session` (empty: the tool's session), ready to send on the
  // tool's session; `target` is the session id a detach names.
  std::string own_command(Own command, const WorkerPath& session, std::string_view target = {});
  // `command`, a text for `session`, wrapped once per level; fails once a level exceeds `bound`.
  Result<std::string> wrap(const WorkerPath& session, std::string command, std::size_t bound);
  // Lets the worker run if it waits, then detaches from it.
  void let_go(const WorkerPath& path, bool waiting, std::vector<RelayStep>& steps);
  void end_workers_under(const WorkerPath& root, std::vector<RelayStep>& steps);
  void remember_ended(WorkerPath path);
  bool recently_ended(const WorkerPath& path) const;
  std::int64_t next_session_id();
  std::int64_t next_tool_id();

  Status process_event(MessageFields& event, std::string_view text, std::vector<RelayStep>& steps);
  Result<std::string> to_process(std::string_view frontend_message);

  RelayLimits limits_;
  RelayRole role_;
  WorkerSupport support_ = WorkerSupport::unknown;
  std::int64_t enable_id_ = 0;  // the pending NodeWorker.enable; 0 once answered
  std::int64_t last_session_id_ = 0;
  std::int64_t last_tool_id_ = tool_ids_in_worker_sessions - 1;
  std::uint64_t started_ = 0;
  std::map<WorkerPath, Worker> workers_;
  // Workers ended or refused lately, whose last messages may still be on their way: dropped
  // without an error. The oldest are forgotten past `limits_.workers` of them.
  std::deque<WorkerPath> ended_;
};

}  // namespace tavrik
