// A program run under the tool, with a real Windows Node.js: its reports on the private pipe, the
// statuses it ends with, its tree ended with nothing left behind, and commands that cannot run.
#include "platform/program.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "process_report.hpp"
#include "win32_text.hpp"
#include "windows_test_support.hpp"

namespace tavrik::program {
namespace {

using namespace std::chrono_literals;

// The Windows Node.js that scripts/setup.sh installs, where Wine sees it.
const std::wstring node_folder = TAVRIK_WINDOWS_NODE_FOLDER;

class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetFileAttributesW((node_folder + L"\\node.exe").c_str()) == INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << "no Windows Node.js in build/inspectors-windows";
    }
    // `node` is found on PATH, as a shell would find it.
    old_path_ = variable(L"PATH");
    SetEnvironmentVariableW(L"PATH", (node_folder + L";" + old_path_).c_str());
    SetEnvironmentVariableW(L"NODE_SKIP_PLATFORM_CHECK", L"1");
    folder_ = std::filesystem::temp_directory_path() /
              ("tavrik_program_test_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
    woken_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  }
  void TearDown() override {
    if (run_) run_->finish(0ms);
    run_.reset();
    if (woken_ != nullptr) CloseHandle(woken_);
    if (!old_path_.empty()) SetEnvironmentVariableW(L"PATH", old_path_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static std::wstring testing_folder() { return tavrik::testing::test_program_folder(); }
  static std::wstring variable(const wchar_t* name) {
    std::wstring value(32767, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
  }

  // A path as a JavaScript string literal.
  static std::string js_string(const std::string& path) {
    std::string literal = "'";
    for (const char c : path)
      literal += c == '\\' || c == '\'' ? "\\" + std::string(1, c) : std::string(1, c);
    return literal + "'";
  }

  std::string file(const std::string& name, const std::string& text) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return tavrik::win32::to_utf8(path.wstring()).value();
  }

  void start(std::vector<std::string> command, std::optional<std::string> attach) {
    std::optional<StartFailure> failure;
    run_ = start_run({std::move(command), std::move(attach)}, failure);
    ASSERT_NE(run_, nullptr) << failure->error.message();
    run_->set_waker([this] { SetEvent(woken_); });
    ASSERT_TRUE(run_->begin(failure)) << failure->error.message();
  }

  // The run's events until `enough` says so (or a generous limit: Node.js under Wine is slow).
  bool events_until(const std::function<bool()>& enough, std::chrono::milliseconds limit = 90s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!enough()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return false;
      WaitForSingleObject(woken_, static_cast<DWORD>(left.count()));
      for (auto& event : run_->take_events()) events_.push_back(std::move(event));
    }
    return true;
  }
  std::vector<RunEvent> of_kind(RunEvent::Kind kind) const {
    std::vector<RunEvent> found;
    for (const auto& event : events_) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }
  bool has(RunEvent::Kind kind) const { return !of_kind(kind).empty(); }

  std::unique_ptr<program::Run> run_;
  std::vector<RunEvent> events_;
  std::filesystem::path folder_;
  std::wstring old_path_;
  HANDLE woken_ = nullptr;
};

TEST_F(ProgramRunTest, AHeldProcessReportsItsInspectorAndIsEndedWithTheTree) {
  // The parent is not attached and starts the child, which is, and waits for its frontend.
  const std::string child = file("held_child.js", "setInterval(() => {}, 1000);\n");
  start({"node", "-e",
         "require('child_process').spawn(process.execPath, [" + js_string(child) +
             ", process.env.NODE_OPTIONS], {stdio: 'ignore'});"
             "setInterval(() => {}, 1000);"},
        "held_child.js");
  ASSERT_TRUE(events_until([&] { return has(RunEvent::Kind::report); }));
  const auto reports = of_kind(RunEvent::Kind::report);
  ASSERT_EQ(reports.size(), 1u);
  auto report = parse_process_report(reports[0].line);
  ASSERT_TRUE(report) << report.error().message() << "\n" << reports[0].line;
  // The pipe says who wrote: the child itself.
  EXPECT_EQ(reports[0].peer, report.value().pid);
  EXPECT_TRUE(report.value().url.starts_with("ws://127.0.0.1:")) << report.value().url;
  EXPECT_TRUE(report.value().script.ends_with("held_child.js")) << report.value().script;
  EXPECT_TRUE(run_->in_run(report.value().pid));
  EXPECT_TRUE(run_->in_run(report.value().ppid));
  EXPECT_FALSE(run_->in_run(GetCurrentProcessId()));
  EXPECT_TRUE(run_->alive(GetCurrentProcessId()));
  EXPECT_FALSE(has(RunEvent::Kind::program_ended));

  // Ended from outside: nothing of the tree is left, and the program's status is the kill's.
  const ProgramStatus status = run_->finish(0ms);
  EXPECT_FALSE(status.signalled);
  EXPECT_NE(status.value, 0);
  EXPECT_FALSE(run_->alive(report.value().pid));
  EXPECT_FALSE(run_->alive(report.value().ppid));
  EXPECT_FALSE(run_->in_run(report.value().pid));
  // The private folder holding the preload went too. The parent passed its NODE_OPTIONS on.
  ASSERT_EQ(report.value().arguments.size(), 1u);
  const std::string& options = report.value().arguments[0];
  const auto begin = options.find("--require \"");
  ASSERT_NE(begin, std::string::npos) << options;
  std::string preload;
  for (std::size_t i = begin + 11; i < options.size() && options[i] != '"'; ++i) {
    if (options[i] == '\\') ++i;
    preload += options[i];
  }
  EXPECT_TRUE(preload.ends_with("\\preload.js")) << preload;
  const std::wstring preload_path = tavrik::win32::to_wide(preload).value();
  EXPECT_EQ(GetFileAttributesW(preload_path.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::wstring folder = preload_path.substr(0, preload_path.rfind(L'\\'));
  EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProgramRunTest, ProcessesReportingTogetherAreAllHeard) {
  // More processes at once than the pipe has instances: the busy ones wait and retry.
  const std::string child = file("burst_child.js", "setInterval(() => {}, 1000);\n");
  start({"node", "-e",
         "for (let i = 0; i < 8; i++) require('child_process').spawn(process.execPath, [" +
             js_string(child) +
             "], {stdio: 'ignore'});"
             "setInterval(() => {}, 1000);"},
        "burst_child.js");
  ASSERT_TRUE(events_until([&] { return of_kind(RunEvent::Kind::report).size() >= 8; }));
  std::set<std::int64_t> pids;
  for (const auto& event : of_kind(RunEvent::Kind::report)) {
    auto report = parse_process_report(event.line);
    ASSERT_TRUE(report) << event.line;
    EXPECT_EQ(event.peer, report.value().pid);
    EXPECT_TRUE(run_->in_run(report.value().pid));
    pids.insert(report.value().pid);
  }
  EXPECT_EQ(pids.size(), 8u);
  run_->finish(0ms);
  for (const std::int64_t pid : pids) EXPECT_FALSE(run_->alive(pid));
}

TEST_F(ProgramRunTest, TheProgramsStatusIsItsExitCode) {
  const std::string batch = file("exits.cmd", "@exit /b 7\r\n");
  struct Case {
    std::vector<std::string> command;
    int status;
  };
  for (const auto& c : std::vector<Case>{
           {{"node", "-e", "process.exit(3)"}, 3},
           {{"node.exe", "-e", "setTimeout(() => {}, 10)"}, 0},
           {{batch}, 7},
       }) {
    SCOPED_TRACE(c.command.back());
    events_.clear();
    // Attached to nothing: the processes run as they would without the tool.
    start(c.command, "nothing-matches-this.js");
    ASSERT_TRUE(events_until([&] { return has(RunEvent::Kind::tree_gone); }));
    const auto ended = of_kind(RunEvent::Kind::program_ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].status.value, c.status);
    EXPECT_EQ(run_->finish(0ms).value, c.status);
    EXPECT_FALSE(has(RunEvent::Kind::report));
  }
}

TEST_F(ProgramRunTest, OnlyWholeReportsOfABoundedSizeComeThroughTheChannel) {
  // A writer that is not the preload: an over-long line, then a short one, then one cut off.
  start({"node", "-e",
         "const fs = require('fs'); const channel = process.env.TAVRIK_INSPECTOR_CHANNEL;"
         "const send = (text) => { try { const fd = fs.openSync(channel, 'w');"
         "  try { fs.writeSync(fd, text); } finally { fs.closeSync(fd); } } catch {} };"
         "send('x'.repeat(10000) + '\\n'); send('{\"pid\":' + process.pid + '}\\n');"
         "send('no line feed');"},
        "nothing-matches-this.js");
  ASSERT_TRUE(events_until([&] { return has(RunEvent::Kind::tree_gone); }));
  const auto reports = of_kind(RunEvent::Kind::report);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].line, "{\"pid\":" + std::to_string(reports[0].peer) + "}");
  EXPECT_NE(reports[0].peer, 0);
}

TEST_F(ProgramRunTest, WritersThatHoldThePipeWithoutWritingAreLetGo) {
  // Every instance held open by a writer that says nothing; the next writer gets in once the
  // silent ones have been dropped.
  start({"node", "-e",
         "const fs = require('fs'); const channel = process.env.TAVRIK_INSPECTOR_CHANNEL;"
         "const held = []; for (let i = 0; i < 4; i++) held.push(fs.openSync(channel, 'w'));"
         "const pause = new Int32Array(new SharedArrayBuffer(4));"
         "for (const deadline = Date.now() + 60000; Date.now() < deadline;) {"
         "  try { const fd = fs.openSync(channel, 'w');"
         "    fs.writeSync(fd, '{\"pid\":' + process.pid + '}\\n'); fs.closeSync(fd); break;"
         "  } catch { Atomics.wait(pause, 0, 0, 50); } }"},
        "nothing-matches-this.js");
  ASSERT_TRUE(events_until([&] { return has(RunEvent::Kind::tree_gone); }));
  const auto reports = of_kind(RunEvent::Kind::report);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].line, "{\"pid\":" + std::to_string(reports[0].peer) + "}");
}

TEST_F(ProgramRunTest, AProgramWithAWindowIsAskedToCloseBeforeItIsEnded) {
  // The shell on its own: a window that ends its program with 0 when asked to close.
  const std::wstring program = testing_folder() + L"shell_standin.exe";
  start({tavrik::win32::to_utf8(program).value()}, std::nullopt);
  const wchar_t* title = L"tavrik \u2014 script inspector";
  HWND window = nullptr;
  for (int i = 0; i < 600 && window == nullptr; ++i) {
    window = FindWindowW(nullptr, title);
    if (window == nullptr) Sleep(100);
  }
  ASSERT_NE(window, nullptr);
  const ProgramStatus status = run_->finish(60s);
  EXPECT_EQ(status.value, 0);  // closed by the request, not killed
  EXPECT_EQ(FindWindowW(nullptr, title), nullptr);
}

TEST_F(ProgramRunTest, ACommandThatCannotRunIsAFailureWithTheShellsStatus) {
  file("script.js", "");
  const std::string folder = tavrik::win32::to_utf8(folder_.wstring()).value();
  struct Case {
    std::vector<std::string> command;
    int status;
    std::string message;
  };
  for (const auto& c : std::vector<Case>{
           {{"no-such-command-here"}, 127, "no-such-command-here: command not found"},
           {{folder + "\\missing.exe"}, 127, "missing.exe: command not found"},
           {{folder + "\\script.js"}, 126, "only programs (.exe, .com) and batch files"},
       }) {
    SCOPED_TRACE(c.command[0]);
    std::optional<StartFailure> failure;
    auto run = start_run({c.command, std::nullopt}, failure);
    EXPECT_EQ(run, nullptr);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exit_status, c.status);
    EXPECT_NE(failure->error.message().find(c.message), std::string::npos)
        << failure->error.message();
  }
}

}  // namespace
}  // namespace tavrik::program
