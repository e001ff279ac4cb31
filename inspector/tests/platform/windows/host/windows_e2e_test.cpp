// The built tavrik_inspector.exe end to end under Wine, driven from the Linux side: exact bytes on
// standard output and standard error, exit statuses, scripted inspectors and a real Node.js on
// 127.0.0.1, arguments as a Linux shell hands them over; and in window mode under Xvfb, the
// window as X sees it and closed as a user closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "expected_output.hpp"
#include "node_target.hpp"
#include "scripted_inspector.hpp"
#include "subprocess.hpp"
#include "x_session.hpp"

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using testing::Child;
using testing::ChildOptions;
using testing::run_program;
using testing::RunOptions;
using testing::ScriptedInspector;
using testing::start_node;

const std::string wine_run = TAVRIK_WINE_RUN;
const std::string headless_prefix = TAVRIK_WINE_HEADLESS_PREFIX;
const std::string x11_prefix = TAVRIK_WINE_X11_PREFIX;
const std::string tool = TAVRIK_TOOL_EXE;
const std::string helpers = TAVRIK_HELPERS_DIR;  // show_arguments.exe, close_window.exe, ...
const std::string fake_loader_dir = TAVRIK_FAKE_LOADER_DIR;
const std::string frontend_dir = TAVRIK_FRONTEND_DIR;
const std::string work_dir = TAVRIK_WORK_DIR;
const std::string windows_node = TAVRIK_WINDOWS_NODE;
const std::string linux_node = TAVRIK_LINUX_NODE;

const std::string title = "tavrik \xE2\x80\x94 script inspector";
const std::string targets = R"([{"webSocketDebuggerUrl":"ws://127.0.0.1:9229/abc-def"}])";
const std::string usage_report =
    "Error: usage: tavrik_inspector [--print-url] <inspector-http-addr e.g. 127.0.0.1:9229>\n";

using testing::console_lines;
using testing::embedded_address;

// A Linux path as a Windows program sees it: Wine maps the whole file system to Z:.
std::string dos_path(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return "Z:" + path;
}

// A Windows Node.js under Wine running `script`, its inspector on a port the system picks.
struct WindowsNode {
  std::unique_ptr<Child> process;
  std::string address;  // 127.0.0.1:PORT; empty when it never said where it listens
  std::string id;       // the target's id, from the address it announced

  void stop() { process->stop(); }
};

WindowsNode start_windows_node(const std::string& script) {
  WindowsNode node;
  node.process = std::make_unique<Child>(
      wine_run,
      std::vector<std::string>{"--prefix=" + headless_prefix, windows_node, "--inspect=127.0.0.1:0",
                               dos_path(script)},
      ChildOptions{{{"NODE_SKIP_PLATFORM_CHECK", "1"}, {"WINEPREFIX", std::nullopt}}, true});
  const std::regex listening("ws://(127\\.0\\.0\\.1:[0-9]+)/([0-9a-f-]+)\\s");
  if (!node.process->wait_for(
          [&](const Child& child) { return std::regex_search(child.err(), listening); }, 120s)) {
    ADD_FAILURE() << "Windows Node.js announced no inspector: " << node.process->err();
    return node;
  }
  std::smatch found;
  const std::string said = node.process->err();
  std::regex_search(said, found, listening);
  node.address = found[1];
  node.id = found[2];
  return node;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a Windows program under Wine without a display, on the headless prefix.
testing::RunResult run_headless(const std::string& program, std::vector<std::string> arguments,
                                RunOptions options = {}) {
  arguments.insert(arguments.begin(), {"--prefix=" + headless_prefix, program});
  options.environment["WINEPREFIX"] = std::nullopt;
  options.environment.try_emplace("TAVRIK_INSPECTOR_FRONTEND", std::nullopt);
  // Generous: Wine starts its server and desktop first, which takes a while on a busy machine.
  if (options.time_limit < 120s) options.time_limit = 120s;
  return run_program(wine_run, arguments, options);
}

std::unique_ptr<ScriptedInspector> answering(const std::string& answer) {
  return std::make_unique<ScriptedInspector>(
      std::vector{testing::read_request(), testing::send(answer), testing::hold_open()});
}

// ---------------------------------------------------------------------------------------------
// Console runs: no window, no display.

TEST(WindowsConsole, UsageErrorsWriteOneLineOnStandardError) {
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{}, {"--print-url"}, {"--HELP"}}) {
    const auto run = run_headless(tool, arguments);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, usage_report);  // LF only, no CR
    EXPECT_EQ(run.exit_code, 1);
  }
}

TEST(WindowsConsole, HelpAndVersionWriteToStandardOutput) {
  const auto help = run_headless(tool, {"--help", "127.0.0.1:9"});
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.exit_code, 0);
  // The usage line, then the one for running a command.
  EXPECT_TRUE(help.out.starts_with(usage_report.substr(std::string("Error: ").size()) +
                                   "   or: tavrik_inspector [--attach=all|GLOB] -- COMMAND "
                                   "[ARGS...]\n\n"))
      << help.out;
  EXPECT_NE(help.out.find("\n  --version "), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find('\r'), std::string::npos);  // LF only, as the other lines
  const auto version = run_headless(tool, {"--version"});
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_TRUE(
      std::regex_match(version.out, std::regex("tavrik_inspector [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;
}

TEST(WindowsConsole, PrintOnlyAgainstAScriptedInspector) {
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets));
  const auto run = run_headless(tool, {"--verbose", inspector->address(), "--print-url", "x:1"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            console_lines("127.0.0.1:9229/abc-def", embedded_address("127.0.0.1:9229/abc-def")));
  const auto requests = inspector->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], "GET /json HTTP/1.0\r\nHost: " + inspector->address() +
                             "\r\nAccept: application/json\r\nConnection: close\r\n\r\n");
}

TEST(WindowsConsole, PrintOnlyAgainstRealNode) {
  const auto node_process = start_node({"-e", "setInterval(() => {}, 1000)"}, false);
  ASSERT_FALSE(node_process.address.empty());
  const auto run = run_headless(tool, {"--print-url", node_process.address});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            console_lines(node_process.ws_target, embedded_address(node_process.ws_target)));
}

// The Windows build against the Windows Node.js people run, itself under Wine: the three lines and
// the list of targets as the inspector gives them.
TEST(WindowsConsole, PrintOnlyAndTheTargetListAgainstWindowsNode) {
  if (!std::filesystem::exists(windows_node))
    GTEST_SKIP() << "no Windows Node.js: " << windows_node;
  std::filesystem::create_directories(work_dir);
  const std::string script = work_dir + "/idle.js";
  std::ofstream(script) << "setInterval(() => {}, 1000);\n";
  WindowsNode node = start_windows_node(script);
  ASSERT_FALSE(node.address.empty());
  const std::string& address = node.address;
  const std::string ws_target = address + "/" + node.id;

  const auto run = run_headless(tool, {"--print-url", address});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, console_lines(ws_target, embedded_address(ws_target)));
  const auto list = run_headless(tool, {"--list-targets", address});
  EXPECT_EQ(list.err, "");
  EXPECT_EQ(list.exit_code, 0);
  // One line: the id, the type, then the script's title and url as Node.js gives them.
  EXPECT_TRUE(list.out.starts_with(node.id + "\tnode\t")) << list.out;
  EXPECT_NE(list.out.find("idle.js"), std::string::npos) << list.out;
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 1) << list.out;

  // Its process is listed, four fields a line. Wine's TCP table names no owner of a socket, so
  // its inspector's address cannot be told there (on Windows it is).
  const auto processes = run_headless(tool, {"--list-processes"});
  EXPECT_EQ(processes.err, "");
  EXPECT_EQ(processes.exit_code, 0);
  EXPECT_TRUE(std::regex_search(processes.out, std::regex("(^|\n)[0-9]+\tnode[^\t]*\t[^\t]+\t"
                                                          "[^\t\n]*node\\.exe[^\t\n]*\n")))
      << processes.out;
  const auto gone = run_headless(tool, {"--print-url", "--pid=4294967295"});
  EXPECT_EQ(gone.err, "Error: no process has the id 4294967295\n");
  EXPECT_EQ(gone.exit_code, 1);
  node.stop();
}

TEST(WindowsConsole, ACommandThatCannotBeRunEndsWithTheShellsStatus) {
  const auto run = run_headless(tool, {"--", "no-such-command-here", "x"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Error: no-such-command-here: command not found\n");
  EXPECT_EQ(run.exit_code, 127);
}

TEST(WindowsConsole, ARefusedConnectionIsReportedAfterTheDeadline) {
  const testing::RefusingPort refusing;
  const std::string address = refusing.address();
  const auto run = run_headless(tool, {"--print-url", address});
  EXPECT_EQ(run.out, "");
  // The system's text is Wine's own; its place and the code are the tool's.
  EXPECT_TRUE(std::regex_match(
      run.err, std::regex("Error: failed to read inspector targets from http://" + address +
                          "/json\n\nCaused by:\n    0: connect to inspector at " + address +
                          "\n    1: [^\n]+ \\(os error 10061\\)\n")))
      << run.err;
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_GE(run.elapsed, 5000ms);  // tried again until the deadline
}

TEST(WindowsConsole, AnUnansweredConnectIsReportedWithTheTimeOutAfterTheDeadline) {
  // A Linux listener whose full accept queue makes the kernel drop every further SYN.
  testing::UnansweredListener silent;
  const auto run = run_headless(tool, {"--print-url", silent.address()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(std::regex_match(
      run.err,
      std::regex("Error: failed to read inspector targets from http://" + silent.address() +
                 "/json\n\nCaused by:\n    0: connect to inspector at " + silent.address() +
                 "\n    1: [^\n]+ \\(os error 10060\\)\n")))
      << run.err;
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_GE(run.elapsed, 6000ms);  // two attempts of 3 s each
}

TEST(WindowsConsole, AReportToAPipeKeepsTheInspectorsControlBytes) {
  // Only a console gets visible escapes; a pipe gets the status line byte for byte.
  const std::string status = "HTTP/1.1 404 \x1b[31mred\x07\x7f";
  auto inspector = answering(status + "\r\nContent-Length: 2\r\n\r\n[]");
  const auto run = run_headless(tool, {"--print-url", inspector->address()});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Error: failed to read inspector targets from http://" + inspector->address() +
                         "/json\n\nCaused by:\n    inspector returned non-200: " + status + "\n");
  EXPECT_EQ(run.exit_code, 1);
}

TEST(WindowsConsole, AnAnswerWithoutLengthOnAConnectionHeldOpenEndsInTheReceiveTimeOut) {
  // A complete answer, but no Content-Length and no close: every attempt waits 3 seconds.
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets, false));
  const auto run = run_headless(tool, {"--print-url", inspector->address()});
  EXPECT_EQ(run.out, "");
  // Wine has no text for 10060: the fallback stands in for it.
  EXPECT_TRUE(std::regex_match(
      run.err,
      std::regex("Error: failed to read inspector targets from http://" + inspector->address() +
                 "/json\n\nCaused by:\n    [^\n]+ \\(os error 10060\\)\n")))
      << run.err;
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(inspector->connections(), 2);  // at 0 s and after the first time-out, at about 3 s
  EXPECT_GE(run.elapsed, 6000ms);
}

TEST(WindowsConsole, ArgumentsArriveAsTheShellGaveThem) {
  using namespace std::string_literals;
  // Wine turns the argument vector into a Windows command line; the platform layer splits it
  // again by the Windows rules. Every word must come back byte for byte.
  const std::vector<std::string> words = {
      "plain",
      "two words",
      "",
      "quote\"inside",
      "\"quoted\"",
      "back\\slash",
      "trailing\\",
      "\\\\server\\share\\",
      "tab\there",
      "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80",
      "--print-url",
  };
  const auto run = run_headless(helpers + "/show_arguments.exe", words);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  std::string expected;
  for (const auto& word : words) expected += word + '\0';
  EXPECT_EQ(run.out, expected);

  // The tool skips such words when they begin with "--", and finds the address after them.
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets));
  const auto tool_run =
      run_headless(tool, {"--\"quoted option\"", "--back\\slash\\", "--x", "--\xC3\xBC",
                          inspector->address(), "--print-url", "ignored \"second\" address"});
  EXPECT_EQ(tool_run.err, "");
  EXPECT_EQ(tool_run.exit_code, 0);
  EXPECT_EQ(tool_run.out,
            console_lines("127.0.0.1:9229/abc-def", embedded_address("127.0.0.1:9229/abc-def")));

  // An empty word is an address (the empty one), and non-ASCII text reaches the messages as
  // typed.
  const auto empty = run_headless(tool, {"", inspector->address(), "--print-url"});
  EXPECT_EQ(empty.err,
            "Error: failed to read inspector targets from http:///json\n\nCaused by:\n"
            "    0: connect to inspector at \n    1: invalid socket address\n");
  const std::string host =
      "\xC3\xBC"
      "ber.invalid:9229";
  const auto named = run_headless(tool, {"--print-url", host});
  EXPECT_TRUE(named.err.starts_with("Error: failed to read inspector targets from http://" + host +
                                    "/json\n\nCaused by:\n    0: connect to inspector at " + host +
                                    "\n    1: "))
      << named.err;
  EXPECT_EQ(named.exit_code, 1);
}

// ---------------------------------------------------------------------------------------------
// Window mode under Xvfb, on a prefix of its own (Wine keeps the graphics driver per prefix).

class WindowsWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { x = new testing::XSession(); }

  static void TearDownTestSuite() {
    // Wine's server and its desktop process go 3 seconds after the last program; the display
    // stays until then.
    run_program("/bin/sh", {"-c", "WINEPREFIX='" + x11_prefix + "' wineserver -w"},
                RunOptions{{}, 60s});
    delete x;
    x = nullptr;
  }

  // A Windows program running beside the test, on the display; in `current_folder` when one is
  // given (Wine starts the program in the Unix current folder).
  std::unique_ptr<Child> start(const std::string& program, std::vector<std::string> arguments,
                               std::map<std::string, std::optional<std::string>> environment = {},
                               const std::string& current_folder = {}) {
    arguments.insert(arguments.begin(), {"--prefix=" + x11_prefix, "--x11", program});
    environment["DISPLAY"] = x->display_name();
    environment["WINEPREFIX"] = std::nullopt;
    environment.try_emplace("TAVRIK_INSPECTOR_FRONTEND", std::nullopt);
    if (current_folder.empty()) {
      return std::make_unique<Child>(wine_run, arguments, ChildOptions{environment, true});
    }
    arguments.insert(arguments.begin(),
                     {"-c", "cd \"$0\" && exec \"$@\"", current_folder, wine_run});
    return std::make_unique<Child>("/bin/sh", arguments, ChildOptions{environment, true});
  }

  // The exit status, with what the program said on standard error when it is not 0.
  std::string run_to_end(const std::string& program, std::vector<std::string> arguments) {
    auto child = start(program, std::move(arguments));
    const int status = child->wait_exit(60s).value_or(-1);
    return status == 0 ? "0" : std::to_string(status) + ": " + child->err();
  }

  // A folder of the test's own for the stand-in loader's log.
  std::filesystem::path fresh_folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(work_dir) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }

  static testing::XSession* x;
};

testing::XSession* WindowsWindow::x = nullptr;

// The window on the Windows shell with a stand-in web view: nothing but the shell and its loop.
TEST_F(WindowsWindow, TheShellsWindowHasTheTitleAndClosingItEndsTheProcessWithStatusZero) {
  auto shell = start(helpers + "/shell_standin.exe", {});
  // Starting the prefix's desktop the first time takes a while on a busy machine.
  const auto window = x->find_window(title, 120s);
  ASSERT_TRUE(window) << shell->err();

  // Resizing, maximising and restoring do not end it.
  EXPECT_EQ(run_to_end(helpers + "/close_window.exe", {"resize", "maximize", "restore"}), "0");
  EXPECT_FALSE(shell->wait_exit(1500ms)) << "the loop ended without a close request";

  x->request_close(*window);  // WM_DELETE_WINDOW, as the close button of a window manager
  EXPECT_EQ(shell->wait_exit(30s), 0);
  EXPECT_EQ(shell->err(), "");
  EXPECT_EQ(shell->out(), "");
}

TEST_F(WindowsWindow, TwoCloseRequestsFromAnotherProgramEndItWithStatusZero) {
  auto shell = start(helpers + "/shell_standin.exe", {});
  ASSERT_TRUE(x->find_window(title, 120s)) << shell->err();
  // WM_CLOSE twice, the way another program asks; the second comes after exit mode is set.
  EXPECT_EQ(run_to_end(helpers + "/close_window.exe", {"close-twice"}), "0");
  EXPECT_EQ(shell->wait_exit(30s), 0);
  EXPECT_EQ(shell->err(), "");
}

TEST_F(WindowsWindow, AltF4EndsItWithStatusZero) {
  auto shell = start(helpers + "/shell_standin.exe", {});
  const auto window = x->find_window(title, 120s);
  ASSERT_TRUE(window) << shell->err();
  x->focus(*window);
  x->press_key("Alt_L+F4");
  EXPECT_EQ(shell->wait_exit(30s), 0);
  EXPECT_EQ(shell->err(), "");
}

TEST_F(WindowsWindow, WithoutTheWebView2RuntimeTheReportFollowsTheThreeLines) {
  // The stand-in loader on the search path and in the current folder: neither is a place the
  // tool loads DLLs from.
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets));
  const auto folder = fresh_folder("nowhere");
  auto run = start(tool, {inspector->address()},
                   {{"WINEPATH", dos_path(fake_loader_dir)},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())}},
                   fake_loader_dir);
  ASSERT_EQ(run->wait_exit(120s), 1);
  EXPECT_EQ(run->out(),
            console_lines("127.0.0.1:9229/abc-def", embedded_address("127.0.0.1:9229/abc-def")));
  EXPECT_EQ(run->err(),
            "Error: failed to create webview (is the WebView2 runtime installed?)\n\nCaused by:\n"
            "    no usable WebView2 runtime: looked for WebView2Loader.dll beside " +
                dos_path(tool) +
                ", and for the EBWebView value of the WebView2 runtime's stable, beta, dev and "
                "canary channels under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER\\Software\\"
                "Microsoft\\EdgeUpdate\\ClientState (32-bit view), and found none; install the "
                "WebView2 runtime from https://developer.microsoft.com/microsoft-edge/webview2/ "
                "(Windows 11 has it already), or set WEBVIEW2_BROWSER_EXECUTABLE_FOLDER to the "
                "folder of a fixed-version runtime\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "log.txt"));
}

TEST_F(WindowsWindow, ALoaderBesideTheExeWithoutARuntimeReleasesTheWindowBeforeTheEnd) {
  // The tool and the stand-in loader in a folder of their own, as a user would ship them.
  const auto folder = fresh_folder("beside");
  std::filesystem::copy_file(tool, folder / "tavrik_inspector.exe");
  std::filesystem::copy_file(fake_loader_dir + "/WebView2Loader.dll",
                             folder / "WebView2Loader.dll");
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets));
  auto run = start((folder / "tavrik_inspector.exe").string(), {inspector->address()},
                   {{"TAVRIK_FAKE_WEBVIEW2", "no-runtime"},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())}});
  ASSERT_EQ(run->wait_exit(120s), 1);
  EXPECT_EQ(run->out(),
            console_lines("127.0.0.1:9229/abc-def", embedded_address("127.0.0.1:9229/abc-def")));
  EXPECT_TRUE(run->err().starts_with(
      "Error: failed to create webview (is the WebView2 runtime installed?)\n\nCaused by:\n"
      "    0: create the WebView2 environment\n    1: "))
      << run->err();
  EXPECT_TRUE(run->err().ends_with(" (HRESULT 0x80070002)\n")) << run->err();
  // The window was shown before the web view was asked for, and gone before the process ended.
  EXPECT_EQ(read_file(folder / "log.txt"),
            "environment browser-folder=- user-data=- options=- windows=" + title +
                "\nexit windows-alive=0\n");
}

TEST_F(WindowsWindow, TheToolServesTheEmbeddedFrontendAndEndsWhenTheWindowIsClosed) {
  const auto folder = fresh_folder("served");
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets));
  // No loader: the stand-in runtime's engine, named as a fixed-version runtime folder.
  const std::string runtime = helpers + "/fake_runtime";
  auto run = start(tool, {inspector->address()},
                   {{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", dos_path(runtime)},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())}});
  const auto window = x->find_window(title, 120s);
  ASSERT_TRUE(window) << run->err();
  const auto loaded = [&] { return read_file(folder / "log.txt").find("\nloaded\n"); };
  for (int i = 0; i < 600 && loaded() == std::string::npos; ++i) std::this_thread::sleep_for(100ms);
  const std::string log = read_file(folder / "log.txt");
  const std::string address = embedded_address("127.0.0.1:9229/abc-def");
  EXPECT_TRUE(log.starts_with("engine " + dos_path(runtime) +
                              "\\EBWebView\\x64\\EmbeddedBrowserWebView.dll flag=1 kind=1 "
                              "user-data=" +
                              dos_path(tool) + ".WebView2 options=- windows=" + title + "\n"))
      << log;
  EXPECT_NE(log.find("\nfilter http://devtools.* 0 sources=0xFFFFFFFF\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("\nnavigate " + address + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nresponse " + address + " 200 OK|Content-Type: text/html; charset=utf-8|"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\nresponse http://devtools.localhost/no/such/file.js 404 Not Found|"
                     "Content-Type: text/plain; charset=utf-8|9 stat=9\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("unexpected"), std::string::npos) << log;
  EXPECT_EQ(read_file(folder / "body-0.bin"), read_file(frontend_dir + "/js_app.html"));

  x->request_close(*window);
  EXPECT_EQ(run->wait_exit(30s), 0);
  EXPECT_EQ(run->out(), console_lines("127.0.0.1:9229/abc-def", address));
  EXPECT_EQ(run->err(), "");
}

// Waits for the stand-in's log to hold `text` at or after position `from`; the position after
// it (the start of the next line when `text` ends one), or npos after a minute.
std::size_t wait_for_log(const std::filesystem::path& log, const std::string& text,
                         std::size_t from = 0) {
  for (int i = 0; i < 600; ++i) {
    const std::string now = read_file(log);
    if (const auto at = now.find(text, from); at != std::string::npos) return at + text.size();
    std::this_thread::sleep_for(100ms);
  }
  return std::string::npos;
}

TEST_F(WindowsWindow, F5InTheWindowAsksTheInspectorAgainAndOpensWhatItFound) {
  const auto folder = fresh_folder("reload");
  auto inspector = answering(testing::http_answer("HTTP/1.0 200 OK", targets));
  // The stand-in presses F5 once the first page has loaded.
  auto run = start(tool, {inspector->address()},
                   {{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", dos_path(helpers + "/fake_runtime")},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())},
                    {"TAVRIK_FAKE_WEBVIEW2_PLAY", "f5"}});
  const auto window = x->find_window(title, 120s);
  ASSERT_TRUE(window) << run->err();
  const std::string address = embedded_address("127.0.0.1:9229/abc-def");
  const auto pressed =
      wait_for_log(folder / "log.txt", "\nkey F5 handled\nnavigate " + address + "\n");
  ASSERT_NE(pressed, std::string::npos) << read_file(folder / "log.txt");
  EXPECT_NE(wait_for_log(folder / "log.txt", "\nloaded\n", pressed), std::string::npos);
  EXPECT_EQ(inspector->connections(), 2);  // the start, and the lookup after F5
  EXPECT_EQ(read_file(folder / "log.txt").find("reload"), std::string::npos);

  x->request_close(*window);
  EXPECT_EQ(run->wait_exit(30s), 0);
  EXPECT_EQ(run->out(), console_lines("127.0.0.1:9229/abc-def", address));
  EXPECT_EQ(run->err(), "");
}

TEST_F(WindowsWindow, WithFollowTheWindowOpensNodeRestartedOnTheSamePort) {
  auto first = start_node({"-e", "setInterval(() => {}, 1000)"}, false);
  ASSERT_FALSE(first.address.empty());
  const auto folder = fresh_folder("follow");
  auto run = start(tool, {"--follow", first.address},
                   {{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", dos_path(helpers + "/fake_runtime")},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())}});
  const auto window = x->find_window(title, 120s);
  ASSERT_TRUE(window) << run->err();
  const auto loaded = wait_for_log(folder / "log.txt", "\nloaded\n");
  ASSERT_NE(loaded, std::string::npos) << read_file(folder / "log.txt");

  // The process restarts on the same port under a new target id.
  first.process->stop();
  auto second = start_node({"-e", "setInterval(() => {}, 1000)"}, false,
                           std::stoi(first.address.substr(first.address.rfind(':') + 1)));
  ASSERT_EQ(second.address, first.address);
  ASSERT_NE(second.ws_target, first.ws_target);
  EXPECT_NE(wait_for_log(folder / "log.txt",
                         "navigate " + embedded_address(second.ws_target) + "\n", loaded),
            std::string::npos)
      << read_file(folder / "log.txt");

  x->request_close(*window);
  EXPECT_EQ(run->wait_exit(30s), 0);
  EXPECT_EQ(run->out(), console_lines(first.ws_target, embedded_address(first.ws_target)));
  EXPECT_EQ(run->err(), "");
  second.process->stop();
}

// Appends one command for the stand-in engine of a running .exe (see play.txt in the stand-in).
void play(const std::filesystem::path& folder, const std::string& command) {
  std::ofstream(folder / "play.txt", std::ios::app) << command << "\n";
}

// The tab labels the stand-in reads from the window, after the log position `from`.
std::string tabs_after(const std::filesystem::path& folder, std::size_t& from) {
  play(folder, "tabs");
  // From the line end before `from`, which may be the start of the answer's line.
  const auto end = wait_for_log(folder / "log.txt", "\ntabs ", from == 0 ? 0 : from - 1);
  if (end == std::string::npos) return "<no answer>";
  const std::string log = read_file(folder / "log.txt");
  const auto line_end = log.find('\n', end);
  from = line_end;
  return log.substr(end, line_end - end);
}

// An inspector whose NodeWorker.enable fails (as those without the domain answer): the tool lets
// its own session go at once, so that it holds nothing open, and the window shows no tabs.
TEST_F(WindowsWindow, AnInspectorWithoutWorkersKeepsNoSessionOfTheToolsAndNoStrip) {
  const auto folder = fresh_folder("no_workers");
  const std::string script = (folder / "inspector.js").string();
  std::ofstream(script) << R"js(
const http = require('http');
const crypto = require('crypto');
const server = http.createServer((request, response) => {
  const port = server.address().port;
  response.end(JSON.stringify([{ webSocketDebuggerUrl: `ws://127.0.0.1:${port}/abc-def` }]));
});
server.on('upgrade', (request, socket) => {
  const accept = crypto.createHash('sha1')
    .update(request.headers['sec-websocket-key'] + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11')
    .digest('base64');
  socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n' +
               'Connection: Upgrade\r\nSec-WebSocket-Accept: ' + accept + '\r\n\r\n');
  let answered = false;
  socket.on('data', (frame) => {
    if (answered) return;
    answered = true;
    const masked = frame.subarray(6, 6 + (frame[1] & 0x7f));
    const text = Buffer.from(masked.map((byte, i) => byte ^ frame[2 + (i % 4)])).toString();
    console.log('got ' + text);
    const id = JSON.parse(text).id;
    const error = JSON.stringify({ id, error: { code: -32601, message: 'no such domain' } });
    socket.write(Buffer.concat([Buffer.from([0x81, error.length]), Buffer.from(error)]));
  });
  // The tool's end of the connection: its FIN, or a reset.
  let ended = false;
  const end = () => {
    if (!ended) console.log('closed');
    ended = true;
  };
  socket.on('end', end);
  socket.on('error', end);
  socket.on('close', end);
});
server.listen(0, '127.0.0.1', () => console.log('port ' + server.address().port));
)js";
  Child inspector(linux_node, {script});
  ASSERT_TRUE(inspector.wait_for_out("port ", 30s)) << inspector.err();
  ASSERT_TRUE(inspector.wait_for([](const Child& c) { return c.out().ends_with("\n"); }, 5s));
  const std::string port = inspector.out().substr(5, inspector.out().find('\n') - 5);

  auto run = start(tool, {"127.0.0.1:" + port},
                   {{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", dos_path(helpers + "/fake_runtime")},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())}});
  const auto window = x->find_window(title, 120s);
  ASSERT_TRUE(window) << run->err();
  ASSERT_TRUE(inspector.wait_for_out("closed\n", 120s)) << inspector.out();
  EXPECT_NE(inspector.out().find("got {\"id\":1,\"method\":\"NodeWorker.enable\""),
            std::string::npos)
      << inspector.out();
  std::size_t at = wait_for_log(folder / "log.txt", "\nloaded\n");
  ASSERT_NE(at, std::string::npos) << read_file(folder / "log.txt");
  EXPECT_EQ(tabs_after(folder, at), "none");

  x->request_close(*window);
  EXPECT_EQ(run->wait_exit(30s), 0);
  EXPECT_EQ(run->err(), "");
}

// A Windows Node.js whose script starts a worker thread: the window opens a tab for it whose
// page talks to the worker through the tool's own session, marks it ended when it ends, and
// closes it on Ctrl+W.
TEST_F(WindowsWindow, AWorkerThreadOfWindowsNodeGetsATabThatTalksToIt) {
  if (!std::filesystem::exists(windows_node))
    GTEST_SKIP() << "no Windows Node.js: " << windows_node;
  const auto folder = fresh_folder("worker_tabs");
  const std::string script = (folder / "app.js").string();
  // The worker's output not joined to the process's: Node.js under Wine cannot open a pipe as
  // process.stdout ("open EBADF"), which a Worker otherwise does.
  std::ofstream(script) << "const { Worker } = require('worker_threads');\n"
                           "new Worker('setInterval(() => {}, 1000);',\n"
                           "           { eval: true, stdout: true, stderr: true });\n"
                           "setInterval(() => {}, 1000);\n";
  WindowsNode node = start_windows_node(script);
  ASSERT_FALSE(node.address.empty());

  // On the prefix of Wine's null display driver, beside Node.js: the stand-in engine needs no X,
  // and the keys and messages are played through it.
  Child run(
      wine_run, {"--prefix=" + headless_prefix, tool, node.address},
      ChildOptions{{{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", dos_path(helpers + "/fake_runtime")},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())},
                    {"TAVRIK_INSPECTOR_FRONTEND", std::nullopt},
                    {"WINEPREFIX", std::nullopt}},
                   true});
  ASSERT_TRUE(run.wait_for_out("(frontend is embedded", 180s)) << run.out() << run.err();
  const auto log = folder / "log.txt";
  // The worker's view: the transport script before its frontend, which names no socket.
  std::size_t at = wait_for_log(log, "\n[1] loaded with 1 document script\n");
  ASSERT_NE(at, std::string::npos) << read_file(log);
  EXPECT_NE(
      read_file(log).find("\n[1] navigate "
                          "http://devtools.localhost/js_app.html?experiments=true&v8only=true\n"),
      std::string::npos);
  const std::string shown = tabs_after(folder, at);
  EXPECT_TRUE(shown.starts_with("Main thread | ")) << shown;
  EXPECT_EQ(shown.find("(ended)"), std::string::npos) << shown;

  // A message of the worker's page reaches the worker, and its answer that page.
  play(folder, R"(post 1 {"id":1,"method":"Runtime.evaluate","params":{"expression":"6*7"}})");
  at = wait_for_log(log, "\n[1] execute InspectorFrontendAPI.dispatchMessage(", at);
  ASSERT_NE(at, std::string::npos) << read_file(log);
  const std::string answer = read_file(log).substr(at, read_file(log).find('\n', at) - at);
  EXPECT_NE(answer.find(R"(\"id\":1,)"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"(\"value\":42)"), std::string::npos) << answer;

  // The worker ends: its tab stays, marked so.
  play(
      folder,
      R"js(post 1 {"id":2,"method":"Runtime.evaluate","params":{"expression":"process.exit(0)"}})js");
  std::string ended;
  for (int i = 0; i < 60 && !ended.ends_with("(ended)"); ++i) {
    std::this_thread::sleep_for(500ms);
    ended = tabs_after(folder, at);
  }
  EXPECT_EQ(ended, shown + " (ended)");

  // Ctrl+W in the worker's tab closes it: the strip goes with the last worker's tab.
  play(folder, "key 0 1 0 9");   // Ctrl+Tab, to the worker's tab
  play(folder, "key 1 1 0 87");  // Ctrl+W there
  at = wait_for_log(log, "\n[1] close\n", at - 1);
  ASSERT_NE(at, std::string::npos) << read_file(log);
  EXPECT_EQ(tabs_after(folder, at), "none");
  EXPECT_EQ(read_file(log).find("unexpected"), std::string::npos) << read_file(log);

  play(folder, "key 0 1 0 87");  // Ctrl+W in the main tab closes the window
  EXPECT_EQ(run.wait_exit(60s), 0);
  EXPECT_EQ(run.err(), "");
  node.stop();
}

// A Windows Node.js run under the tool: the status page first, a tab for the process, which its
// frontend's page debugs through the tool's session and lets run; once its tab is closed the
// status page says how it ended, and the tool ends with the program's status.
TEST_F(WindowsWindow, AProgramRunUnderTheToolGetsATabPerProcessAndGivesItsStatus) {
  if (!std::filesystem::exists(windows_node))
    GTEST_SKIP() << "no Windows Node.js: " << windows_node;
  const auto folder = fresh_folder("program_run");
  const std::string script = (folder / "app.js").string();
  std::ofstream(script) << "setTimeout(() => process.exit(5), 10);\n";

  Child run(
      wine_run,
      {"--prefix=" + headless_prefix, tool, "--", dos_path(windows_node), dos_path(script)},
      ChildOptions{{{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", dos_path(helpers + "/fake_runtime")},
                    {"TAVRIK_FAKE_WEBVIEW2_LOG", dos_path(folder.string())},
                    {"NODE_SKIP_PLATFORM_CHECK", "1"},
                    {"TAVRIK_INSPECTOR_FRONTEND", std::nullopt},
                    {"WINEPREFIX", std::nullopt}},
                   true});
  const auto log = folder / "log.txt";
  std::size_t at = wait_for_log(log, "\nnavigate string ");
  ASSERT_NE(at, std::string::npos) << read_file(log) << run.err();
  EXPECT_NE(read_file(log).find("Waiting for its Node.js processes", at), std::string::npos);

  // The process waits for its frontend in a tab of its own, the only page: no strip.
  at = wait_for_log(log, "\n[1] loaded with 1 document script\n", at);
  ASSERT_NE(at, std::string::npos) << read_file(log) << run.err();
  EXPECT_EQ(tabs_after(folder, at), "none");
  play(folder, R"(post 1 {"id":1,"method":"Runtime.evaluate","params":{"expression":"6*7"}})");
  at = wait_for_log(log, "\n[1] execute InspectorFrontendAPI.dispatchMessage(", at);
  ASSERT_NE(at, std::string::npos) << read_file(log);
  const std::string answer = read_file(log).substr(at, read_file(log).find('\n', at) - at);
  EXPECT_NE(answer.find(R"(\"value\":42)"), std::string::npos) << answer;

  // Let run, it ends with 5; its tab closed (before or after that), the status page says so.
  // F5 reloads nothing in a program's window.
  play(folder, R"(post 1 {"id":2,"method":"Runtime.runIfWaitingForDebugger"})");
  play(folder, "key 1 0 0 116");
  play(folder, "key 1 1 0 87");
  at = wait_for_log(log, "ended with exit status 5", at);
  ASSERT_NE(at, std::string::npos) << read_file(log) << run.err();
  const std::string events = read_file(log);
  EXPECT_NE(events.find("\n[1] key F5 handled\n"), std::string::npos) << events;
  EXPECT_EQ(events.find("reload"), std::string::npos) << events;
  EXPECT_EQ(events.find("[1] navigate"), events.rfind("[1] navigate")) << events;
  EXPECT_EQ(events.find("unexpected"), std::string::npos) << events;

  play(folder, "key 0 1 0 87");  // Ctrl+W on the status page closes the window
  EXPECT_EQ(run.wait_exit(60s), 5);
  // Standard error is the program's: Node.js says when a session attaches; the tool says nothing.
  std::string said = run.err();
  for (std::size_t line; (line = said.find("Debugger attached.\r\n")) != std::string::npos;) {
    said.erase(line, 20);
  }
  EXPECT_EQ(said, "") << run.err();
}

}  // namespace
}  // namespace tavrik
