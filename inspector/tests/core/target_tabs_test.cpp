// The window's tabs as a host drives them: session texts and frontend messages in, tab steps out.
#include "target_tabs.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace tavrik {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Renders each tab step as one comparable line; a session send is reduced to the method of its
// JSON text, or "?" when it has none. Any step that is not one of the first three kinds is taken
// as SendOnSession, and std::get throws if that is wrong.
Lines described(const std::vector<TabStep>& steps) {
  Lines lines;
  for (const auto& step : steps) {
    if (const auto* open = std::get_if<OpenTab>(&step)) {
      lines.push_back("open " + std::to_string(open->tab) + " " + open->title);
    } else if (const auto* retitle = std::get_if<RetitleTab>(&step)) {
      lines.push_back("title " + std::to_string(retitle->tab) + " " + retitle->title);
    } else if (const auto* deliver = std::get_if<DeliverToTab>(&step)) {
      lines.push_back("deliver " + std::to_string(deliver->tab) + " " + deliver->message);
    } else {
      lines.push_back(
          "send " +
          Json::parse(std::get<SendOnSession>(step).text).value("method", std::string("?")));
    }
  }
  return lines;
}

// Builds the event the inspector sends when a worker attaches, with the worker id equal to its
// session id and the worker paused until a debugger lets it go.
std::string attached(const std::string& session, const std::string& title) {
  return Json{
      {"method", "NodeWorker.attachedToWorker"},
      {"params",
       {{"sessionId", session},
        {"workerInfo", {{"workerId", session}, {"type", "worker"}, {"title", title}, {"url", ""}}},
        {"waitingForDebugger", true}}}}
      .dump();
}

std::string detached(const std::string& session) {
  return Json{{"method", "NodeWorker.detachedFromWorker"}, {"params", {{"sessionId", session}}}}
      .dump();
}

// Wraps a worker's own protocol text in the envelope that carries it over the main session, keyed
// by that session id.
std::string from_worker(const std::string& session, const std::string& message) {
  return Json{{"method", "NodeWorker.receivedMessageFromWorker"},
              {"params", {{"sessionId", session}, {"message", message}}}}
      .dump();
}

// A session with NodeWorker enabled and answered.
TargetTabs enabled_tabs() {
  TargetTabs tabs;
  const auto first = tabs.session_opened();
  // The first step of a new session is the enable request; it is answered with an empty result
  // carrying the same id, and that answer must produce no steps of its own.
  const auto id = Json::parse(std::get<SendOnSession>(first.at(0)).text).at("id").get<int>();
  EXPECT_TRUE(tabs.session_message(Json{{"id", id}, {"result", Json::object()}}.dump()).empty());
  return tabs;
}

TEST(TargetTabs, AWorkerGetsATabItsMessagesAndAnEndedLabelThatStaysUntilClosed) {
  TargetTabs tabs = enabled_tabs();
  // The relay also asks the worker's own session for the workers it starts.
  EXPECT_EQ(described(tabs.session_message(attached("1", "[worker 1] pool"))),
            (Lines{"open 1 [worker 1] pool", "send NodeWorker.sendMessageToWorker"}));
  // One worker attached, so one tab besides the main one.
  EXPECT_EQ(tabs.worker_tabs(), 1U);

  // A frontend message typed into tab 1 leaves as exactly one send, wrapped for the worker session
  // "1".
  const auto sent = tabs.frontend_message(1, R"({"id":1,"method":"Debugger.enable"})");
  ASSERT_EQ(sent.size(), 1U);
  const Json wrapped = Json::parse(std::get<SendOnSession>(sent[0]).text);
  EXPECT_EQ(wrapped["method"], "NodeWorker.sendMessageToWorker");
  EXPECT_EQ(wrapped["params"]["sessionId"], "1");

  EXPECT_EQ(described(tabs.session_message(from_worker("1", R"({"id":1,"result":{}})"))),
            (Lines{R"(deliver 1 {"id":1,"result":{}})"}));

  // Detaching does not close the tab; it only retitles it with the ended suffix.
  EXPECT_EQ(described(tabs.session_message(detached("1"))),
            (Lines{"title 1 [worker 1] pool (ended)"}));
  EXPECT_TRUE(tabs.ended(1));
  EXPECT_EQ(tabs.worker_tabs(), 1U) << "an ended worker's tab stays for reading";
  // Messages typed into an ended worker's tab are dropped, not sent.
  EXPECT_TRUE(tabs.frontend_message(1, R"({"id":2,"method":"Runtime.evaluate"})").empty());

  // Closing an ended tab sends nothing, since its session is already gone, and only then does the
  // count fall to zero.
  EXPECT_TRUE(tabs.tab_closed(1).empty());
  EXPECT_EQ(tabs.worker_tabs(), 0U);
}

TEST(TargetTabs, ClosingARunningWorkersTabLetsItRunAndDetaches) {
  TargetTabs tabs = enabled_tabs();
  tabs.session_message(attached("1", "a"));
  tabs.session_message(attached("2", "b"));
  // Closing a running worker's tab sends one message into the worker and then detaches it; the
  // other worker's tab and state are untouched.
  EXPECT_EQ(described(tabs.tab_closed(1)),
            (Lines{"send NodeWorker.sendMessageToWorker", "send NodeWorker.detach"}));
  EXPECT_EQ(tabs.worker_tabs(), 1U);
  EXPECT_FALSE(tabs.ended(2));
  // The detached worker's late messages reach no tab.
  EXPECT_TRUE(
      tabs.session_message(from_worker("1", R"({"method":"Runtime.consoleAPICalled"})")).empty());
}

TEST(TargetTabs, ARestartMarksEveryWorkerEndedAndTheNextSessionsWorkersGetNewTabs) {
  TargetTabs tabs = enabled_tabs();
  tabs.session_message(attached("1", "a"));
  tabs.session_message(attached("2", "b"));
  // A closed main session retitles every live worker tab as ended, in the order they were opened.
  EXPECT_EQ(described(tabs.session_closed()), (Lines{"title 1 a (ended)", "title 2 b (ended)"}));
  EXPECT_EQ(described(tabs.session_opened()), (Lines{"send NodeWorker.enable"}));
  // Tab numbers are not reused: the restarted worker with session "1" gets tab 3, and the two
  // ended tabs still count, giving three.
  EXPECT_EQ(described(tabs.session_message(attached("1", "a"))),
            (Lines{"open 3 a", "send NodeWorker.sendMessageToWorker"}));
  EXPECT_EQ(tabs.worker_tabs(), 3U);
}

TEST(TargetTabs, WhatTheInspectorCannotBeReadForChangesNothing) {
  TargetTabs tabs = enabled_tabs();
  // Empty, truncated, non-object JSON and an attach event without params all produce no step and
  // no tab.
  for (const char* text : {"", "{", "[1]", R"({"method":"NodeWorker.attachedToWorker"})"}) {
    EXPECT_TRUE(tabs.session_message(text).empty()) << text;
  }
  EXPECT_EQ(tabs.worker_tabs(), 0U);
  EXPECT_TRUE(tabs.frontend_message(7, "{}").empty()) << "no such tab";
  // The main tab is not a worker tab, so closing it here yields nothing.
  EXPECT_TRUE(tabs.tab_closed(main_tab).empty());
}

TEST(WorkerTabTitle, IsOneReadableLineOfBoundedLength) {
  struct Case {
    std::string title;
    bool ended;
    std::string label;
  };
  const std::string long_title(100, 'x');
  // Runs of tabs, newlines and spaces become one space and are trimmed; control bytes such as ESC,
  // C1 controls, line and paragraph separators, and invalid UTF-8 bytes are removed. An empty
  // result becomes "worker". Over sixty characters, counted as characters not bytes, the label
  // keeps sixty plus an ellipsis, dropping a space at the cut: 59 x's and " yz" give 59 x's and
  // the ellipsis. The ended suffix comes after the cut.
  for (const Case& c : std::vector<Case>{
           {"[worker 1] pool", false, "[worker 1] pool"},
           {"[worker 1] pool", true, "[worker 1] pool (ended)"},
           {"  a\tb\n\x1b[31mc  ", false, "a b [31mc"},
           {"\xC2\x85\xE2\x80\xA8z", false, "z"},
           {"bad \xFF byte", false, "bad byte"},
           {"", false, "worker"},
           {"\n\t", true, "worker (ended)"},
           {long_title, false, std::string(60, 'x') + "\xE2\x80\xA6"},
           // A space before the sixty-first character is no reason to go past sixty.
           {std::string(59, 'x') + " yz", false, std::string(59, 'x') + "\xE2\x80\xA6"},
           {std::string(59, 'x') + "\xC3\xA9\xC3\xA9", false,
            std::string(59, 'x') + "\xC3\xA9\xE2\x80\xA6"},
       }) {
    EXPECT_EQ(worker_tab_title(c.title, c.ended), c.label) << c.title;
  }
}

TEST(SessionAddress, IsTheFrontendsOwnSocketParameter) {
  struct Case {
    std::string address;
    std::optional<std::string> session;
  };
  // Only a "ws" or "wss" query parameter counts, read up to '&' or '#', and its name becomes the
  // URL scheme. A parameter in the fragment or path, an empty value, a value with a space and a
  // very long value all give no session address.
  for (const Case& c : std::vector<Case>{
           {"http://devtools.localhost/js_app.html?ws=127.0.0.1:9229/abc",
            "ws://127.0.0.1:9229/abc"},
           {"http://devtools.localhost/js_app.html?wss=example.test/x", "wss://example.test/x"},
           {"https://example.test/inspector.html?experiments=true&ws=h:1/p#frag", "ws://h:1/p"},
           {"https://example.test/inspector.html?ws=h:1/p&v8only=true", "ws://h:1/p"},
           {"https://example.test/inspector.html?wsx=h:1/p", std::nullopt},
           {"https://example.test/inspector.html#ws=h:1/p", std::nullopt},
           {"https://example.test/inspector.html?ws=", std::nullopt},
           {"https://example.test/inspector.html?ws=a b", std::nullopt},
           {"https://example.test/ws=h:1", std::nullopt},
           {"https://example.test/x?ws=" + std::string(3000, 'a'), std::nullopt},
       }) {
    EXPECT_EQ(session_address_of(c.address), c.session) << c.address;
  }
}

}  // namespace
}  // namespace tavrik
