// The tabs of a program's processes, driven as a window host drives them: sessions the test opens,
// speaks through and closes by hand, and a recorded view.
#include "program_targets.hpp"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "recorded_tabs.hpp"

namespace tavrik {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

struct Record final : testing::RecordedTabs<ProgramView> {
  void restart_tab(TabId tab, const std::string& title) override {
    lines.push_back("restart " + std::to_string(tab) + " " + title);
  }
  void show_status(const std::optional<std::string>& text) override {
    lines.push_back(text ? "status " + *text : "status hidden");
  }
};

// One session per address, opened, spoken through and closed by the test.
struct Sessions {
  struct Session final : InspectorSession {
    Session(Sessions& of, std::string at, SessionListener& to)
        : owner(of), address(std::move(at)), listener(to) {}
    ~Session() override {
      owner.live.erase(address);
      owner.closed_by_tool.push_back(address);
    }
    void send(const std::string& text) override { owner.sent[address].push_back(text); }
    Sessions& owner;
    std::string address;
    SessionListener& listener;
  };
  std::map<std::string, Session*> live;
  std::map<std::string, Lines> sent;
  Lines closed_by_tool;

  SessionOpener opener() {
    return [this](const std::string& address, SessionListener& listener) {
      auto session = std::make_unique<Session>(*this, address, listener);
      live[address] = session.get();
      return std::unique_ptr<InspectorSession>(std::move(session));
    };
  }
  SessionListener& at(const std::string& address) { return live.at(address)->listener; }
  // The methods sent on a session, in order.
  Lines methods(const std::string& address) {
    Lines out;
    for (const auto& text : sent[address]) out.push_back(Json::parse(text).value("method", ""));
    return out;
  }
};

std::string url_of(std::int64_t pid) { return "ws://127.0.0.1:" + std::to_string(pid) + "/id"; }

ProcessReport report(std::int64_t pid, std::int64_t ppid, std::string script) {
  return ProcessReport{pid, ppid, std::move(script), {}, url_of(pid)};
}

class ProgramTargetsTest : public ::testing::Test {
 protected:
  ProgramTargetsTest() {
    targets.start();
    EXPECT_EQ(view.take(), (Lines{"status Running node app.js\nWaiting for its Node.js "
                                  "processes\xE2\x80\xA6"}));
  }
  // Reports `pid` and opens its session: its tab opens.
  void attach(std::int64_t pid, std::int64_t ppid, const std::string& script) {
    targets.process_reported(report(pid, ppid, script));
    sessions.at(url_of(pid)).opened();
  }

  Record view;
  Sessions sessions;
  std::set<std::int64_t> running;
  ProgramTargets targets{sessions.opener(), view, "node app.js",
                         [this](std::int64_t pid) { return running.contains(pid); }};
};

TEST_F(ProgramTargetsTest, AProcessGetsATabThatTalksThroughTheToolsSession) {
  targets.process_reported(report(4242, 1, "/srv/app.js"));
  EXPECT_TRUE(view.take().empty()) << "no tab before the session opens";
  sessions.at(url_of(4242)).opened();
  EXPECT_EQ(view.take(), (Lines{"open 1 4242 app.js", "status hidden"}));
  // The tool asks for the workers and for the moment the script has finished.
  EXPECT_EQ(sessions.methods(url_of(4242)),
            (Lines{"NodeWorker.enable", "NodeRuntime.notifyWhenWaitingForDisconnect"}));
  for (const auto& text : sessions.sent[url_of(4242)]) {
    EXPECT_GE(Json::parse(text)["id"].get<std::int64_t>(), tool_ids_in_worker_sessions);
  }

  // The frontend's messages go out as they are; the process's come back to its tab, while the
  // answers to the tool's own commands and the tool's domains stay with the tool.
  targets.frontend_message(1, R"({"id":1,"method":"Runtime.runIfWaitingForDebugger"})");
  EXPECT_EQ(sessions.sent[url_of(4242)].back(),
            R"({"id":1,"method":"Runtime.runIfWaitingForDebugger"})");
  auto& session = sessions.at(url_of(4242));
  session.received(R"({"id":1,"result":{}})");
  session.received(R"({"method":"Debugger.paused","params":{}})");
  session.received(Json{
      {"id", Json::parse(sessions.sent[url_of(4242)][0])["id"]},
      {"result",
       Json::object()}}.dump());
  session.received(R"({"method":"NodeRuntime.someEvent","params":{}})");
  EXPECT_EQ(view.take(), (Lines{R"(deliver 1 {"id":1,"result":{}})",
                                R"(deliver 1 {"method":"Debugger.paused","params":{}})"}));
  // A frontend id in the tool's range never goes out.
  const auto sent_before = sessions.sent[url_of(4242)].size();
  targets.frontend_message(1, R"({"id":1073741824,"method":"Runtime.evaluate"})");
  targets.frontend_message(1, "not json");
  EXPECT_EQ(sessions.sent[url_of(4242)].size(), sent_before);
}

TEST_F(ProgramTargetsTest, AFinishedScriptIsLetGoAndItsTabStaysReadable) {
  attach(10, 1, "/a/main.js");
  view.take();
  sessions.at(url_of(10)).received(R"({"method":"NodeRuntime.waitingForDisconnect","params":{}})");
  // The session closes, so Node.js can exit; the tab is marked and stays.
  EXPECT_FALSE(sessions.live.contains(url_of(10)));
  EXPECT_EQ(view.take(), (Lines{"title 1 10 main.js (ended)"}));
  EXPECT_EQ(targets.open_tabs(), 1u);
  targets.frontend_message(1, R"({"id":2,"method":"Runtime.evaluate"})");
  EXPECT_TRUE(view.take().empty());

  // The program ends: the tab is still there, so the status page stays hidden.
  targets.program_ended({false, 0});
  EXPECT_TRUE(view.take().empty());
  targets.tab_closed(1);
  EXPECT_EQ(view.take(), (Lines{"status node app.js ended with exit status 0."}));
}

TEST_F(ProgramTargetsTest, AProcessEndingOnItsOwnMarksItsTabAndItsWorkers) {
  attach(10, 1, "/a/main.js");
  sessions.at(url_of(10))
      .received(Json{
          {"method", "NodeWorker.attachedToWorker"},
          {"params",
           {{"sessionId", "s1"},
            {"workerInfo", {{"workerId", "1"}, {"type", "worker"}, {"title", "w"}, {"url", ""}}},
            {"waitingForDebugger", true}}}}
                    .dump());
  EXPECT_EQ(view.take(), (Lines{"open 1 10 main.js", "status hidden", "open 2 10 w"}));
  sessions.at(url_of(10)).closed();
  EXPECT_EQ(view.take(), (Lines{"title 2 10 w (ended)", "title 1 10 main.js (ended)"}));
}

TEST_F(ProgramTargetsTest, ARestartTakesOverTheTabOfTheProcessItReplaces) {
  attach(20, 7, "/a/server.js");
  running = {20};
  view.take();
  // A watcher kills the old process and starts the same script again.
  running.clear();
  attach(21, 7, "/a/server.js");
  EXPECT_EQ(view.take(), (Lines{"title 1 20 server.js (ended)", "restart 1 21 server.js"}));
  EXPECT_FALSE(sessions.live.contains(url_of(20)));
  EXPECT_EQ(targets.open_tabs(), 1u);
  // The tab now belongs to the new process.
  targets.frontend_message(1, R"({"id":5,"method":"Debugger.enable"})");
  EXPECT_EQ(sessions.sent[url_of(21)].back(), R"({"id":5,"method":"Debugger.enable"})");

  // Another parent, another script, or the old one still running: a tab of its own.
  running = {21};
  attach(22, 8, "/a/server.js");
  attach(23, 7, "/a/other.js");
  attach(24, 7, "/a/server.js");  // a second cluster worker beside 21
  EXPECT_EQ(view.take(),
            (Lines{"open 2 22 server.js", "open 3 23 other.js", "open 4 24 server.js"}));
}

TEST_F(ProgramTargetsTest, ClosingAProcessTabLetsItRunAndTheLastOneBringsBackTheStatus) {
  attach(30, 1, "/a/main.js");
  view.take();
  targets.tab_closed(1);
  EXPECT_EQ(sessions.methods(url_of(30)).back(), "Runtime.runIfWaitingForDebugger");
  EXPECT_FALSE(sessions.live.contains(url_of(30)));
  EXPECT_EQ(view.take(), (Lines{"status Running node app.js\nIts processes open new tabs as they "
                                "start."}));
  targets.program_ended({true, 15});
  EXPECT_EQ(view.take(), (Lines{"status node app.js was ended by signal 15 (exit status 143)."}));
}

TEST_F(ProgramTargetsTest, AProgramThatStartsNoNodeProcessSaysSoAndWhy) {
  targets.program_ended({false, 2});
  const Lines shown = view.take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(
      shown[0].starts_with("status node app.js ended with exit status 2 without starting "
                           "a Node.js process to debug.\n"));
  EXPECT_NE(shown[0].find("--attach=all"), std::string::npos);
}

TEST_F(ProgramTargetsTest, AProcessGoneBeforeItsSessionOpenedGetsNoTab) {
  targets.process_reported(report(40, 1, "/a/main.js"));
  sessions.at(url_of(40)).closed();
  EXPECT_TRUE(view.take().empty());
  EXPECT_EQ(targets.sessions(), 0u);
  // Told twice about a process whose session is open: one session.
  attach(41, 1, "/a/main.js");
  targets.process_reported(report(41, 1, "/a/main.js"));
  EXPECT_EQ(targets.sessions(), 1u);
}

TEST(ProgramTargetTexts, TitlesCommandsAndThePage) {
  EXPECT_EQ(process_tab_title(ProcessReport{7, 1, "C:\\app\\srv.js", {}, ""}, false), "7 srv.js");
  EXPECT_EQ(process_tab_title(ProcessReport{7, 1, "", {}, ""}, true), "7 node (ended)");
  EXPECT_EQ(process_tab_title(ProcessReport{7, 1, "/a/x\ny.js", {}, ""}, false), "7 x y.js");
  EXPECT_EQ(command_text(std::vector<std::string>{"node", "a b.js", "", "say \"hi\"", "x\\y"}),
            R"(node "a b.js" "" "say \"hi\"" "x\\y")");
  const std::string page = program_status_page("<b>&\"\nline");
  EXPECT_NE(page.find("<p>&lt;b&gt;&amp;&quot;</p><p>line</p>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

}  // namespace
}  // namespace tavrik
