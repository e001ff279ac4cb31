#include "worker_relay.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

namespace tavrik {

namespace {

using Json = nlohmann::json;

constexpr std::int64_t int32_top = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int32_bottom = std::numeric_limits<std::int32_t>::min();

// One member of a message, as far as the relay reads it.
struct Member {
  enum class Type { absent, null, boolean, integer, number, string, object, array };
  Type type = Type::absent;
  bool flag = false;
  std::int64_t integer = 0;
  std::string text;
};

}  // namespace

struct MessageFields {
  Member root;  // only its type
  Member id, method, error, result, params;
  // Members of params, and of params.workerInfo.
  Member session_id, message, waiting, worker_info, reason;
  Member title, url, worker_id;
};

namespace {

using Type = Member::Type;

// Reads a message in one pass and keeps only the members the relay routes by: a worker's large
// answers pass through without a document being built, and deep nesting costs a bit per level.
class FieldReader final : public nlohmann::json_sax<Json> {
 public:
  explicit FieldReader(MessageFields& fields) : fields_(fields) {}

  const std::string& failure() const { return failure_; }

  bool null() override {
    arrive(Type::null);
    return true;
  }
  bool boolean(bool value) override {
    if (Member* member = arrive(Type::boolean)) member->flag = value;
    return true;
  }
  bool number_integer(number_integer_t value) override {
    if (Member* member = arrive(Type::integer)) member->integer = value;
    return true;
  }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
      arrive(Type::number);
    } else if (Member* member = arrive(Type::integer)) {
      member->integer = static_cast<std::int64_t>(value);
    }
    return true;
  }
  bool number_float(number_float_t, const string_t&) override {
    arrive(Type::number);
    return true;
  }
  bool string(string_t& value) override {
    if (Member* member = arrive(Type::string)) member->text = std::move(value);
    return true;
  }
  bool binary(binary_t&) override {
    failure_ = "binary value in a JSON text";  // not produced by the JSON reader
    return false;
  }
  bool start_object(std::size_t) override {
    arrive(Type::object);
    enter(true);
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ <= kept) keys_[depth_ - 1] = name;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    arrive(Type::array);
    enter(false);
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    failure_ = error.what();
    return false;
  }

 private:
  // Containers below this level are only counted.
  static constexpr std::size_t kept = 3;

  void enter(bool object) {
    if (depth_ < kept) {
      in_object_[depth_] = object;
      keys_[depth_].clear();
    }
    ++depth_;
  }

  // The member a value now arriving is, if the relay reads it, emptied for the new value: as in
  // a document, the last of a duplicated name counts, with nothing left from an earlier one.
  Member* arrive(Type type) {
    Member* member = member_here();
    if (member == nullptr) return nullptr;
    *member = Member{};
    member->type = type;
    if (member == &fields_.params) {
      for (Member* inner :
           {&fields_.session_id, &fields_.message, &fields_.waiting, &fields_.worker_info,
            &fields_.title, &fields_.url, &fields_.worker_id}) {
        *inner = Member{};
      }
    } else if (member == &fields_.worker_info) {
      for (Member* inner : {&fields_.title, &fields_.url, &fields_.worker_id}) *inner = Member{};
    }
    return member;
  }

  Member* member_here() {
    if (depth_ == 0) return &fields_.root;
    if (depth_ > kept || !in_object_[0]) return nullptr;
    const std::string& name = keys_[depth_ - 1];
    if (depth_ == 1) {
      if (name == "id") return &fields_.id;
      if (name == "method") return &fields_.method;
      if (name == "error") return &fields_.error;
      if (name == "result") return &fields_.result;
      if (name == "params") return &fields_.params;
      return nullptr;
    }
    if (keys_[0] != "params" || !in_object_[1]) return nullptr;
    if (depth_ == 2) {
      if (name == "sessionId") return &fields_.session_id;
      if (name == "message") return &fields_.message;
      if (name == "waitingForDebugger") return &fields_.waiting;
      if (name == "workerInfo") return &fields_.worker_info;
      if (name == "reason") return &fields_.reason;
      return nullptr;
    }
    if (keys_[1] != "workerInfo" || !in_object_[2]) return nullptr;
    if (name == "title") return &fields_.title;
    if (name == "url") return &fields_.url;
    if (name == "workerId") return &fields_.worker_id;
    return nullptr;
  }

  MessageFields& fields_;
  std::size_t depth_ = 0;
  std::array<bool, kept> in_object_{};
  std::array<std::string, kept> keys_;
  std::string failure_;
};

Result<MessageFields> read_fields(std::string_view text) {
  // The reader takes a NUL byte for the end of its input and would accept whatever came before;
  // JSON text holds no raw NUL anywhere.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return Error("invalid NUL byte at byte " + std::to_string(nul + 1));
  }
  MessageFields fields;
  FieldReader reader(fields);
  try {
    if (!Json::sax_parse(text, &reader)) return Error(reader.failure());
  } catch (const Json::exception& error) {
    return Error(error.what());
  }
  return fields;
}

// A path for a message: ids joined by '/', each cut short, since an unknown one may be long.
std::string shown(const WorkerPath& path) {
  constexpr std::size_t longest = 64;
  std::string text;
  for (const auto& id : path) {
    if (!text.empty()) text += '/';
    if (id.size() <= longest) {
      text += id;
      continue;
    }
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(id[cut]) & 0xc0) == 0x80) --cut;
    text.append(id, 0, cut);
    text += "...";
  }
  return text;
}

bool under(const WorkerPath& path, const WorkerPath& root) {
  return path.size() >= root.size() && std::equal(root.begin(), root.end(), path.begin());
}

std::string text_of(const Json& json) {
  // Every string in it came through the JSON reader, so it is valid UTF-8 and nothing is replaced.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A member that may be left out but, when present, must have its type.
Status check_type(const Member& member, Type type, const std::string& what) {
  if (member.type == Type::absent || member.type == type) return success();
  static constexpr const char* names[] = {"absent",   "null",     "a boolean", "an integer",
                                          "a number", "a string", "an object", "an array"};
  return Error(what + " is " + names[static_cast<int>(member.type)] + ", not " +
               names[static_cast<int>(type)]);
}

// The params object and its string sessionId, which every NodeWorker event carries.
Status check_event(const MessageFields& event) {
  const std::string& method = event.method.text;
  if (event.params.type != Type::object) return Error(method + " has no params object");
  if (event.session_id.type != Type::string) {
    return Error(method + " has no string params.sessionId");
  }
  return success();
}

// A frontend's message, checked before it is sent: an object with an id of the frontend's range.
Result<MessageFields> read_frontend_message(std::string_view text, std::size_t bound) {
  if (text.size() > bound) {
    return Error("worker frontend message of " + std::to_string(text.size()) +
                 " bytes is over the limit of " + std::to_string(bound) + " bytes");
  }
  auto read = read_fields(text);
  if (!read) return std::move(read).error().context("worker frontend message is not valid JSON");
  const MessageFields& fields = read.value();
  if (fields.root.type != Type::object) {
    return Error("worker frontend message is not a JSON object");
  }
  if (fields.id.type != Type::integer) return Error("worker frontend message has no integer id");
  if (fields.id.integer < int32_bottom || fields.id.integer >= tool_ids_in_worker_sessions) {
    return Error("worker frontend message id " + std::to_string(fields.id.integer) +
                 " is outside the frontend's ids, " + std::to_string(int32_bottom) + " to " +
                 std::to_string(tool_ids_in_worker_sessions - 1));
  }
  return read;
}

}  // namespace

WorkerRelay::WorkerRelay(RelayLimits limits, RelayRole role) : limits_(limits), role_(role) {}

std::string WorkerRelay::notify_when_waiting_for_disconnect() {
  return own_command(Own::notify_finished, {});
}

std::string WorkerRelay::let_process_run() { return own_command(Own::run, {}); }

std::string WorkerRelay::start() {
  support_ = WorkerSupport::unknown;
  std::string text = own_command(Own::enable, {});
  enable_id_ = role_ == RelayRole::carries_process ? last_tool_id_ : last_session_id_;
  return text;
}

Result<std::vector<RelayStep>> WorkerRelay::from_inspector(std::string_view text) {
  if (text.size() > limits_.message_bytes) {
    return Error("inspector message of " + std::to_string(text.size()) +
                 " bytes is over the limit of " + std::to_string(limits_.message_bytes) + " bytes");
  }
  auto read = read_fields(text);
  if (!read) return std::move(read).error().context("inspector message is not valid JSON");
  MessageFields& message = read.value();
  if (message.root.type != Type::object) return Error("inspector message is not a JSON object");

  std::vector<RelayStep> steps;
  if (message.id.type != Type::absent) {
    // An answer. Only the one to the first enable says something; the others are consumed.
    if (message.id.type != Type::integer) return Error("inspector answer id is not an integer");
    if (role_ == RelayRole::carries_process && message.id.integer < tool_ids_in_worker_sessions) {
      steps.push_back(ToWorkerFrontend{{}, std::string(text)});
      return steps;
    }
    if (enable_id_ != 0 && message.id.integer == enable_id_) {
      if (message.error.type != Type::absent) {
        support_ = WorkerSupport::absent;
      } else if (message.result.type != Type::absent) {
        support_ = WorkerSupport::offered;
      } else {
        return Error("answer to NodeWorker.enable has neither result nor error");
      }
      enable_id_ = 0;
    }
    return steps;
  }
  if (message.method.type != Type::string) {
    return Error("inspector message is neither an answer nor an event");
  }
  if (auto status = process_event(message, text, steps); !status) return std::move(status).error();
  return steps;
}

Status WorkerRelay::process_event(MessageFields& event, std::string_view text,
                                  std::vector<RelayStep>& steps) {
  const std::string& method = event.method.text;
  if (role_ == RelayRole::beside_frontend || method.starts_with("NodeWorker.")) {
    return worker_event({}, event, steps);
  }
  // The tool's own domain: never the frontend's, which does not know it.
  if (method.starts_with("NodeRuntime.")) {
    if (method == "NodeRuntime.waitingForDisconnect") steps.push_back(ProcessFinished{});
    return success();
  }
  steps.push_back(ToWorkerFrontend{{}, std::string(text)});
  return success();
}

Status WorkerRelay::worker_event(const WorkerPath& session, MessageFields& event,
                                 std::vector<RelayStep>& steps) {
  const std::string& method = event.method.text;
  if (method == "NodeWorker.attachedToWorker") return attached(session, event, steps);
  if (method == "NodeWorker.detachedFromWorker") return detached(session, event, steps);
  if (method == "NodeWorker.receivedMessageFromWorker") return received(session, event, steps);
  return success();  // an event the tool did not ask for
}

Status WorkerRelay::attached(const WorkerPath& session, MessageFields& event,
                             std::vector<RelayStep>& steps) {
  if (auto status = check_event(event); !status) return status;
  for (const auto& [member, type, what] : {
           std::tuple{&event.worker_info, Type::object, "workerInfo"},
           std::tuple{&event.title, Type::string, "workerInfo.title"},
           std::tuple{&event.url, Type::string, "workerInfo.url"},
           std::tuple{&event.worker_id, Type::string, "workerInfo.workerId"},
           std::tuple{&event.waiting, Type::boolean, "waitingForDebugger"},
       }) {
    auto status =
        check_type(*member, type, std::string("NodeWorker.attachedToWorker params.") + what);
    if (!status) return status;
  }
  if (event.session_id.text.size() > max_session_id_bytes) {
    return Error("NodeWorker.attachedToWorker params.sessionId is longer than " +
                 std::to_string(max_session_id_bytes) + " bytes");
  }
  WorkerPath path = session;
  path.push_back(std::move(event.session_id.text));
  if (workers_.contains(path)) {
    return Error("NodeWorker.attachedToWorker names worker session " + shown(path) +
                 ", which is attached already");
  }
  std::erase(ended_, path);  // a session id given again is a new worker
  const bool waiting = event.waiting.type == Type::boolean && event.waiting.flag;

  if (path.size() > limits_.depth || workers_.size() >= limits_.workers) {
    Error reason =
        path.size() > limits_.depth
            ? Error("worker " + shown(path) + " is nested " + std::to_string(path.size()) +
                    " levels deep, more than the " + std::to_string(limits_.depth) + " shown")
            : Error("worker " + shown(path) + " would be one more than the " +
                    std::to_string(limits_.workers) + " workers shown at once");
    let_go(path, waiting, steps);
    steps.push_back(WorkerRefused{path, std::move(reason)});
    remember_ended(std::move(path));
    return success();
  }

  std::string title = event.title.text;
  if (title.empty()) title = event.url.text;
  if (title.empty()) {
    title = "worker " + (event.worker_id.text.empty() ? path.back() : event.worker_id.text);
  }
  workers_[path] = Worker{waiting, ++started_, waiting ? StartPause::expected : StartPause::none};
  steps.push_back(WorkerStarted{path, std::move(title), std::move(event.url.text), waiting});
  // The workers this one starts, if its session reports them; none deeper than shown.
  if (path.size() < limits_.depth) {
    steps.push_back(SendToInspector{own_command(Own::enable, path)});
  }
  return success();
}

Status WorkerRelay::detached(const WorkerPath& session, MessageFields& event,
                             std::vector<RelayStep>& steps) {
  if (auto status = check_event(event); !status) return status;
  WorkerPath path = session;
  path.push_back(std::move(event.session_id.text));
  if (workers_.contains(path)) {
    end_workers_under(path, steps);
    return success();
  }
  if (recently_ended(path)) return success();  // detached by the tool, or refused
  return Error("NodeWorker.detachedFromWorker names unknown worker session " + shown(path));
}

Status WorkerRelay::received(const WorkerPath& session, MessageFields& event,
                             std::vector<RelayStep>& steps) {
  if (auto status = check_event(event); !status) return status;
  if (event.message.type != Type::string) {
    return Error("NodeWorker.receivedMessageFromWorker has no string params.message");
  }
  WorkerPath path = session;
  path.push_back(std::move(event.session_id.text));
  if (workers_.contains(path)) return from_worker(path, std::move(event.message.text), steps);
  // Node.js sends a worker's last messages even after reporting it detached.
  if (recently_ended(path)) return success();
  return Error("NodeWorker.receivedMessageFromWorker names unknown worker session " + shown(path));
}

Status WorkerRelay::from_worker(const WorkerPath& path, std::string message,
                                std::vector<RelayStep>& steps) {
  auto read = read_fields(message);
  if (!read) {
    return std::move(read).error().context("message of worker " + shown(path) +
                                           " is not valid JSON");
  }
  MessageFields& fields = read.value();
  if (fields.root.type != Type::object) {
    return Error("message of worker " + shown(path) + " is not a JSON object");
  }
  if (fields.id.type == Type::integer && fields.id.integer >= tool_ids_in_worker_sessions) {
    return success();  // an answer to the tool's own command
  }
  if (fields.id.type == Type::absent && fields.method.type == Type::string &&
      fields.method.text.starts_with("NodeWorker.")) {
    return worker_event(path, fields, steps);  // the workers this worker started
  }
  Worker& worker = workers_.at(path);
  if (worker.start_pause != StartPause::none && fields.method.type == Type::string) {
    // Node.js pauses a worker it held for its debugger before the worker's first statement, as
    // if the user had asked for a break on start. Nobody did: the pause is let go, unseen, so
    // that the worker runs to its first breakpoint or debugger statement, as the main thread
    // does.
    if (worker.start_pause == StartPause::expected && fields.method.text == "Debugger.paused") {
      if (fields.reason.type == Type::string && fields.reason.text == "Break on start") {
        worker.start_pause = StartPause::resuming;
        steps.push_back(SendToInspector{own_command(Own::resume, path)});
        return success();
      }
      worker.start_pause = StartPause::none;
    } else if (worker.start_pause == StartPause::resuming &&
               fields.method.text == "Debugger.resumed") {
      worker.start_pause = StartPause::none;
      return success();
    }
  }
  steps.push_back(ToWorkerFrontend{path, std::move(message)});
  return success();
}

Result<std::string> WorkerRelay::to_worker(const WorkerPath& path,
                                           std::string_view frontend_message) {
  if (path.empty() && role_ == RelayRole::carries_process) return to_process(frontend_message);
  const auto worker = workers_.find(path);
  if (worker == workers_.end()) return Error("no worker " + shown(path) + " is attached");
  auto read = read_frontend_message(frontend_message, limits_.message_bytes);
  if (!read) return std::move(read).error();
  const MessageFields& fields = read.value();
  auto wrapped = wrap(path, std::string(frontend_message), limits_.message_bytes);
  if (!wrapped) return std::move(wrapped).error();
  if (fields.method.type == Type::string &&
      fields.method.text == "Runtime.runIfWaitingForDebugger") {
    worker->second.waiting = false;
  }
  return wrapped;
}

Result<std::string> WorkerRelay::to_process(std::string_view frontend_message) {
  auto read = read_frontend_message(frontend_message, limits_.message_bytes);
  if (!read) return std::move(read).error();
  return std::string(frontend_message);
}

Result<std::vector<RelayStep>> WorkerRelay::detach(const WorkerPath& path) {
  const auto worker = workers_.find(path);
  if (worker == workers_.end()) return Error("no worker " + shown(path) + " is attached");
  std::vector<RelayStep> steps;
  // Its nested workers lose their sessions with it: any still waiting would never run.
  for (auto nested = std::next(worker); nested != workers_.end() && under(nested->first, path);
       ++nested) {
    if (nested->second.waiting) {
      steps.push_back(SendToInspector{own_command(Own::run, nested->first)});
    }
  }
  let_go(path, worker->second.waiting, steps);
  end_workers_under(path, steps);
  return steps;
}

std::vector<RelayStep> WorkerRelay::inspector_gone() {
  std::vector<RelayStep> steps;
  end_workers_under({}, steps);
  ended_.clear();
  support_ = WorkerSupport::unknown;
  enable_id_ = 0;
  last_session_id_ = 0;
  last_tool_id_ = tool_ids_in_worker_sessions - 1;
  started_ = 0;
  return steps;
}

std::string WorkerRelay::own_command(Own command, const WorkerPath& session,
                                     std::string_view target) {
  Json text = Json::object();
  text["id"] = session.empty() ? next_session_id() : next_tool_id();
  switch (command) {
    case Own::enable:
      text["method"] = "NodeWorker.enable";
      text["params"] = {{"waitForDebuggerOnStart", true}};
      break;
    case Own::run:
      text["method"] = "Runtime.runIfWaitingForDebugger";
      break;
    case Own::resume:
      text["method"] = "Debugger.resume";
      break;
    case Own::notify_finished:
      text["method"] = "NodeRuntime.notifyWhenWaitingForDisconnect";
      text["params"] = {{"enabled", true}};
      break;
    case Own::detach:
      text["method"] = "NodeWorker.detach";
      text["params"] = {{"sessionId", target}};
      break;
  }
  // Session ids are short and the nesting is bounded, so the tool's own commands stay small.
  return std::move(wrap(session, text_of(text), std::numeric_limits<std::size_t>::max())).value();
}

Result<std::string> WorkerRelay::wrap(const WorkerPath& session, std::string command,
                                      std::size_t bound) {
  for (std::size_t level = session.size(); level-- > 0;) {
    Json wrapper = Json::object();
    // The outermost level is the tool's session; each inner one a worker's, shared with its
    // frontend.
    wrapper["id"] = level == 0 ? next_session_id() : next_tool_id();
    wrapper["method"] = "NodeWorker.sendMessageToWorker";
    wrapper["params"] = Json::object();
    wrapper["params"]["message"] = std::move(command);
    wrapper["params"]["sessionId"] = session[level];
    command = text_of(wrapper);
    if (command.size() > bound) {
      return Error("the message for worker " + shown(session) + " would be " +
                   std::to_string(command.size()) + " bytes once wrapped, over the limit of " +
                   std::to_string(bound) + " bytes");
    }
  }
  return command;
}

void WorkerRelay::let_go(const WorkerPath& path, bool waiting, std::vector<RelayStep>& steps) {
  // Node.js keeps a worker that waits for its debugger waiting after a detach.
  if (waiting) steps.push_back(SendToInspector{own_command(Own::run, path)});
  const WorkerPath parent(path.begin(), path.end() - 1);
  steps.push_back(SendToInspector{own_command(Own::detach, parent, path.back())});
}

void WorkerRelay::end_workers_under(const WorkerPath& root, std::vector<RelayStep>& steps) {
  std::vector<std::pair<WorkerPath, std::uint64_t>> ending;
  for (auto worker = workers_.lower_bound(root);
       worker != workers_.end() && under(worker->first, root);) {
    ending.emplace_back(worker->first, worker->second.started);
    worker = workers_.erase(worker);
  }
  // The deepest first; on one level, in the order they started.
  std::sort(ending.begin(), ending.end(), [](const auto& a, const auto& b) {
    if (a.first.size() != b.first.size()) return a.first.size() > b.first.size();
    return a.second < b.second;
  });
  for (auto& [path, started] : ending) {
    steps.push_back(WorkerEnded{path});
    remember_ended(std::move(path));
  }
}

void WorkerRelay::remember_ended(WorkerPath path) {
  ended_.push_back(std::move(path));
  while (ended_.size() > limits_.workers) ended_.pop_front();
}

bool WorkerRelay::recently_ended(const WorkerPath& path) const {
  return std::find(ended_.begin(), ended_.end(), path) != ended_.end();
}

std::int64_t WorkerRelay::next_session_id() {
  // Carrying the process, the tool's session is shared with a frontend as a worker's is.
  if (role_ == RelayRole::carries_process) return next_tool_id();
  last_session_id_ = last_session_id_ >= int32_top ? 1 : last_session_id_ + 1;
  return last_session_id_;
}

std::int64_t WorkerRelay::next_tool_id() {
  last_tool_id_ = last_tool_id_ >= int32_top ? tool_ids_in_worker_sessions : last_tool_id_ + 1;
  return last_tool_id_;
}

}  // namespace tavrik
