// A session of the tool's own as a host drives it: NUL-separated steps, each "s" (start), "g" (the
// inspector gone), "i" and a message from the inspector, "f" and a worker frontend's message, or
// "d" (the user closes a worker's frontend); after "f" and "d" one byte picks the worker. A field
// with any other first byte is a message from the inspector as it stands. The fuzzer keeps its own
// list of the workers shown and checks each step against it, with small bounds so that it meets
// them.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_check.hpp"
#include "worker_relay.hpp"

namespace {

using tavrik::RelayStep;
using tavrik::WorkerPath;
using tavrik::WorkerRelay;
using Json = nlohmann::json;

constexpr tavrik::RelayLimits limits{.message_bytes = 2048, .depth = 3, .workers = 4};
constexpr std::int64_t tool_ids = tavrik::tool_ids_in_worker_sessions;
constexpr std::int64_t int32_top = 2147483647;

bool under(const WorkerPath& path, const WorkerPath& root) {
  return path.size() >= root.size() && std::equal(root.begin(), root.end(), path.begin());
}

// A text the tool sends, taken apart level by level. Every level is a command with a 32-bit id;
// inside a worker's session (every level but the first) the tool's own ids are in its range. A
// frontend's message is the innermost of `frontend_levels` wrappers and may have another id (and
// be anything, a wrapper of its own included); the tool's own commands are never wrappers.
struct Unwrapped {
  WorkerPath sessions;
  std::string innermost;
};

Unwrapped unwrap_checked(std::string text, std::optional<std::size_t> frontend_levels) {
  Unwrapped result;
  for (std::size_t level = 0;; ++level) {
    TAVRIK_FUZZ_CHECK(Json::accept(text));
    const Json command = Json::parse(text);
    if (frontend_levels && level == *frontend_levels) break;
    TAVRIK_FUZZ_CHECK(command.is_object());
    const auto id = command.find("id");
    TAVRIK_FUZZ_CHECK(id != command.end() && id->is_number_integer());
    const auto value = id->get<std::int64_t>();
    TAVRIK_FUZZ_CHECK(value <= int32_top);
    TAVRIK_FUZZ_CHECK(value >= (level == 0 ? 1 : tool_ids));
    const auto method = command.find("method");
    TAVRIK_FUZZ_CHECK(method != command.end() && method->is_string());
    if (*method != "NodeWorker.sendMessageToWorker") {
      TAVRIK_FUZZ_CHECK(!frontend_levels);
      break;
    }
    const Json& params = command.at("params");
    result.sessions.push_back(params.at("sessionId").get<std::string>());
    text = params.at("message").get<std::string>();
  }
  result.innermost = text;
  return result;
}

// What the relay may tell a frontend: a JSON object that is no answer to the tool.
void check_for_frontend(const std::string& message) {
  TAVRIK_FUZZ_CHECK(message.find('\0') == std::string::npos && Json::accept(message));
  const Json parsed = Json::parse(message);
  TAVRIK_FUZZ_CHECK(parsed.is_object());
  const auto id = parsed.find("id");
  if (id != parsed.end() && id->is_number_integer()) {
    TAVRIK_FUZZ_CHECK(id->get<std::int64_t>() < tool_ids);
  }
}

class Driver {
 public:
  void steps(const std::vector<RelayStep>& steps) {
    for (const auto& step : steps) {
      if (const auto* started = std::get_if<tavrik::WorkerStarted>(&step)) {
        TAVRIK_FUZZ_CHECK(!shown_.contains(started->path));
        TAVRIK_FUZZ_CHECK(!started->path.empty() && started->path.size() <= limits.depth);
        TAVRIK_FUZZ_CHECK(!started->title.empty());
        shown_[started->path] = true;
        TAVRIK_FUZZ_CHECK(shown_.size() <= limits.workers);
      } else if (const auto* ended = std::get_if<tavrik::WorkerEnded>(&step)) {
        TAVRIK_FUZZ_CHECK(shown_.erase(ended->path) == 1);
        // Its nested workers ended before it.
        for (const auto& [path, unused] : shown_) TAVRIK_FUZZ_CHECK(!under(path, ended->path));
      } else if (const auto* message = std::get_if<tavrik::ToWorkerFrontend>(&step)) {
        TAVRIK_FUZZ_CHECK(shown_.contains(message->path));
        check_for_frontend(message->message);
      } else if (const auto* send = std::get_if<tavrik::SendToInspector>(&step)) {
        (void)unwrap_checked(send->text, std::nullopt);
      } else {
        const auto& refused = std::get<tavrik::WorkerRefused>(step);
        TAVRIK_FUZZ_CHECK(!shown_.contains(refused.path));
        TAVRIK_FUZZ_CHECK(!refused.reason.message().empty());
      }
    }
    TAVRIK_FUZZ_CHECK(relay_.worker_count() == shown_.size());
  }

  bool from_inspector(std::string_view text) {
    auto result = relay_.from_inspector(text);
    if (!result) {
      TAVRIK_FUZZ_CHECK(relay_.worker_count() == shown_.size());
      return false;
    }
    TAVRIK_FUZZ_CHECK(text.size() <= limits.message_bytes);
    steps(result.value());
    return true;
  }

  bool to_worker(unsigned char pick, std::string_view message) {
    const WorkerPath path = picked(pick);
    const auto wrapped = relay_.to_worker(path, message);
    TAVRIK_FUZZ_CHECK(relay_.worker_count() == shown_.size());
    if (!wrapped) return false;
    TAVRIK_FUZZ_CHECK(shown_.contains(path));
    TAVRIK_FUZZ_CHECK(wrapped.value().size() <= limits.message_bytes);
    const auto taken_apart = unwrap_checked(wrapped.value(), path.size());
    TAVRIK_FUZZ_CHECK(taken_apart.sessions == path);
    TAVRIK_FUZZ_CHECK(taken_apart.innermost == message);
    return true;
  }

  bool detach(unsigned char pick) {
    const WorkerPath path = picked(pick);
    auto result = relay_.detach(path);
    if (!result) {
      TAVRIK_FUZZ_CHECK(!shown_.contains(path));
      return false;
    }
    steps(result.value());
    for (const auto& [shown, unused] : shown_) TAVRIK_FUZZ_CHECK(!under(shown, path));
    return true;
  }

  std::size_t shown() const { return shown_.size(); }

  void gone() {
    steps(relay_.inspector_gone());
    TAVRIK_FUZZ_CHECK(shown_.empty());
    TAVRIK_FUZZ_CHECK(relay_.support() == tavrik::WorkerSupport::unknown);
  }

  void start() { (void)unwrap_checked(relay_.start(), std::nullopt); }

 private:
  // A worker shown, or one never attached when none is.
  WorkerPath picked(unsigned char pick) const {
    if (shown_.empty()) return {"1"};
    auto it = shown_.begin();
    std::advance(it, pick % shown_.size());
    return it->first;
  }

  WorkerRelay relay_{limits};
  std::map<WorkerPath, bool> shown_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Driver driver;
  for (const std::string& field : tavrik::fuzz::split_at_nul(tavrik::fuzz::as_text(data, size))) {
    const std::string_view rest =
        field.empty() ? std::string_view{} : std::string_view(field).substr(1);
    switch (field.empty() ? '\0' : field[0]) {
      case 's':
        driver.start();
        break;
      case 'g':
        driver.gone();
        break;
      case 'i':
        driver.from_inspector(rest);
        break;
      case 'f':
        driver.to_worker(rest.empty() ? 0 : static_cast<unsigned char>(rest[0]),
                         rest.empty() ? rest : rest.substr(1));
        break;
      case 'd':
        driver.detach(rest.empty() ? 0 : static_cast<unsigned char>(rest[0]));
        break;
      default:
        driver.from_inspector(field);
        break;
    }
  }
  // Whatever came before, the relay still works once the session is new.
  driver.gone();
  driver.start();
  TAVRIK_FUZZ_CHECK(driver.from_inspector(
      R"({"method":"NodeWorker.attachedToWorker","params":{"sessionId":"1","waitingForDebugger":true}})"));
  TAVRIK_FUZZ_CHECK(driver.shown() == 1);
  TAVRIK_FUZZ_CHECK(driver.to_worker(0, R"({"id":1,"method":"Runtime.runIfWaitingForDebugger"})"));
  TAVRIK_FUZZ_CHECK(driver.detach(0));
  TAVRIK_FUZZ_CHECK(driver.shown() == 0);
  return 0;
}
