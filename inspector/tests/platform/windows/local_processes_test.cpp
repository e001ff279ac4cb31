// The local processes as the Windows platform layer sees them: a real Windows Node.js with its
// inspector open, one without whose inspector is opened from here, and a helper of the tests' own
// that listens without being Node.js (also under a debug handler's mapping of the test's making).
#include "platform/local_processes.hpp"

#include <gtest/gtest.h>
// winsock2.h must come before windows.h's older socket declarations are seen.
#include <winsock2.h>
#include <ws2tcpip.h>
// After windows.h, which it needs.
#include <iphlpapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tcp_listeners.hpp"
#include "win32_text.hpp"
#include "windows_test_support.hpp"

namespace tavrik::local {

// For the failure messages of the comparisons below.
void PrintTo(const Listener& listener, std::ostream* out) {
  *out << listener.host << " port " << listener.port;
}
bool operator==(const Listener& a, const Listener& b) {
  return a.host == b.host && a.port == b.port;
}

namespace {

using namespace std::chrono_literals;

// The Windows Node.js that scripts/setup.sh installs, where Wine sees it.
const std::wstring node_exe = std::wstring(TAVRIK_WINDOWS_NODE_FOLDER) + L"\\node.exe";
const std::wstring idle_script = L" -e \"setInterval(() => {}, 1000)\"";
const std::regex inspector_announced("ws://127\\.0\\.0\\.1:([0-9]+)/");

std::wstring helper_exe() {
  return tavrik::testing::test_program_folder() + L"listen_and_wait.exe";
}
std::wstring quoted(const std::wstring& path) { return L"\"" + path + L"\""; }
std::string utf8(const std::wstring& text) { return win32::to_utf8(text).value(); }

std::string report(const Error& error) {
  std::string text = error.message();
  for (const auto& cause : error.causes()) text += "\n  " + cause;
  return text;
}

// Until `done` says so, or a bound generous enough for Node.js under Wine on a busy machine.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(100);
  }
  return true;
}

// A process of the test's own. It is in a job that ends it when the test lets go of it, however
// the test ends; its standard output and error are read on threads of their own, and its standard
// input stays open until the test closes it.
class OwnProcess {
 public:
  OwnProcess(const std::wstring& program, std::wstring command_line)
      : command_line_(std::move(command_line)) {
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_ == nullptr ||
        !SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
      ADD_FAILURE() << "no job object: " << GetLastError();
      return;
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE in_read = nullptr;
    HANDLE out_write = nullptr;
    HANDLE err_write = nullptr;
    if (!CreatePipe(&in_read, &in_write_, &inherit, 0) ||
        !CreatePipe(&out_read_, &out_write, &inherit, 0) ||
        !CreatePipe(&err_read_, &err_write, &inherit, 0)) {
      ADD_FAILURE() << "no pipes: " << GetLastError();
      return;
    }
    SetHandleInformation(in_write_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(out_read_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_read;
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    std::vector<wchar_t> line(command_line_.begin(), command_line_.end());
    line.push_back(L'\0');
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that nothing it starts escapes.
    const BOOL made =
        CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                       CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
    CloseHandle(in_read);
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (!made) {
      ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
      return;
    }
    process_ = started.hProcess;
    pid_ = started.dwProcessId;
    if (!AssignProcessToJobObject(job_, process_)) {
      ADD_FAILURE() << "AssignProcessToJobObject failed: " << GetLastError();
      TerminateProcess(process_, 1);
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    readers_.emplace_back([this] { read_all(out_read_, out_); });
    readers_.emplace_back([this] { read_all(err_read_, err_); });
  }

  ~OwnProcess() {
    close_input();
    if (process_ != nullptr) {
      TerminateJobObject(job_, 1);
      WaitForSingleObject(process_, 30000);
    }
    for (auto& reader : readers_) reader.join();
    for (const HANDLE handle : {process_, job_, out_read_, err_read_}) {
      if (handle != nullptr) CloseHandle(handle);
    }
  }
  OwnProcess(const OwnProcess&) = delete;
  OwnProcess& operator=(const OwnProcess&) = delete;

  std::int64_t pid() const { return pid_; }
  const std::wstring& command_line() const { return command_line_; }
  bool running() const {
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
  }
  bool ended_within(DWORD ms) const { return WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }
  DWORD exit_code() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
  }
  void close_input() {
    if (in_write_ != nullptr) CloseHandle(in_write_);
    in_write_ = nullptr;
  }
  std::string out() const {
    const std::lock_guard lock(mutex_);
    return out_;
  }
  std::string err() const {
    const std::lock_guard lock(mutex_);
    return err_;
  }

  // The groups of the first match of `pattern` in standard output (or error), once it shows, or
  // nothing.
  std::vector<std::string> wait_for(const std::regex& pattern, bool in_err) const {
    std::vector<std::string> groups;
    eventually([&] {
      const std::lock_guard lock(mutex_);
      std::smatch found;
      if (!std::regex_search(in_err ? err_ : out_, found, pattern)) return false;
      for (const auto& group : found) groups.push_back(group.str());
      return true;
    });
    return groups;
  }

 private:
  void read_all(HANDLE pipe, std::string& into) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got != 0) {
      const std::lock_guard lock(mutex_);
      into.append(buffer, got);
    }
  }

  std::wstring command_line_;
  HANDLE job_ = nullptr;
  HANDLE process_ = nullptr;
  HANDLE in_write_ = nullptr;
  HANDLE out_read_ = nullptr;
  HANDLE err_read_ = nullptr;
  DWORD pid_ = 0;
  mutable std::mutex mutex_;
  std::string out_;
  std::string err_;
  std::vector<std::thread> readers_;
};

// The listeners the helper announced: "<address> <port>" lines before its "memory" line.
std::vector<Listener> announced_listeners(const std::string& out) {
  std::vector<Listener> listeners;
  std::istringstream lines(out);
  std::string address;
  unsigned port = 0;
  while (lines >> address && address != "memory" && lines >> port) {
    // What a client connects to for a listener on every address.
    const std::string host = address == "0.0.0.0" ? "127.0.0.1" : address == "::" ? "::1" : address;
    listeners.push_back({host, static_cast<std::uint16_t>(port)});
  }
  return listeners;
}

std::vector<Listener> sorted(std::vector<Listener> listeners) {
  std::ranges::sort(listeners, {}, [](const Listener& l) { return std::tie(l.host, l.port); });
  return listeners;
}

// The system's IPv4 listeners, straight from its table.
std::vector<MIB_TCPROW_OWNER_PID> ipv4_listener_rows() {
  DWORD size = 0;
  GetExtendedTcpTable(nullptr, &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0);
  std::vector<unsigned char> bytes(size + 4096);
  size = static_cast<DWORD>(bytes.size());
  if (GetExtendedTcpTable(bytes.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0) !=
      NO_ERROR) {
    ADD_FAILURE() << "GetExtendedTcpTable failed";
    return {};
  }
  const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(bytes.data());
  const std::size_t fits =
      (size - offsetof(MIB_TCPTABLE_OWNER_PID, table)) / sizeof(MIB_TCPROW_OWNER_PID);
  return {table->table, table->table + std::min<std::size_t>(table->dwNumEntries, fits)};
}

bool system_lists_listener(std::uint16_t port) {
  return std::ranges::any_of(ipv4_listener_rows(), [&](const MIB_TCPROW_OWNER_PID& row) {
    return ntohs(static_cast<u_short>(row.dwLocalPort)) == port;
  });
}

// Whether the system's TCP table names the process that owns a listener: Wine 8 gives 0 for
// every one, so that no listener can be told to be a process's there.
bool system_names_listener_owners() {
  const tavrik::testing::WinsockInspector own("", false);
  return std::ranges::any_of(ipv4_listener_rows(), [&](const MIB_TCPROW_OWNER_PID& row) {
    return ntohs(static_cast<u_short>(row.dwLocalPort)) == own.port() &&
           row.dwOwningPid == GetCurrentProcessId();
  });
}

// Whether the system tells a process's command line (NtQueryInformationProcess with
// ProcessCommandLineInformation); Wine 8 does not, and the image path stands for it.
bool system_tells_command_lines() {
  using Query = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  std::vector<ULONG_PTR> buffer(8192);
  ULONG needed = 0;
  return query != nullptr &&
         query(GetCurrentProcess(), 60, buffer.data(),
               static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR)), &needed) >= 0;
}

std::string expected_command_line(const std::wstring& line, const std::wstring& image) {
  return utf8(system_tells_command_lines() ? line : image);
}

// What look_at must give for a process listening on `listening` alone.
std::vector<Listener> expected_listeners(const std::vector<Listener>& listening) {
  return system_names_listener_owners() ? listening : std::vector<Listener>{};
}

class LocalProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t old[16] = {};
    had_check_ = GetEnvironmentVariableW(L"NODE_SKIP_PLATFORM_CHECK", old, 16) != 0;
    old_check_ = old;
    // Wine is not a Windows version Node.js 22 knows.
    SetEnvironmentVariableW(L"NODE_SKIP_PLATFORM_CHECK", L"1");
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"NODE_SKIP_PLATFORM_CHECK", had_check_ ? old_check_.c_str() : nullptr);
  }
  static void need_node() {
    if (GetFileAttributesW(node_exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << "no Windows Node.js in build/inspectors-windows";
    }
  }

  bool had_check_ = false;
  std::wstring old_check_;
};

std::uint16_t port_of(const std::vector<std::string>& announced) {
  return static_cast<std::uint16_t>(std::stoi(announced.at(1)));
}

TEST_F(LocalProcesses, ANodeWithItsInspectorOpenIsSeenWithItsPortAndCommandLine) {
  need_node();
  if (IsSkipped()) return;
  OwnProcess node(node_exe, quoted(node_exe) + L" --inspect=127.0.0.1:0" + idle_script);
  const auto said = node.wait_for(inspector_announced, true);
  ASSERT_FALSE(said.empty()) << node.err();

  const Look look = look_at(node.pid());
  ASSERT_EQ(look.failure, LookFailure::none) << look.failure_text;
  EXPECT_EQ(look.facts.pid, node.pid());
  EXPECT_EQ(look.facts.runtime, Runtime::node);
  EXPECT_EQ(look.facts.command_line, expected_command_line(node.command_line(), node_exe));
  EXPECT_EQ(look.facts.listeners, expected_listeners({{"127.0.0.1", port_of(said)}}));
  EXPECT_TRUE(look.facts.can_open_inspector);
}

TEST_F(LocalProcesses, ANodeWithoutAnInspectorHasItOpenedFromOutside) {
  need_node();
  if (IsSkipped()) return;
  // Port 0 when it opens, so that the test never needs 9229 free.
  OwnProcess node(node_exe, quoted(node_exe) + L" --inspect-port=0" + idle_script);
  // Node.js publishes its debug handler while it starts.
  ASSERT_TRUE(eventually([&] { return look_at(node.pid()).facts.can_open_inspector; }))
      << node.err();
  const Look before = look_at(node.pid());
  ASSERT_EQ(before.failure, LookFailure::none) << before.failure_text;
  EXPECT_EQ(before.facts.listeners, std::vector<Listener>{});
  EXPECT_FALSE(std::regex_search(node.err(), inspector_announced)) << node.err();

  const Status opened = open_inspector(node.pid());
  ASSERT_TRUE(opened) << report(opened.error());
  const auto said = node.wait_for(inspector_announced, true);
  ASSERT_FALSE(said.empty()) << node.err();
  // Said, and done: the system lists the listener.
  EXPECT_TRUE(eventually([&] { return system_lists_listener(port_of(said)); }));
  const Look after = look_at(node.pid());
  ASSERT_EQ(after.failure, LookFailure::none) << after.failure_text;
  EXPECT_EQ(after.facts.listeners, expected_listeners({{"127.0.0.1", port_of(said)}}));
  EXPECT_TRUE(node.running());
}

TEST_F(LocalProcesses, AProcessThatIsNotNodeIsSeenAsItIsAndItsInspectorIsNotOpened) {
  // Listeners on every address of each family, and on one; words with a tab, accents and a
  // character beyond the BMP on the command line.
  OwnProcess helper(
      helper_exe(),
      quoted(helper_exe()) + L" 0.0.0.0 :: 127.0.0.1 -- \"a\tb\" \u00e9t\u00e9 \U0001F600");
  ASSERT_FALSE(helper.wait_for(std::regex("memory "), false).empty()) << helper.err();
  const Look look = look_at(helper.pid());
  ASSERT_EQ(look.failure, LookFailure::none) << look.failure_text;
  EXPECT_EQ(look.facts.runtime, Runtime::other);
  EXPECT_EQ(look.facts.command_line, expected_command_line(helper.command_line(), helper_exe()));
  // The system's order is its own.
  EXPECT_EQ(sorted(look.facts.listeners),
            sorted(expected_listeners(announced_listeners(helper.out()))));
  EXPECT_FALSE(look.facts.can_open_inspector);

  const Status opened = open_inspector(helper.pid());
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message(),
            "cannot open the inspector of process " + std::to_string(helper.pid()));
  EXPECT_FALSE(opened.error().causes().empty());
  helper.close_input();
  EXPECT_TRUE(helper.ended_within(30000));
  EXPECT_EQ(helper.exit_code(), 0u);
}

// The tables as the system lays them out, with rows of several processes.
TEST(LocalProcessesTables, TheListenersOfAProcessAreItsRowsWithEveryAddressAsLoopback) {
  const auto v4_row = [](DWORD pid, const char* address, std::uint16_t port) {
    MIB_TCPROW_OWNER_PID row{};
    row.dwState = MIB_TCP_STATE_LISTEN;
    inet_pton(AF_INET, address, &row.dwLocalAddr);
    row.dwLocalPort = htons(port);
    row.dwOwningPid = pid;
    return row;
  };
  const MIB_TCPROW_OWNER_PID rows4[] = {v4_row(7, "0.0.0.0", 9229), v4_row(8, "127.0.0.1", 1),
                                        v4_row(7, "127.0.0.1", 40000), v4_row(7, "10.1.2.3", 5)};
  std::vector<unsigned char> v4(offsetof(MIB_TCPTABLE_OWNER_PID, table) + sizeof rows4);
  const DWORD count4 = 4;
  std::memcpy(v4.data(), &count4, sizeof count4);
  std::memcpy(v4.data() + offsetof(MIB_TCPTABLE_OWNER_PID, table), rows4, sizeof rows4);

  const auto v6_row = [](DWORD pid, const char* address, DWORD scope, std::uint16_t port) {
    MIB_TCP6ROW_OWNER_PID row{};
    row.dwState = MIB_TCP_STATE_LISTEN;
    inet_pton(AF_INET6, address, row.ucLocalAddr);
    row.dwLocalScopeId = scope;
    row.dwLocalPort = htons(port);
    row.dwOwningPid = pid;
    return row;
  };
  const MIB_TCP6ROW_OWNER_PID rows6[] = {v6_row(7, "::", 0, 9230), v6_row(9, "::1", 0, 2),
                                         v6_row(7, "::1", 0, 3), v6_row(7, "fe80::1", 4, 6)};
  std::vector<unsigned char> v6(offsetof(MIB_TCP6TABLE_OWNER_PID, table) + sizeof rows6);
  const DWORD count6 = 4;
  std::memcpy(v6.data(), &count6, sizeof count6);
  std::memcpy(v6.data() + offsetof(MIB_TCP6TABLE_OWNER_PID, table), rows6, sizeof rows6);

  EXPECT_EQ(listeners_in(7, v4, v6), (std::vector<Listener>{{"127.0.0.1", 9229},
                                                            {"127.0.0.1", 40000},
                                                            {"10.1.2.3", 5},
                                                            {"::1", 9230},
                                                            {"::1", 3},
                                                            {"fe80::1%4", 6}}));
  EXPECT_EQ(listeners_in(8, v4, v6), (std::vector<Listener>{{"127.0.0.1", 1}}));
  EXPECT_EQ(listeners_in(9, {}, v6), (std::vector<Listener>{{"::1", 2}}));
  EXPECT_EQ(listeners_in(10, v4, v6), std::vector<Listener>{});

  // A count beyond the bytes there are reads the rows there are; too few bytes for a count, none.
  const DWORD too_many = 1000;
  std::memcpy(v4.data(), &too_many, sizeof too_many);
  EXPECT_EQ(listeners_in(7, std::span(v4).first(v4.size() - sizeof(MIB_TCPROW_OWNER_PID)), {}),
            (std::vector<Listener>{{"127.0.0.1", 9229}, {"127.0.0.1", 40000}}));
  EXPECT_EQ(listeners_in(7, std::span(v4).first(3), std::span(v6).first(3)),
            std::vector<Listener>{});
}

// Anyone in the session can make a mapping under the debug handler's name for any process: what
// it holds is never run unless it is code of that process.
TEST_F(LocalProcesses, AnAddressPublishedForAProcessThatIsNotItsCodeIsNotRun) {
  enum class Where { nothing, first_page, image_data, heap };
  for (const Where where : {Where::nothing, Where::first_page, Where::image_data, Where::heap}) {
    SCOPED_TRACE(static_cast<int>(where));
    OwnProcess helper(helper_exe(), quoted(helper_exe()));
    const auto memory = helper.wait_for(std::regex("memory ([0-9a-f]+) ([0-9a-f]+)\\s"), false);
    ASSERT_EQ(memory.size(), 3u) << helper.err();
    const std::uint64_t address = where == Where::nothing      ? 0
                                  : where == Where::first_page ? 0x10
                                  : where == Where::image_data
                                      ? std::stoull(memory[1], nullptr, 16)
                                      : std::stoull(memory[2], nullptr, 16);
    const std::wstring name = L"Local\\node-debug-handler-" + std::to_wstring(helper.pid());
    const HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              sizeof address, name.c_str());
    ASSERT_NE(mapping, nullptr) << GetLastError();
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    if (view != nullptr) {
      std::memcpy(view, &address, sizeof address);
      UnmapViewOfFile(view);
    }

    EXPECT_TRUE(look_at(helper.pid()).facts.can_open_inspector);
    const Status opened = open_inspector(helper.pid());
    EXPECT_FALSE(opened);
    if (!opened) {
      EXPECT_EQ(opened.error().message(),
                "cannot open the inspector of process " + std::to_string(helper.pid()));
    }
    CloseHandle(mapping);
    EXPECT_FALSE(look_at(helper.pid()).facts.can_open_inspector);
    // Unharmed: it still ends as it should when told to (a process whose thread faulted may
    // linger under a debugger first, so being alive alone would prove nothing).
    helper.close_input();
    EXPECT_TRUE(helper.ended_within(30000));
    EXPECT_EQ(helper.exit_code(), 0u);
  }
}

TEST_F(LocalProcesses, IdsOfNoRunningProcessAreNoSuchProcess) {
  // A process that has ended, its id kept from reuse by the handle the test holds.
  OwnProcess ended(helper_exe(), quoted(helper_exe()));
  ended.close_input();
  ASSERT_TRUE(ended.ended_within(60000));
  const std::int64_t ids[] = {ended.pid(), -1, std::int64_t{1} << 32, 0xFFFFFFF0};
  for (const std::int64_t pid : ids) {
    SCOPED_TRACE(pid);
    const Look look = look_at(pid);
    EXPECT_EQ(look.failure, LookFailure::no_such_process) << look.failure_text;
    const Status opened = open_inspector(pid);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message(),
              "cannot open the inspector of process " + std::to_string(pid));
  }
}

TEST_F(LocalProcesses, TheNodeProcessesListedHoldTheOneStartedHereWithItsFacts) {
  need_node();
  if (IsSkipped()) return;
  OwnProcess node(node_exe, quoted(node_exe) + L" --inspect=127.0.0.1:0" + idle_script);
  OwnProcess helper(helper_exe(), quoted(helper_exe()));
  const auto said = node.wait_for(inspector_announced, true);
  ASSERT_FALSE(said.empty()) << node.err();
  ASSERT_FALSE(helper.wait_for(std::regex("memory "), false).empty()) << helper.err();

  const std::vector<ProcessFacts> listed = node_and_deno_processes();
  EXPECT_TRUE(std::ranges::is_sorted(listed, {}, &ProcessFacts::pid));
  const auto found = std::ranges::find(listed, node.pid(), &ProcessFacts::pid);
  ASSERT_NE(found, listed.end());
  EXPECT_EQ(found->runtime, Runtime::node);
  EXPECT_EQ(found->command_line, expected_command_line(node.command_line(), node_exe));
  EXPECT_EQ(found->listeners, expected_listeners({{"127.0.0.1", port_of(said)}}));
  EXPECT_TRUE(found->can_open_inspector);
  EXPECT_EQ(std::ranges::count(listed, helper.pid(), &ProcessFacts::pid), 0);
  for (const ProcessFacts& facts : listed) EXPECT_NE(facts.runtime, Runtime::other);
}

}  // namespace
}  // namespace tavrik::local
