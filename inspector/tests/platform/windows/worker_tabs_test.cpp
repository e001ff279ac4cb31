// The worker threads' tabs of the WebView2 window, in this process against the stand-in loader and
// a scripted session of the tool's own: no strip with one target, a tab and a web view of the same
// environment per worker, its page's messages through the session and the worker's back into the
// page, the ended worker's label, and the keys and clicks that move between tabs and close them.
// Then a program run under the tool, its run scripted: the status page first, a tab per process
// that reports, and Ctrl+W.
#include <gtest/gtest.h>

// windows.h before the common controls, which build on it.
#include <windows.h>
//
#include <commctrl.h>

#include <chrono>
#include <memory>
#include <set>

#include "bundle.hpp"
#include "devtools_protocol.hpp"
#include "helpers/tab_control_labels.hpp"
#include "program_window.hpp"
#include "win32_window.hpp"
#include "windows_test_support.hpp"
#include "worker_transport.hpp"

namespace tavrik::shell {
namespace {

using namespace std::chrono_literals;

const std::string address =
    "http://devtools.localhost/js_app.html?ws=127.0.0.1:9229/abc&experiments=true&v8only=true";
const std::string worker_page = "http://devtools.localhost" + std::string(worker_frontend_page);

template <typename F>
F exported(const char* name) {
  const HMODULE module = GetModuleHandleW(L"WebView2Loader.dll");
  return module == nullptr
             ? nullptr
             : reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string log() {
  const auto read = exported<const char* (*)()>("fake_webview2_log");
  return read != nullptr ? read() : "";
}
void clear_log() {
  if (const auto clear = exported<void (*)()>("fake_webview2_clear")) clear();
}
void key_in(int view, unsigned key, bool control, bool shift = false) {
  exported<void (*)(int, unsigned, int, int)>("fake_webview2_key_in")(view, key, control, shift);
}
void post_message(int view, const std::wstring& text, bool is_string = true,
                  const wchar_t* source = nullptr) {
  exported<void (*)(int, const wchar_t*, int, const wchar_t*)>("fake_webview2_post_message")(
      view, text.c_str(), is_string, source);
}
std::string executed(int view) {
  const char* text = exported<const char* (*)(int)>("fake_webview2_executed")(view);
  return text != nullptr ? text : "<no view>";
}

// A JSON string of `text`, which holds no control characters.
std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

std::vector<std::string> launched;
void record_launch(const std::string& link) { launched.push_back(link); }

// The tool's sessions, scripted: what was opened and sent, and the listener to report to.
struct Sessions {
  std::vector<std::string> addresses;
  std::vector<std::string> sent;
  SessionListener* listener = nullptr;

  SessionOpener opener() {
    return [this](const std::string& at, SessionListener& to) -> std::unique_ptr<InspectorSession> {
      addresses.push_back(at);
      listener = &to;
      return std::make_unique<Session>(*this);
    };
  }
  bool open() const { return listener != nullptr; }
  std::string last_sent() const { return sent.empty() ? "" : sent.back(); }

  class Session final : public InspectorSession {
   public:
    explicit Session(Sessions& sessions) : sessions_(sessions) {}
    ~Session() override { sessions_.listener = nullptr; }
    void send(const std::string& text) override { sessions_.sent.push_back(text); }

   private:
    Sessions& sessions_;
  };
};

std::string attached(const std::string& session, const std::string& title) {
  return R"({"method":"NodeWorker.attachedToWorker","params":{"sessionId":")" + session +
         R"(","workerInfo":{"workerId":")" + session + R"(","type":"worker","title":")" + title +
         R"(","url":"file:///app/)" + title + R"("},"waitingForDebugger":false}})";
}

class WorkerTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created_loop = platform().create_event_loop();
    ASSERT_TRUE(created_loop);
    loop = std::move(created_loop).value();
    auto created_window = platform().create_window(*loop, {"tabs"});
    ASSERT_TRUE(created_window);
    window = std::move(created_window).value();
    handle = dynamic_cast<win32::Win32Window&>(*window).handle();
  }

  void TearDown() override {
    view.reset();
    window.reset();
    loop.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // The window with its main view loaded and the tool's session open, NodeWorker enabled.
  void open(Rediscovery rediscovery = {}) {
    clear_log();
    const win32::HostPlaces places{
        testing::test_program_folder() + L"fake_webview2\\tavrik_inspector.exe",
        testing::test_program_folder() + L"local_app_data"};
    WebViewOptions options{std::string(devtools_scheme_name), handle_devtools_request, address,
                           std::move(rediscovery), frontend_image()};
    options.open_in_browser = record_launch;
    auto built = win32::build_webview_at(*window, options, places, sessions.opener());
    ASSERT_TRUE(built) << built.error().message();
    view = std::move(built).value();
    ASSERT_TRUE(pump_until_logged("loaded\n")) << log();
    ASSERT_EQ(sessions.addresses, std::vector<std::string>{"ws://127.0.0.1:9229/abc"});
    ASSERT_TRUE(sessions.open());
    sessions.listener->opened();
    ASSERT_NE(sessions.last_sent().find("NodeWorker.enable"), std::string::npos);
  }

  // A worker reported, its view made and its frontend loaded, as view `number`.
  void add_worker(const std::string& session, const std::string& title, int number) {
    sessions.listener->received(attached(session, title));
    ASSERT_TRUE(pump_until_logged("[" + std::to_string(number) + "] loaded")) << log();
  }

  bool pump_until_logged(const std::string& text, std::chrono::milliseconds limit = 10s) {
    return pump_until([&] { return log().find(text) != std::string::npos; }, limit);
  }
  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    return true;
  }
  void pump_for(std::chrono::milliseconds time) {
    pump_until([] { return false; }, time);
  }

  HWND strip() const { return FindWindowExW(handle, nullptr, WC_TABCONTROLW, nullptr); }
  std::vector<std::string> labels() const { return tavrik::testing::tab_control_labels(strip()); }
  LRESULT selected() const { return SendMessageW(strip(), TCM_GETCURSEL, 0, 0); }
  // A click of `button` on the tab at `index`, as the mouse gives it to the control.
  void click(int index, UINT down, UINT up) {
    RECT item{};
    SendMessageW(strip(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(strip(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_MBUTTON, at);
    SendMessageW(strip(), up, 0, at);
  }
  std::string full_bounds() const {
    RECT client{};
    GetClientRect(handle, &client);
    return "bounds 0 0 " + std::to_string(client.right) + " " + std::to_string(client.bottom);
  }

  Sessions sessions;
  std::unique_ptr<EventLoop> loop;
  std::unique_ptr<Window> window;
  std::unique_ptr<WebView> view;
  HWND handle = nullptr;
};

TEST_F(WorkerTabsTest, OneTargetShowsNoStripAndKeepsTheWholeWindow) {
  struct Case {
    std::string name;
    std::string answer;  // to NodeWorker.enable
    bool session_kept;
  };
  int width = 600;
  for (const auto& c : std::vector<Case>{
           {"workers offered, none running", R"({"id":1,"result":{}})", true},
           {"no NodeWorker domain",
            R"({"id":1,"error":{"code":-32601,"message":"'NodeWorker.enable' wasn't found"}})",
            false},
       }) {
    SCOPED_TRACE(c.name);
    sessions = Sessions{};
    open();
    sessions.listener->received(c.answer);
    pump_for(300ms);
    EXPECT_EQ(sessions.open(), c.session_kept);
    EXPECT_EQ(strip(), nullptr);
    // The main view alone, over the whole client area, never hidden or shown.
    EXPECT_EQ(log().find("visible "), std::string::npos) << log();
    EXPECT_EQ(log().find("controller parent"), log().rfind("controller parent")) << log();
    clear_log();
    SetWindowPos(handle, nullptr, 0, 0, width += 20, 480, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(log(), full_bounds() + "\n");
    // Ctrl+Tab is the page's, as before.
    key_in(0, VK_TAB, true);
    EXPECT_EQ(log(), full_bounds() + "\nkey Ctrl+Tab\n");
    view.reset();
  }
}

TEST_F(WorkerTabsTest, AWorkersTabTalksToItsWorkerThroughTheSession) {
  open();
  sessions.listener->received(R"({"id":1,"result":{}})");
  clear_log();
  add_worker("w1", "worker.js", 1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Main thread", "worker.js"}));
  EXPECT_EQ(selected(), 0);
  // A view of the same environment (one browser), behind the main one, below the strip; the
  // transport script in place before its frontend opens, with no socket named.
  const std::string made = log();
  EXPECT_EQ(made.find("environment"), std::string::npos) << made;
  EXPECT_NE(made.find("controller parent=tabs"), std::string::npos) << made;
  EXPECT_NE(made.find("[1] visible 0\n"), std::string::npos) << made;
  EXPECT_EQ(made.find("\nvisible"), std::string::npos) << made;
  EXPECT_LT(made.find("[1] document script 1\n"), made.find("[1] navigate " + worker_page + "\n"))
      << made;
  EXPECT_NE(made.find("[1] response " + worker_page + " 200 OK"), std::string::npos) << made;
  EXPECT_NE(made.find("[1] loaded with 1 document script"), std::string::npos) << made;
  // The main view first, pushed down by the strip.
  EXPECT_TRUE(made.starts_with("bounds 0 ") && !made.starts_with("bounds 0 0 ")) << made;

  // The page's string goes to its worker, wrapped; anything else, or from another page, nowhere.
  const std::size_t before = sessions.sent.size();
  post_message(1, LR"({"id":1,"method":"Runtime.evaluate","params":{"expression":"1+1"}})", false);
  post_message(1, LR"({"id":1,"method":"Runtime.evaluate","params":{"expression":"1+1"}})", true,
               L"https://example.org/");
  EXPECT_EQ(sessions.sent.size(), before);
  post_message(1, LR"({"id":1,"method":"Runtime.evaluate","params":{"expression":"1+1"}})");
  ASSERT_EQ(sessions.sent.size(), before + 1);
  EXPECT_NE(sessions.last_sent().find(R"("method":"NodeWorker.sendMessageToWorker")"),
            std::string::npos);
  EXPECT_NE(sessions.last_sent().find(R"("sessionId":"w1")"), std::string::npos);
  EXPECT_NE(sessions.last_sent().find(R"(\"expression\":\"1+1\")"), std::string::npos);

  // The worker's answer is handed to that page, and only to it.
  const std::string answer = R"({"id":1,"result":{"result":{"type":"number","value":2}}})";
  sessions.listener->received(
      R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"w1","message":)" +
      quoted(answer) + "}}");
  EXPECT_EQ(executed(1), dispatch_script(answer) + "\n");
  EXPECT_EQ(executed(0), "");

  // The worker ends: its tab stays, labelled so, until the user closes it.
  sessions.listener->received(
      R"({"method":"NodeWorker.detachedFromWorker","params":{"sessionId":"w1"}})");
  EXPECT_EQ(labels(), (std::vector<std::string>{"Main thread", "worker.js (ended)"}));

  // New windows from the worker's page go to the browser, as from the main page.
  launched.clear();
  exported<void (*)(int, const wchar_t*)>("fake_webview2_open_window_in")(
      1, L"https://example.org/docs");
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/docs"});
  EXPECT_EQ(log().find("unexpected"), std::string::npos) << log();
}

TEST_F(WorkerTabsTest, WhatComesForAPageThatHasNotSpokenIsHeldUpToABound) {
  open();
  sessions.listener->received(R"({"id":1,"result":{}})");
  add_worker("w1", "worker.js", 1);
  // 30 MiB each: the third would pass the 64 MiB held for a page before it speaks.
  const std::vector<std::string> messages = {
      R"({"method":"Runtime.first","params":{"x":")" + std::string(30 << 20, 'a') + R"("}})",
      R"({"method":"Runtime.second","params":{"x":")" + std::string(30 << 20, 'b') + R"("}})",
      R"({"method":"Runtime.third","params":{"x":")" + std::string(30 << 20, 'c') + R"("}})"};
  for (const auto& message : messages) {
    sessions.listener->received(
        R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"w1","message":)" +
        quoted(message) + "}}");
  }
  // Compared without printing: a failure would show the whole of them.
  EXPECT_TRUE(executed(1).empty());
  post_message(1, LR"({"id":1,"method":"Runtime.enable"})");
  EXPECT_TRUE(executed(1) ==
              dispatch_script(messages[0]) + "\n" + dispatch_script(messages[1]) + "\n");
  // Once it has spoken, everything goes straight to it.
  sessions.listener->received(
      R"({"method":"NodeWorker.receivedMessageFromWorker","params":{"sessionId":"w1","message":)" +
      quoted(messages[2]) + "}}");
  EXPECT_TRUE(executed(1).ends_with(dispatch_script(messages[2]) + "\n"));
}

TEST_F(WorkerTabsTest, KeysAndClicksMoveBetweenTabsAndCloseWorkers) {
  std::size_t looks = 0;
  open({[&looks]() -> Result<std::string> {
          ++looks;
          return address;
        },
        {}});
  sessions.listener->received(R"({"id":1,"result":{}})");
  add_worker("w1", "one.js", 1);
  add_worker("w2", "two.js", 2);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Main thread", "one.js", "two.js"}));

  struct Step {
    int from;  // the view the key is pressed in
    unsigned key;
    bool shift;
    LRESULT shown;
    std::string visible;  // the view shown, and its focus
  };
  for (const auto& step : std::vector<Step>{
           {0, VK_TAB, false, 1, "[1] visible 1\n"},
           {1, VK_NEXT, false, 2, "[2] visible 1\n"},
           {2, VK_TAB, true, 1, "[1] visible 1\n"},
           {1, VK_PRIOR, false, 0, "visible 1\n"},
           {0, VK_TAB, true, 2, "[2] visible 1\n"},
       }) {
    SCOPED_TRACE(step.shown);
    clear_log();
    key_in(step.from, step.key, true, step.shift);
    ASSERT_TRUE(pump_until([&] { return selected() == step.shown; })) << log();
    EXPECT_NE(log().find(step.visible), std::string::npos) << log();
    const std::string focus = step.visible.substr(0, step.visible.find("visible")) + "focus 0";
    EXPECT_NE(log().find(focus), std::string::npos) << log();
  }

  // A click on a tab shows it.
  click(1, WM_LBUTTONDOWN, WM_LBUTTONUP);
  ASSERT_TRUE(pump_until([&] { return selected() == 1; })) << log();

  // F5 in a worker's tab looks for the main target again, as in the main tab.
  clear_log();
  key_in(1, VK_F5, false);
  ASSERT_TRUE(pump_until_logged("\nnavigate " + address)) << log();
  EXPECT_TRUE(log().starts_with("[1] key F5 handled\n")) << log();
  EXPECT_EQ(looks, 1u);
  EXPECT_EQ(log().find("reload"), std::string::npos) << log();

  // Ctrl+W closes the worker's tab shown; the tab to its left is shown, and the worker let go.
  clear_log();
  key_in(1, 'W', true);
  ASSERT_TRUE(pump_until_logged("[1] close\n")) << log();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Main thread", "two.js"}));
  EXPECT_EQ(selected(), 0);
  EXPECT_NE(log().find("\nvisible 1\n"), std::string::npos) << log();
  EXPECT_NE(sessions.last_sent().find(R"("method":"NodeWorker.detach")"), std::string::npos);
  EXPECT_NE(sessions.last_sent().find(R"("sessionId":"w1")"), std::string::npos);

  // A middle click closes the last worker's tab: the strip goes, the main view fills the window.
  clear_log();
  click(1, WM_MBUTTONDOWN, WM_MBUTTONUP);
  ASSERT_TRUE(pump_until_logged("[2] close\n")) << log();
  EXPECT_EQ(labels(), std::vector<std::string>{});
  EXPECT_NE(log().find("\n" + full_bounds() + "\n"), std::string::npos) << log();

  // Ctrl+W in the main tab closes the window, as always.
  key_in(0, 'W', true);
  EXPECT_EQ(loop->run([](const Event& event, ControlMode& mode) {
    mode.flow = event.kind == EventKind::close_requested ? ControlMode::Flow::exit
                                                         : ControlMode::Flow::wait;
  }),
            0);
}

// A program's run as the window sees it, scripted: the events the test queues, and the processes
// it says are the run's.
class ScriptedRun final : public program::Run {
 public:
  bool begin(std::optional<program::StartFailure>&) override { return true; }
  void set_waker(std::function<void()> wake) override {
    waker_ = std::move(wake);
    if (!waiting_.empty() && waker_) waker_();
  }
  std::vector<program::RunEvent> take_events() override { return std::exchange(waiting_, {}); }
  bool in_run(std::int64_t pid) override { return live.contains(pid); }
  bool alive(std::int64_t pid) override { return live.contains(pid); }
  ProgramStatus finish(std::chrono::milliseconds) override { return {}; }

  void queue(program::RunEvent event) {
    waiting_.push_back(std::move(event));
    if (waker_) waker_();
  }
  void report(std::int64_t pid, const std::string& script, const std::string& id) {
    live.insert(pid);
    program::RunEvent event;
    event.line = R"({"pid":)" + std::to_string(pid) + R"(,"ppid":1,"script":)" + quoted(script) +
                 R"(,"args":[],"url":"ws://127.0.0.1:9229/)" + id + R"("})";
    event.peer = pid;
    queue(std::move(event));
  }

  std::set<std::int64_t> live;

 private:
  std::vector<program::RunEvent> waiting_;
  std::function<void()> waker_;
};

class ProgramTabsTest : public WorkerTabsTest {
 protected:
  void TearDown() override {
    view.reset();
    program.reset();
    WorkerTabsTest::TearDown();
  }

  // The window of a program run, its status page shown.
  void open_program() {
    clear_log();
    auto scripted = std::make_unique<ScriptedRun>();
    run = scripted.get();
    program = std::make_unique<ProgramWindow>(std::move(scripted), "node app.js");
    const win32::HostPlaces places{
        testing::test_program_folder() + L"fake_webview2\\tavrik_inspector.exe",
        testing::test_program_folder() + L"local_app_data"};
    WebViewOptions options{
        std::string(devtools_scheme_name), handle_devtools_request, "", {}, frontend_image()};
    options.program = program.get();
    auto built = win32::build_webview_at(*window, options, places, sessions.opener());
    ASSERT_TRUE(built) << built.error().message();
    view = std::move(built).value();
  }

  // A process reports, its session opens and its tab's frontend loads as view `number`.
  void add_process(std::int64_t pid, const std::string& script, const std::string& id, int number) {
    const std::size_t before = sessions.addresses.size();
    run->report(pid, script, id);
    ASSERT_TRUE(pump_until([&] { return sessions.addresses.size() > before; })) << log();
    EXPECT_EQ(sessions.addresses.back(), "ws://127.0.0.1:9229/" + id);
    sessions.listener->opened();
    ASSERT_TRUE(pump_until_logged("[" + std::to_string(number) + "] loaded")) << log();
  }

  bool strip_shown() const { return strip() != nullptr && IsWindowVisible(strip()); }
  // The labels the strip holds, shown or not (with one page it is hidden).
  std::vector<std::string> held_labels() const {
    return testing::tab_control_labels(strip(), /*hidden_too=*/true);
  }

  std::unique_ptr<ProgramWindow> program;
  ScriptedRun* run = nullptr;
};

TEST_F(ProgramTabsTest, TheStatusPageShowsUntilAProcessReportsAndAgainWhenItsTabCloses) {
  open_program();
  ASSERT_TRUE(pump_until_logged("navigate string ")) << log();
  // The status page in the main view, no frontend address opened, no strip.
  EXPECT_NE(log().find("Running node app.js"), std::string::npos) << log();
  EXPECT_EQ(log().find("\nnavigate http"), std::string::npos) << log();
  EXPECT_FALSE(strip_shown());

  // A report from a process the run does not hold opens nothing.
  program::RunEvent stranger;
  stranger.line =
      R"({"pid":99,"ppid":1,"script":"x.js","args":[],"url":"ws://127.0.0.1:9229/zzz"})";
  stranger.peer = 99;
  run->queue(stranger);
  pump_for(200ms);
  EXPECT_TRUE(sessions.addresses.empty());

  // The first process's tab replaces the status page: one page, so still no strip.
  clear_log();
  add_process(4242, "C:\\app\\app.js", "aaa", 1);
  EXPECT_NE(log().find("[1] navigate " + worker_page), std::string::npos) << log();
  EXPECT_NE(log().find("\nvisible 0\n"), std::string::npos) << log();
  EXPECT_NE(log().find("[1] visible 1\n"), std::string::npos) << log();
  EXPECT_FALSE(strip_shown());
  // Its page speaks through the process's session.
  const std::size_t sent = sessions.sent.size();
  post_message(1, LR"({"id":1,"method":"Runtime.enable"})");
  ASSERT_GT(sessions.sent.size(), sent);
  EXPECT_NE(sessions.last_sent().find("Runtime.enable"), std::string::npos);

  // Its worker thread gets a tab beside it, through the same session.
  sessions.listener->received(attached("w1", "worker.js"));
  ASSERT_TRUE(pump_until_logged("[2] loaded")) << log();
  EXPECT_EQ(labels(), (std::vector<std::string>{"4242 app.js", "4242 worker.js"}));
  key_in(2, 'W', true);
  ASSERT_TRUE(pump_until_logged("[2] close\n")) << log();
  EXPECT_FALSE(strip_shown());

  // A second process: two tabs, the strip shows; the first stays in front.
  add_process(4343, "C:\\app\\other.js", "bbb", 3);
  EXPECT_TRUE(strip_shown());
  EXPECT_EQ(labels(), (std::vector<std::string>{"4242 app.js", "4343 other.js"}));
  EXPECT_EQ(selected(), 0);

  // F5 reloads nothing in a program's window.
  clear_log();
  key_in(1, VK_F5, false);
  pump_for(200ms);
  EXPECT_EQ(log(), "[1] key F5 handled\n");

  // Ctrl+W closes the process's tab shown; the other takes its place, alone again.
  key_in(1, 'W', true);
  ASSERT_TRUE(pump_until_logged("[1] close\n")) << log();
  EXPECT_FALSE(strip_shown());
  EXPECT_NE(log().find("[3] visible 1\n"), std::string::npos) << log();
  EXPECT_EQ(log().find("navigate string"), std::string::npos) << log();

  // The last tab closed: the status page again, which Ctrl+W closes with the window.
  clear_log();
  key_in(3, 'W', true);
  ASSERT_TRUE(pump_until_logged("navigate string ")) << log();
  EXPECT_NE(log().find("Its processes open new tabs as they start."), std::string::npos) << log();
  EXPECT_NE(log().find("\nvisible 1\n"), std::string::npos) << log();
  key_in(0, 'W', true);
  EXPECT_EQ(loop->run([](const Event& event, ControlMode& mode) {
    mode.flow = event.kind == EventKind::close_requested ? ControlMode::Flow::exit
                                                         : ControlMode::Flow::wait;
  }),
            0);
}

TEST_F(ProgramTabsTest, TheProgramsEndShowsOnTheStatusPageAndAStopClosesTheWindow) {
  open_program();
  ASSERT_TRUE(pump_until_logged("navigate string ")) << log();
  program::RunEvent ended;
  ended.kind = program::RunEvent::Kind::program_ended;
  ended.status = ProgramStatus{false, 3};
  run->queue(ended);
  ASSERT_TRUE(pump_until_logged("ended with exit status 3")) << log();
  program::RunEvent stop;
  stop.kind = program::RunEvent::Kind::stop_requested;
  run->queue(stop);
  EXPECT_EQ(loop->run([](const Event& event, ControlMode& mode) {
    mode.flow = event.kind == EventKind::close_requested ? ControlMode::Flow::exit
                                                         : ControlMode::Flow::wait;
  }),
            0);
}

TEST_F(ProgramTabsTest, AProcessThatReplacesAnEndedOneTakesOverItsTabWithAFreshPage) {
  open_program();
  add_process(4242, "C:\\app\\server.js", "aaa", 1);
  // A watcher restarts it: the old process ends, a new one of the same script and parent reports.
  sessions.listener->closed();
  run->live.erase(4242);
  EXPECT_EQ(held_labels(), std::vector<std::string>{"4242 server.js (ended)"});
  clear_log();
  const std::size_t before = sessions.addresses.size();
  run->report(4250, "C:\\app\\server.js", "ccc");
  ASSERT_TRUE(pump_until([&] { return sessions.addresses.size() > before; })) << log();
  sessions.listener->opened();
  // The same tab, relabelled, its frontend opened anew; no second view.
  ASSERT_TRUE(pump_until_logged("[1] loaded")) << log();
  EXPECT_NE(log().find("[1] navigate " + worker_page), std::string::npos) << log();
  EXPECT_EQ(log().find("controller parent"), std::string::npos) << log();
  EXPECT_EQ(held_labels(), std::vector<std::string>{"4250 server.js"});
  EXPECT_FALSE(strip_shown());
}

}  // namespace
}  // namespace tavrik::shell
