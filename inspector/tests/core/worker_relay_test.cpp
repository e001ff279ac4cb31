// The routing of worker threads through the tool's own session, driven as a host drives it: texts
// in, steps out. The texts marked as Node.js's were captured from Node.js 22; 18, 20 and 24 send
// the same shapes.
#include "worker_relay.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrik {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

std::string joined(const WorkerPath& path) {
  std::string text;
  for (const auto& id : path) text += (text.empty() ? "" : "/") + id;
  return text;
}

std::string describe(const RelayStep& step) {
  if (const auto* s = std::get_if<WorkerStarted>(&step)) {
    return "started " + joined(s->path) + " | " + s->title + " | " + s->url +
           (s->waiting ? " | waiting" : "");
  }
  if (const auto* s = std::get_if<WorkerEnded>(&step)) return "ended " + joined(s->path);
  if (const auto* s = std::get_if<ToWorkerFrontend>(&step)) {
    return "to " + joined(s->path) + ": " + s->message;
  }
  if (const auto* s = std::get_if<SendToInspector>(&step)) return "send " + s->text;
  const auto& refused = std::get<WorkerRefused>(step);
  return "refused " + joined(refused.path) + ": " + refused.reason.message();
}

std::string report(const Error& error) { return format_error_report(error); }

Lines described(const std::vector<RelayStep>& steps) {
  Lines lines;
  for (const auto& step : steps) lines.push_back(describe(step));
  return lines;
}

// The steps for one message, which must be accepted.
Lines steps_for(WorkerRelay& relay, std::string_view text) {
  auto steps = relay.from_inspector(text);
  if (!steps) {
    ADD_FAILURE() << "refused: " << report(steps.error()) << "for: " << text;
    return {};
  }
  return described(steps.value());
}

// `inner`, a message of the session at `path`, as the tool's session receives it.
std::string from_session(const WorkerPath& path, std::string inner) {
  for (auto level = path.size(); level-- > 0;) {
    inner = Json{{"method", "NodeWorker.receivedMessageFromWorker"},
                 {"params", {{"sessionId", path[level]}, {"message", inner}}}}
                .dump();
  }
  return inner;
}

std::string attached(const std::string& session, const std::string& title, bool waiting) {
  return Json{
      {"method", "NodeWorker.attachedToWorker"},
      {"params",
       {{"sessionId", session},
        {"workerInfo",
         {{"workerId", session}, {"type", "worker"}, {"title", title}, {"url", "file:///w.js"}}},
        {"waitingForDebugger", waiting}}}}
      .dump();
}

std::string detached(const std::string& session) {
  return Json{{"method", "NodeWorker.detachedFromWorker"}, {"params", {{"sessionId", session}}}}
      .dump();
}

// A worker at `path`, reported in its parent's session, waiting or not.
void attach(WorkerRelay& relay, const WorkerPath& path, bool waiting = true) {
  const WorkerPath parent(path.begin(), path.end() - 1);
  const auto steps = relay.from_inspector(from_session(parent, attached(path.back(), "", waiting)));
  ASSERT_TRUE(steps.ok()) << report(steps.error());
  ASSERT_FALSE(steps.value().empty());
  ASSERT_TRUE(std::holds_alternative<WorkerStarted>(steps.value().front()))
      << describe(steps.value().front());
}

// A text the tool sends, taken apart: the session of each wrapping level, outermost first, the
// ids of all its commands, and the innermost text.
struct Unwrapped {
  WorkerPath sessions;
  std::vector<std::int64_t> ids;
  std::string innermost;
};

Unwrapped unwrap(std::string text) {
  Unwrapped result;
  for (;;) {
    const Json command = Json::parse(text);
    result.ids.push_back(command.at("id").get<std::int64_t>());
    if (command.value("method", "") != "NodeWorker.sendMessageToWorker") break;
    result.sessions.push_back(command.at("params").at("sessionId").get<std::string>());
    text = command.at("params").at("message").get<std::string>();
  }
  result.innermost = text;
  return result;
}

// As Node.js 22 sent them for `new Worker(file, {name: 'outer "q"'})` and its first messages.
const std::string node_attached =
    R"({"method":"NodeWorker.attachedToWorker","params":{"sessionId":"1","workerInfo":{"workerId":"1","type":"worker","title":"[worker 1] outer \"q\"","url":"file:///tmp/relaycap/app.js"},"waitingForDebugger":true}})";
const std::string node_context_created =
    R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"1","message":"{\"method\":\"Runtime.executionContextCreated\",\"params\":{\"context\":{\"id\":1,\"origin\":\"\",\"name\":\"Worker[1]\",\"uniqueId\":\"1248011118388397522.7897237653388987537\",\"auxData\":{\"isDefault\":true}}}}"}})";
const std::string node_answer_to_frontend =
    R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"1","message":"{\"id\":1,\"result\":{}}"}})";
// Node.js's answer to NodeWorker.enable inside a worker's session, with the id the tool gave.
const std::string node_no_nested_workers =
    R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"1","message":"{\"id\":1073741824,\"error\":{\"code\":-32601,\"message\":\"'NodeWorker.enable' wasn't found\"}}"}})";
const std::string node_detached =
    R"({"method":"NodeWorker.detachedFromWorker","params":{"sessionId":"1"}})";

TEST(WorkerRelay, AWorkerFromStartToEnd) {
  WorkerRelay relay;
  EXPECT_EQ(relay.start(),
            R"({"id":1,"method":"NodeWorker.enable","params":{"waitForDebuggerOnStart":true}})");
  EXPECT_EQ(relay.support(), WorkerSupport::unknown);
  EXPECT_EQ(steps_for(relay, R"({"id":1,"result":{}})"), Lines{});
  EXPECT_EQ(relay.support(), WorkerSupport::offered);

  EXPECT_EQ(
      steps_for(relay, node_attached),
      (Lines{
          R"(started 1 | [worker 1] outer "q" | file:///tmp/relaycap/app.js | waiting)",
          R"(send {"id":2,"method":"NodeWorker.sendMessageToWorker","params":{"message":"{\"id\":1073741824,\"method\":\"NodeWorker.enable\",\"params\":{\"waitForDebuggerOnStart\":true}}","sessionId":"1"}})",
      }));
  EXPECT_EQ(steps_for(relay, R"({"id":2,"result":{}})"), Lines{});
  EXPECT_EQ(steps_for(relay, node_no_nested_workers), Lines{});

  const auto sent = relay.to_worker({"1"}, R"({"id":1,"method":"Runtime.enable"})");
  ASSERT_TRUE(sent.ok()) << report(sent.error());
  EXPECT_EQ(
      sent.value(),
      R"({"id":3,"method":"NodeWorker.sendMessageToWorker","params":{"message":"{\"id\":1,\"method\":\"Runtime.enable\"}","sessionId":"1"}})");
  EXPECT_EQ(steps_for(relay, R"({"id":3,"result":{}})"), Lines{});
  EXPECT_EQ(
      steps_for(relay, node_context_created),
      Lines{
          R"(to 1: {"method":"Runtime.executionContextCreated","params":{"context":{"id":1,"origin":"","name":"Worker[1]","uniqueId":"1248011118388397522.7897237653388987537","auxData":{"isDefault":true}}}})"});
  EXPECT_EQ(steps_for(relay, node_answer_to_frontend), Lines{R"(to 1: {"id":1,"result":{}})"});
  EXPECT_EQ(relay.worker_count(), 1u);

  EXPECT_EQ(steps_for(relay, node_detached), Lines{"ended 1"});
  EXPECT_EQ(relay.worker_count(), 0u);
  EXPECT_FALSE(relay.to_worker({"1"}, R"({"id":2,"method":"Runtime.enable"})").ok());
}

TEST(WorkerRelay, WorkersStartedByWorkersAsNodeReportsThem) {
  // Node.js reports a worker's own workers on the process's session, beside it, and answers the
  // enable inside the worker's session with an error: each is a worker of one level.
  WorkerRelay relay;
  (void)relay.start();
  (void)steps_for(relay, R"({"id":1,"result":{}})");
  (void)steps_for(relay, node_attached);
  EXPECT_EQ(steps_for(relay, node_no_nested_workers), Lines{});
  const Lines steps = steps_for(
      relay,
      R"({"method":"NodeWorker.attachedToWorker","params":{"sessionId":"2","workerInfo":{"workerId":"2","type":"worker","title":"[worker 2]","url":"file:///tmp/relaycap/app.js"},"waitingForDebugger":true}})");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], "started 2 | [worker 2] | file:///tmp/relaycap/app.js | waiting");
  // When the outer worker exits, Node.js reports the inner one first.
  EXPECT_EQ(steps_for(relay, detached("2")), Lines{"ended 2"});
  EXPECT_EQ(steps_for(relay, detached("1")), Lines{"ended 1"});
}

TEST(WorkerRelay, DenoReportsItsWorkersTheSameWay) {
  // As Deno 2.9 sent them: its own worker type and title, a workerId beside each relayed message,
  // and the enable inside a worker's session answered (its workers' workers still come on the
  // process's session).
  WorkerRelay relay;
  (void)relay.start();
  EXPECT_EQ(steps_for(relay, R"({"id":1,"result":{}})"), Lines{});
  EXPECT_EQ(relay.support(), WorkerSupport::offered);
  const Lines steps = steps_for(
      relay,
      R"({"method":"NodeWorker.attachedToWorker","params":{"sessionId":"1","workerInfo":{"workerId":"1","type":"node_worker","title":"worker [1]","url":"file:///tmp/relaycap/deno_worker.js"},"waitingForDebugger":true}})");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], "started 1 | worker [1] | file:///tmp/relaycap/deno_worker.js | waiting");
  EXPECT_EQ(
      steps_for(
          relay,
          R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"1","message":"{\"id\":1073741824,\"result\":{}}","workerId":"1"}})"),
      Lines{});
  EXPECT_EQ(
      steps_for(
          relay,
          R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"1","message":"{\"id\":1,\"result\":{}}","workerId":"1"}})"),
      Lines{R"(to 1: {"id":1,"result":{}})"});
  // An event on the tool's session that it never enabled.
  EXPECT_EQ(
      steps_for(
          relay,
          R"({"method":"Runtime.executionContextDestroyed","params":{"executionContextId":1}})"),
      Lines{});
}

TEST(WorkerRelay, AWorkerReportedInsideItsParentsSession) {
  WorkerRelay relay;
  (void)relay.start();
  attach(relay, {"1"});

  const auto steps = relay.from_inspector(from_session({"1"}, attached("5", "inner", true)));
  ASSERT_TRUE(steps.ok()) << report(steps.error());
  ASSERT_EQ(steps.value().size(), 2u);
  EXPECT_EQ(describe(steps.value()[0]), "started 1/5 | inner | file:///w.js | waiting");
  // Its session too is asked for the workers it starts, through its parent's session.
  const auto enable = unwrap(std::get<SendToInspector>(steps.value()[1]).text);
  EXPECT_EQ(enable.sessions, (WorkerPath{"1", "5"}));
  EXPECT_EQ(enable.ids, (std::vector<std::int64_t>{3, 1073741826, 1073741825}));
  EXPECT_EQ(Json::parse(enable.innermost).at("method"), "NodeWorker.enable");

  // Its messages come wrapped twice and reach its own frontend as it wrote them.
  const std::string message = R"({"method":"Debugger.paused", "params":{"reason":"other"}})";
  EXPECT_EQ(steps_for(relay, from_session({"1", "5"}, message)), Lines{"to 1/5: " + message});
  EXPECT_EQ(steps_for(relay, from_session({"1"}, message)), Lines{"to 1: " + message});

  // And its frontend's messages go out wrapped twice.
  const std::string command = R"({"id":7,"method":"Debugger.resume"})";
  const auto sent = relay.to_worker({"1", "5"}, command);
  ASSERT_TRUE(sent.ok()) << report(sent.error());
  const auto wrapped = unwrap(sent.value());
  EXPECT_EQ(wrapped.sessions, (WorkerPath{"1", "5"}));
  EXPECT_EQ(wrapped.innermost, command);

  EXPECT_EQ(steps_for(relay, from_session({"1"}, detached("5"))), Lines{"ended 1/5"});
  EXPECT_EQ(relay.worker_count(), 1u);
}

TEST(WorkerRelay, AWorkersNestedWorkersEndBeforeIt) {
  WorkerRelay relay;
  (void)relay.start();
  for (const WorkerPath& path :
       {WorkerPath{"1"}, {"1", "5"}, {"2"}, {"1", "6"}, {"1", "5", "9"}, {"1", "10"}}) {
    attach(relay, path);
  }
  // The deepest first, then in the order they started ("10" sorts before "5" as text).
  EXPECT_EQ(steps_for(relay, detached("1")),
            (Lines{"ended 1/5/9", "ended 1/5", "ended 1/6", "ended 1/10", "ended 1"}));
  EXPECT_EQ(relay.worker_count(), 1u);
  // Their last messages may still come, and are dropped.
  EXPECT_EQ(steps_for(relay, from_session({"1", "5"}, R"({"method":"Runtime.consoleAPICalled"})")),
            Lines{});
}

TEST(WorkerRelay, OnlyTheFrontendsOwnMessagesReachIt) {
  struct Case {
    std::string message;  // from worker 1
    bool to_frontend;
  };
  const Case cases[] = {
      // Answers to the tool's own commands in the worker's session, whatever they say.
      {R"({"id":1073741824,"result":{}})", false},
      {R"({"id":2147483647,"error":{"code":-32601,"message":"'NodeWorker.enable' wasn't found"}})",
       false},
      {R"({"error":{"code":-32601,"message":"x"},"id":1073741900})", false},
      // The worker's report of workers it started belongs to the tool.
      {from_session({"77"}, R"({"id":1073741825,"result":{}})"), false},
      // Everything else is the frontend's, answers without an id included (as Node.js answers
      // a command whose id it cannot read).
      {R"({"id":1073741823,"result":{}})", true},
      {R"({"id":1,"result":{"result":{"type":"number","value":1}}})", true},
      {R"({"id":-5,"result":{}})", true},
      {R"({"error":{"code":-32600,"message":"Message must have integer 'id' property"}})", true},
      {R"({"method":"Runtime.consoleAPICalled","params":{}})", true},
      {R"({"method":"NodeWorker.x","id":3})", true},
      {R"({})", true},
  };
  WorkerRelay relay;
  (void)relay.start();
  attach(relay, {"1"});
  attach(relay, {"1", "77"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(steps_for(relay, from_session({"1"}, c.message)),
              c.to_frontend ? Lines{"to 1: " + c.message} : Lines{});
  }
}

TEST(WorkerRelay, TheToolsIdsInsideWorkerSessionsAreNeverTheFrontends) {
  WorkerRelay relay;
  (void)relay.start();
  struct Sent {
    std::string text;
    bool frontends;  // the innermost command is a frontend's
  };
  std::vector<Sent> sent;
  const auto keep_sends = [&](const std::vector<RelayStep>& steps) {
    for (const auto& step : steps) {
      if (const auto* send = std::get_if<SendToInspector>(&step))
        sent.push_back({send->text, false});
    }
  };
  for (const WorkerPath& path : {WorkerPath{"1"}, {"1", "2"}, {"1", "2", "3"}}) {
    const WorkerPath parent(path.begin(), path.end() - 1);
    const auto steps = relay.from_inspector(from_session(parent, attached(path.back(), "", true)));
    ASSERT_TRUE(steps.ok());
    keep_sends(steps.value());
  }
  for (int id = 1; id <= 3; ++id) {
    const auto wrapped = relay.to_worker({"1", "2", "3"}, R"({"id":)" + std::to_string(id) + "}");
    ASSERT_TRUE(wrapped.ok());
    sent.push_back({wrapped.value(), true});
  }
  const auto detach = relay.detach({"1"});
  ASSERT_TRUE(detach.ok());
  keep_sends(detach.value());
  ASSERT_EQ(sent.size(), 3u + 3u + 4u);  // 3 enables, 3 relayed, run 1/2/3, 1/2, 1, detach 1
  for (const auto& [text, frontends] : sent) {
    SCOPED_TRACE(text);
    const auto ids = unwrap(text).ids;
    // The first id is on the tool's own session; every other one in a worker's session, where
    // only the frontend's own command may have an id below the tool's range. All are 32-bit.
    EXPECT_GE(ids.front(), 1);
    const std::size_t tools = frontends ? ids.size() - 1 : ids.size();
    for (std::size_t level = 1; level < tools; ++level) {
      EXPECT_GE(ids[level], tool_ids_in_worker_sessions);
    }
    for (const auto id : ids) EXPECT_LE(id, INT32_MAX);
  }

  // The frontend may use only ids below the tool's range, and 32-bit ones (Node.js answers a
  // larger id with another).
  struct Case {
    std::string message;
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {R"({"id":1,"method":"Runtime.enable"})", ""},
      {R"({"id":0})", ""},
      {R"({"id":-2147483648})", ""},
      {R"({"id":1073741823})", ""},
      {R"({"id":1073741824})",
       "worker frontend message id 1073741824 is outside the frontend's ids, -2147483648 to "
       "1073741823"},
      {R"({"id":1099511627776})",
       "worker frontend message id 1099511627776 is outside the frontend's ids, -2147483648 to "
       "1073741823"},
      {R"({"id":-2147483649})",
       "worker frontend message id -2147483649 is outside the frontend's ids, -2147483648 to "
       "1073741823"},
      {R"({"id":18446744073709551615})", "worker frontend message has no integer id"},
      {R"({"id":1.5})", "worker frontend message has no integer id"},
      {R"({"id":"1"})", "worker frontend message has no integer id"},
      {R"({"method":"Runtime.enable"})", "worker frontend message has no integer id"},
      {R"([1])", "worker frontend message is not a JSON object"},
      {R"({"id":1)", "worker frontend message is not valid JSON"},
  };
  attach(relay, {"4"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto wrapped = relay.to_worker({"4"}, c.message);
    if (c.error.empty()) {
      ASSERT_TRUE(wrapped.ok()) << report(wrapped.error());
      EXPECT_EQ(unwrap(wrapped.value()).innermost, c.message);
    } else {
      ASSERT_FALSE(wrapped.ok());
      EXPECT_EQ(wrapped.error().message(), c.error);
    }
  }
}

TEST(WorkerRelay, AHeldWorkersStartPauseIsLetGoUnseenAndItsLaterPausesReachTheFrontend) {
  const auto paused = [](const std::string& reason) {
    return Json{{"method", "Debugger.paused"},
                {"params", {{"callFrames", Json::array()}, {"reason", reason}}}}
        .dump();
  };
  const std::string resumed = R"({"method":"Debugger.resumed","params":{}})";
  for (const bool waiting : {true, false}) {
    WorkerRelay relay;
    relay.start();
    steps_for(relay, R"({"id":1,"result":{}})");
    attach(relay, {"1"}, waiting);
    const auto start_pause = steps_for(relay, from_session({"1"}, paused("Break on start")));
    if (!waiting) {
      // A worker the tool did not hold pauses at its start only when someone asked for it.
      EXPECT_EQ(start_pause, (Lines{"to 1: " + paused("Break on start")}));
      continue;
    }
    ASSERT_EQ(start_pause.size(), 1U);
    const Unwrapped resume = unwrap(start_pause[0].substr(std::string("send ").size()));
    EXPECT_EQ(resume.sessions, WorkerPath{"1"});
    EXPECT_EQ(Json::parse(resume.innermost)["method"], "Debugger.resume");
    EXPECT_GE(resume.ids.back(), tool_ids_in_worker_sessions);
    EXPECT_EQ(steps_for(relay, from_session({"1"}, resumed)), Lines{});
    // The user's own stop, a debugger statement on the first line, comes through, and so does
    // every pause and resume after it, whatever its reason.
    for (const std::string& message :
         {paused("other"), resumed, paused("Break on start"), resumed}) {
      EXPECT_EQ(steps_for(relay, from_session({"1"}, message)), (Lines{"to 1: " + message}));
    }
  }
}

TEST(WorkerRelay, AnInspectorWithoutWorkersIsNoFailure) {
  // Deno, workerd and Chromium answer the enable as a method they do not know.
  for (const std::string answer :
       {R"({"id":1,"error":{"code":-32601,"message":"'NodeWorker.enable' wasn't found"}})",
        R"({"error":{"code":-32601,"message":"Method not found"},"id":1})",
        R"({"id":1,"error":"unknown"})"}) {
    SCOPED_TRACE(answer);
    WorkerRelay relay;
    (void)relay.start();
    EXPECT_EQ(steps_for(relay, answer), Lines{});
    EXPECT_EQ(relay.support(), WorkerSupport::absent);
    EXPECT_EQ(relay.worker_count(), 0u);
    // Other events on the session are passed over, whoever sends them.
    EXPECT_EQ(steps_for(relay, R"({"method":"Runtime.executionContextCreated","params":{}})"),
              Lines{});
    EXPECT_EQ(steps_for(relay, R"({"id":7,"result":{}})"), Lines{});
  }
}

TEST(WorkerRelay, MalformedMessagesAreErrorsAndChangeNothing) {
  struct Case {
    std::string text;
    std::string error;
    std::string cause;  // empty: none checked
  };
  const std::string attached_to = R"({"method":"NodeWorker.attachedToWorker",)";
  const std::string received_by = R"({"method":"NodeWorker.receivedMessageFromWorker",)";
  const Case cases[] = {
      {"", "inspector message is not valid JSON",
       "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
       "parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {std::string("{\"id\":1,\"result\":{}}\0garbage", 28), "inspector message is not valid JSON",
       "invalid NUL byte at byte 21"},
      {R"({"id":1,"result":{}} {})", "inspector message is not valid JSON", ""},
      {"[1]", "inspector message is not a JSON object", ""},
      {R"("text")", "inspector message is not a JSON object", ""},
      {R"({"id":"1","result":{}})", "inspector answer id is not an integer", ""},
      {R"({"id":1})", "answer to NodeWorker.enable has neither result nor error", ""},
      {R"({"params":{}})", "inspector message is neither an answer nor an event", ""},
      {R"({"method":5})", "inspector message is neither an answer nor an event", ""},
      {R"({"method":"NodeWorker.attachedToWorker"})",
       "NodeWorker.attachedToWorker has no params object", ""},
      {attached_to + R"("params":[]})", "NodeWorker.attachedToWorker has no params object", ""},
      {attached_to + R"("params":{}})",
       "NodeWorker.attachedToWorker has no string params.sessionId", ""},
      {attached_to + R"("params":{"sessionId":2}})",
       "NodeWorker.attachedToWorker has no string params.sessionId", ""},
      {attached_to + R"("params":{"sessionId":"2","workerInfo":"w"}})",
       "NodeWorker.attachedToWorker params.workerInfo is a string, not an object", ""},
      {attached_to + R"("params":{"sessionId":"2","workerInfo":{"title":7}}})",
       "NodeWorker.attachedToWorker params.workerInfo.title is an integer, not a string", ""},
      {attached_to + R"("params":{"sessionId":"2","workerInfo":{"url":null}}})",
       "NodeWorker.attachedToWorker params.workerInfo.url is null, not a string", ""},
      {attached_to + R"("params":{"sessionId":"2","waitingForDebugger":"yes"}})",
       "NodeWorker.attachedToWorker params.waitingForDebugger is a string, not a boolean", ""},
      {attached_to + R"("params":{"sessionId":")" + std::string(257, '7') + R"("}})",
       "NodeWorker.attachedToWorker params.sessionId is longer than 256 bytes", ""},
      {attached_to + R"("params":{"sessionId":"1"}})",
       "NodeWorker.attachedToWorker names worker session 1, which is attached already", ""},
      {detached("3"), "NodeWorker.detachedFromWorker names unknown worker session 3", ""},
      {from_session({"1"}, detached("3")),
       "NodeWorker.detachedFromWorker names unknown worker session 1/3", ""},
      {from_session({"3"}, "{}"),
       "NodeWorker.receivedMessageFromWorker names unknown worker session 3", ""},
      {from_session({std::string(100, 'x')}, "{}"),
       "NodeWorker.receivedMessageFromWorker names unknown worker session " + std::string(64, 'x') +
           "...",
       ""},
      {received_by + R"("params":{"sessionId":"1","message":{}}})",
       "NodeWorker.receivedMessageFromWorker has no string params.message", ""},
      {from_session({"1"}, "{\"id\":1"), "message of worker 1 is not valid JSON",
       "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error while "
       "parsing object - unexpected end of input; expected '}'"},
      {from_session({"1"}, std::string("{}\0{}", 5)), "message of worker 1 is not valid JSON",
       "invalid NUL byte at byte 3"},
      {from_session({"1"}, "[]"), "message of worker 1 is not a JSON object", ""},
      {from_session({"1", "1"}, "{}"),
       "NodeWorker.receivedMessageFromWorker names unknown worker session 1/1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WorkerRelay relay;
    (void)relay.start();
    attach(relay, {"1"});
    const auto steps = relay.from_inspector(c.text);
    ASSERT_FALSE(steps.ok()) << c.text;
    EXPECT_EQ(steps.error().message(), c.error);
    if (!c.cause.empty()) {
      ASSERT_EQ(steps.error().causes().size(), 1u);
      EXPECT_EQ(steps.error().causes()[0], c.cause);
    }
    // Nothing changed, and the relay goes on.
    EXPECT_EQ(relay.worker_count(), 1u);
    EXPECT_EQ(relay.support(), WorkerSupport::unknown);
    EXPECT_EQ(steps_for(relay, from_session({"1"}, R"({"id":3})")), Lines{R"(to 1: {"id":3})"});
    EXPECT_EQ(steps_for(relay, R"({"id":1,"result":{}})"), Lines{});
    EXPECT_EQ(relay.support(), WorkerSupport::offered);
  }
}

TEST(WorkerRelay, TheTitleShown) {
  struct Case {
    std::string worker_info;  // JSON, or empty for none
    std::string title;
  };
  const Case cases[] = {
      {R"({"workerId":"4","title":"[worker 4] pool","url":"file:///p.js"})", "[worker 4] pool"},
      {R"({"workerId":"4","title":"","url":"file:///p.js"})", "file:///p.js"},
      {R"({"workerId":"4","url":"file:///p.js"})", "file:///p.js"},
      {R"({"workerId":"4"})", "worker 4"},
      {R"({})", "worker 9"},
      {"", "worker 9"},
      // Members repeated: the last counts, as in a document.
      {R"({"title":"a","title":"b"})", "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.worker_info);
    WorkerRelay relay;
    const std::string info = c.worker_info.empty() ? "" : R"(,"workerInfo":)" + c.worker_info;
    const Lines steps =
        steps_for(relay, R"({"method":"NodeWorker.attachedToWorker","params":{"sessionId":"9")" +
                             info + "}}");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].substr(0, steps[0].find(" | ", 12)), "started 9 | " + c.title);
  }
}

TEST(WorkerRelay, ClosingAFrontendLetsTheWorkerRunOn) {
  WorkerRelay relay;
  (void)relay.start();
  attach(relay, {"1"}, true);
  attach(relay, {"1", "5"}, true);
  attach(relay, {"1", "6"}, false);
  attach(relay, {"2"}, true);

  const auto steps = relay.detach({"1"});
  ASSERT_TRUE(steps.ok()) << report(steps.error());
  Lines shown;
  for (const auto& step : steps.value()) {
    if (const auto* send = std::get_if<SendToInspector>(&step)) {
      const auto command = unwrap(send->text);
      const Json innermost = Json::parse(command.innermost);
      shown.push_back("send to " + joined(command.sessions) + ": " +
                      innermost.at("method").get<std::string>() +
                      (innermost.contains("params") ? " " + innermost.at("params").dump() : ""));
    } else {
      shown.push_back(describe(step));
    }
  }
  // A worker still waiting would stay waiting after the detach: each one is let run first.
  EXPECT_EQ(shown, (Lines{
                       "send to 1/5: Runtime.runIfWaitingForDebugger",
                       "send to 1: Runtime.runIfWaitingForDebugger",
                       R"(send to : NodeWorker.detach {"sessionId":"1"})",
                       "ended 1/5",
                       "ended 1/6",
                       "ended 1",
                   }));
  EXPECT_EQ(relay.worker_count(), 1u);

  // Node.js reports the detach, answers it, then sends the worker's last message: all quiet.
  EXPECT_EQ(steps_for(relay, detached("1")), Lines{});
  EXPECT_EQ(steps_for(relay, R"({"id":9,"result":{}})"), Lines{});
  EXPECT_EQ(steps_for(relay, from_session({"1"}, R"({"id":1073741830,"result":{}})")), Lines{});
  EXPECT_EQ(steps_for(relay, from_session({"1", "5"}, R"({"method":"Runtime.consoleAPICalled"})")),
            Lines{});

  // A worker whose frontend let it run is only detached.
  ASSERT_TRUE(
      relay.to_worker({"2"}, R"({"id":4,"method":"Runtime.runIfWaitingForDebugger"})").ok());
  const auto second = relay.detach({"2"});
  ASSERT_TRUE(second.ok());
  ASSERT_EQ(second.value().size(), 2u);
  const auto only_detach = unwrap(std::get<SendToInspector>(second.value()[0]).text);
  EXPECT_TRUE(only_detach.sessions.empty());
  EXPECT_EQ(Json::parse(only_detach.innermost).at("method"), "NodeWorker.detach");
  EXPECT_EQ(describe(second.value()[1]), "ended 2");

  const auto unknown = relay.detach({"2"});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().message(), "no worker 2 is attached");
}

TEST(WorkerRelay, AnInspectorGoneEndsEveryWorker) {
  WorkerRelay relay;
  (void)relay.start();
  (void)steps_for(relay, R"({"id":1,"result":{}})");
  for (const WorkerPath& path : {WorkerPath{"1"}, {"2"}, {"1", "3"}}) attach(relay, path);
  EXPECT_EQ(described(relay.inspector_gone()), (Lines{"ended 1/3", "ended 1", "ended 2"}));
  EXPECT_EQ(relay.worker_count(), 0u);
  EXPECT_EQ(relay.support(), WorkerSupport::unknown);
  EXPECT_EQ(described(relay.inspector_gone()), Lines{});

  // A new session starts afresh: its ids count from 1 again, and the old sessions are unknown.
  EXPECT_EQ(relay.start(),
            R"({"id":1,"method":"NodeWorker.enable","params":{"waitForDebuggerOnStart":true}})");
  EXPECT_FALSE(relay.from_inspector(from_session({"1"}, "{}")).ok());
  attach(relay, {"1"});
  EXPECT_EQ(relay.worker_count(), 1u);
}

TEST(WorkerRelay, TheSizeOfAMessage) {
  // Padded with spaces to exactly the limit, then one byte more.
  constexpr std::size_t limit = 4096;
  WorkerRelay relay(RelayLimits{.message_bytes = limit});
  (void)relay.start();
  attach(relay, {"1"});
  std::string text = from_session({"1"}, R"({"id":2})");
  text.insert(1, limit - text.size(), ' ');
  EXPECT_EQ(steps_for(relay, text), Lines{R"(to 1: {"id":2})"});
  text.insert(1, " ");
  const auto over = relay.from_inspector(text);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().message(),
            "inspector message of 4097 bytes is over the limit of 4096 bytes");

  std::string frontend = R"({"id":2})";
  frontend.insert(1, limit + 1 - frontend.size(), ' ');
  const auto too_long = relay.to_worker({"1"}, frontend);
  ASSERT_FALSE(too_long.ok());
  EXPECT_EQ(too_long.error().message(),
            "worker frontend message of 4097 bytes is over the limit of 4096 bytes");

  // Wrapping escapes: a message within the limit may not be once wrapped.
  const std::string quotes = R"({"id":2,"x":")" + std::string(1000, '\'') + R"(\"\"\""})";
  const auto measure = [&](std::size_t bytes) {
    WorkerRelay sized(RelayLimits{.message_bytes = bytes});
    (void)sized.start();
    attach(sized, {"1"});
    attach(sized, {"1", "2"});
    return sized.to_worker({"1", "2"}, quotes);
  };
  const auto unbounded = measure(limit);
  ASSERT_TRUE(unbounded.ok());
  const std::size_t wrapped = unbounded.value().size();
  EXPECT_TRUE(measure(wrapped).ok());
  const auto one_less = measure(wrapped - 1);
  ASSERT_FALSE(one_less.ok());
  EXPECT_EQ(one_less.error().message(),
            "the message for worker 1/2 would be " + std::to_string(wrapped) +
                " bytes once wrapped, over the limit of " + std::to_string(wrapped - 1) + " bytes");
}

TEST(WorkerRelay, TheDepthOfWorkers) {
  WorkerRelay relay(RelayLimits{.depth = 2});
  (void)relay.start();
  attach(relay, {"1"});
  // At the limit: shown, but its session is not asked for more.
  EXPECT_EQ(steps_for(relay, from_session({"1"}, attached("2", "t", false))),
            Lines{"started 1/2 | t | file:///w.js"});
  // One over: let run, detached, and refused.
  const auto steps = relay.from_inspector(from_session({"1", "2"}, attached("3", "t", true)));
  ASSERT_TRUE(steps.ok()) << report(steps.error());
  ASSERT_EQ(steps.value().size(), 3u);
  const auto run = unwrap(std::get<SendToInspector>(steps.value()[0]).text);
  EXPECT_EQ(run.sessions, (WorkerPath{"1", "2", "3"}));
  EXPECT_EQ(Json::parse(run.innermost).at("method"), "Runtime.runIfWaitingForDebugger");
  const auto detach = unwrap(std::get<SendToInspector>(steps.value()[1]).text);
  EXPECT_EQ(detach.sessions, (WorkerPath{"1", "2"}));
  EXPECT_EQ(Json::parse(detach.innermost).at("params"), Json::parse(R"({"sessionId":"3"})"));
  EXPECT_EQ(describe(steps.value()[2]),
            "refused 1/2/3: worker 1/2/3 is nested 3 levels deep, more than the 2 shown");
  EXPECT_EQ(relay.worker_count(), 2u);
  // Its detach reported and its last messages are quiet.
  EXPECT_EQ(steps_for(relay, from_session({"1", "2"}, detached("3"))), Lines{});
}

TEST(WorkerRelay, TheNumberOfWorkers) {
  WorkerRelay relay(RelayLimits{.workers = 2});
  (void)relay.start();
  attach(relay, {"1"});
  attach(relay, {"1", "2"});
  // One over: not waiting, so only detached.
  const Lines refused = steps_for(relay, attached("3", "", false));
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0], R"(send {"id":4,"method":"NodeWorker.detach","params":{"sessionId":"3"}})");
  EXPECT_EQ(refused[1], "refused 3: worker 3 would be one more than the 2 workers shown at once");
  EXPECT_EQ(steps_for(relay, detached("3")), Lines{});
  EXPECT_EQ(relay.worker_count(), 2u);
  // Once one ends there is room again.
  EXPECT_EQ(steps_for(relay, from_session({"1"}, detached("2"))), Lines{"ended 1/2"});
  attach(relay, {"4"});

  // What is remembered of ended workers is bounded too: the oldest are forgotten.
  EXPECT_EQ(steps_for(relay, detached("4")), Lines{"ended 4"});
  EXPECT_EQ(steps_for(relay, detached("1")), Lines{"ended 1"});
  EXPECT_EQ(steps_for(relay, detached("1")), Lines{});
  EXPECT_FALSE(relay.from_inspector(detached("3")).ok());
}

TEST(WorkerRelay, DeepJsonIsRelayedWithoutRecursion) {
  const std::string deep = std::string(500'000, '[') + std::string(500'000, ']');
  WorkerRelay relay;
  (void)relay.start();
  attach(relay, {"1"});
  // In a worker's message, the frontend gets it as it came.
  const std::string message = R"({"id":1,"result":)" + deep + "}";
  EXPECT_EQ(steps_for(relay, from_session({"1"}, message)), Lines{"to 1: " + message});
  // On the tool's session, in an event passed over and in an answer consumed.
  EXPECT_EQ(steps_for(relay, R"({"method":"X","params":)" + deep + "}"), Lines{});
  EXPECT_EQ(steps_for(relay, R"({"id":5,"result":)" + deep + "}"), Lines{});
  // Never closed: an error at its end.
  const auto open = relay.from_inspector(std::string(500'000, '{'));
  ASSERT_FALSE(open.ok());
  EXPECT_EQ(open.error().message(), "inspector message is not valid JSON");
  // From a frontend.
  const auto sent = relay.to_worker({"1"}, R"({"id":2,"params":)" + deep + "}");
  ASSERT_TRUE(sent.ok());
}

}  // namespace
}  // namespace tavrik
