// The tool's own session and the worker tabs, driven through a scripted session and a recorded
// tab view, as a window host drives them.
#include "window_targets.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "recorded_tabs.hpp"

namespace tavrik {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Records each call on the tab view as a line; a lost session adds "lost", so tests can check that
// it comes after the workers' tabs are marked ended.
struct Record final : testing::RecordedTabs<TabsView> {
  void session_lost() override { lines.push_back("lost"); }
};

// Sessions the test opens, closes and speaks through by hand.
struct Sessions {
  // A session that only records: every send appends the text to its owner's sent, and its listener
  // is kept so the test can play the inspector's side.
  struct Session final : InspectorSession {
    Session(Sessions& of, std::string at, SessionListener& to)
        : owner(of), address(std::move(at)), listener(to) {}
    // Clearing owner.live here lets a test see the moment WindowTargets destroys the session it
    // owns.
    ~Session() override { owner.live = nullptr; }
    void send(const std::string& text) override { owner.sent.push_back(text); }
    Sessions& owner;
    std::string address;
    SessionListener& listener;
  };
  Session* live = nullptr;
  Lines opened_at;
  Lines sent;

  // Each opening records the address and points live at the newest session; ownership passes to
  // the caller, and live is a non-owning pointer to it.
  SessionOpener opener() {
    return [this](const std::string& address, SessionListener& listener) {
      opened_at.push_back(address);
      auto session = std::make_unique<Session>(*this, address, listener);
      live = session.get();
      return std::unique_ptr<InspectorSession>(std::move(session));
    };
  }
  // Opens the live session and answers its NodeWorker.enable with `answer`.
  void open_and_answer(const Json& answer) {
    // The session must be reported opened before its enable is answered, and the last text sent is
    // taken as that enable.
    live->listener.opened();
    const Json enable = Json::parse(sent.back());
    EXPECT_EQ(enable["method"], "NodeWorker.enable");
    Json reply = answer;
    // The answer carries the enable's own id, so it is read as the reply to that command.
    reply["id"] = enable["id"];
    live->listener.received(reply.dump());
  }
  void receive(const Json& message) { live->listener.received(message.dump()); }
};

// The session id doubles as the worker id, and the worker is always reported as waiting for a
// debugger.
Json attached(const std::string& session, const std::string& title) {
  return {
      {"method", "NodeWorker.attachedToWorker"},
      {"params",
       {{"sessionId", session},
        {"workerInfo", {{"workerId", session}, {"type", "worker"}, {"title", title}, {"url", ""}}},
        {"waitingForDebugger", true}}}};
}

constexpr const char* first = "http://devtools.localhost/js_app.html?ws=127.0.0.1:9229/a";
constexpr const char* second = "http://devtools.localhost/js_app.html?ws=127.0.0.1:9229/b";

class WindowTargetsTest : public ::testing::Test {
 protected:
  // The main frontend at `first`, the session open and one worker "w" shown in tab 1.
  void open_with_worker() {
    targets.main_frontend_opened(first);
    sessions.open_and_answer({{"result", Json::object()}});
    sessions.receive(attached("1", "w"));
  }

  Sessions sessions;
  Record view;
  // Declared after sessions and view, targets is destroyed before them, so its session's
  // destructor still finds sessions alive.
  WindowTargets targets{sessions.opener(), view};
};

TEST_F(WindowTargetsTest, OneSessionPerSocketAddressItsWorkersEndWhenTheAddressChanges) {
  targets.main_frontend_opened(first);
  targets.main_frontend_opened(first);  // a reload of the same process keeps the session
  EXPECT_EQ(sessions.opened_at, (Lines{"ws://127.0.0.1:9229/a"}));
  sessions.open_and_answer({{"result", Json::object()}});
  sessions.receive(attached("1", "w"));
  EXPECT_EQ(view.lines, (Lines{"open 1 w"}));

  targets.main_frontend_opened(second);  // the process restarted
  EXPECT_EQ(sessions.opened_at, (Lines{"ws://127.0.0.1:9229/a", "ws://127.0.0.1:9229/b"}));
  EXPECT_EQ(view.lines, (Lines{"open 1 w", "title 1 w (ended)"}));
  sessions.open_and_answer({{"result", Json::object()}});
  sessions.receive(attached("1", "w"));
  // Tab numbers go on counting across sessions: the ended tab 1 stays, and the new worker gets tab
  // 2.
  EXPECT_EQ(view.lines.back(), "open 2 w");
  EXPECT_EQ(targets.worker_tabs(), 2U);
}

TEST_F(WindowTargetsTest, AClosedSessionEndsItsWorkersAndTheSameAddressOpensAgain) {
  open_with_worker();
  sessions.live->listener.closed();
  EXPECT_EQ(sessions.live, nullptr) << "the closed session is let go at once";
  EXPECT_EQ(view.lines, (Lines{"open 1 w", "title 1 w (ended)", "lost"}))
      << "the host hears of the loss after the workers ended, to look for the target at once";
  EXPECT_FALSE(targets.session_open());
  targets.main_frontend_opened(first);
  // The same address opens a second session once the first has closed.
  EXPECT_EQ(sessions.opened_at.size(), 2U);
  // A session that never opened says nothing of the process: no loss is reported.
  view.lines.clear();
  // This second session closes before opened() was ever called on it.
  sessions.live->listener.closed();
  EXPECT_TRUE(view.lines.empty());
}

TEST_F(WindowTargetsTest, AnInspectorWithoutWorkersKeepsNoSessionOfTheTools) {
  targets.main_frontend_opened(first);
  // An error answer to the enable drops the session and shows nothing.
  sessions.open_and_answer(
      {{"error", {{"code", -32601}, {"message", "'NodeWorker.enable' wasn't found"}}}});
  EXPECT_EQ(sessions.live, nullptr);
  EXPECT_TRUE(view.lines.empty());
}

TEST_F(WindowTargetsTest, AFrontendWithoutASocketOfItsOwnOpensNoSession) {
  targets.main_frontend_opened("https://example.test/custom-frontend.html");
  EXPECT_TRUE(sessions.opened_at.empty());
}

TEST_F(WindowTargetsTest, AWorkerTabSpeaksThroughTheSessionUntilItIsClosed) {
  open_with_worker();
  sessions.sent.clear();
  // A tab's message is sent through the session, wrapped as params.message and left unchanged
  // inside.
  targets.frontend_message(1, R"({"id":1,"method":"Runtime.runIfWaitingForDebugger"})");
  ASSERT_EQ(sessions.sent.size(), 1U);
  EXPECT_EQ(Json::parse(sessions.sent[0])["params"]["message"],
            R"({"id":1,"method":"Runtime.runIfWaitingForDebugger"})");
  sessions.receive({{"method", "NodeWorker.receivedMessageFromWorker"},
                    {"params", {{"sessionId", "1"}, {"message", R"({"id":1,"result":{}})"}}}});
  EXPECT_EQ(view.lines.back(), R"(deliver 1 {"id":1,"result":{}})");
  sessions.sent.clear();
  // Closing the tab sends NodeWorker.detach as the last command and removes the tab from the
  // count.
  targets.tab_closed(1);
  ASSERT_FALSE(sessions.sent.empty());
  EXPECT_EQ(Json::parse(sessions.sent.back())["method"], "NodeWorker.detach");
  EXPECT_EQ(targets.worker_tabs(), 0U);
}

}  // namespace
}  // namespace tavrik
