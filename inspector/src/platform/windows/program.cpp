// A program run under the tool on Windows: a job object holds its process tree (and kills it when
// the tool's handle goes, however the tool ends), a named pipe that only this user can open on
// this machine is the channel its Node.js processes report on, and a private folder under %TEMP%
// holds the preload script.
#include "platform/program.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/process.hpp"
#include "platform/system_error.hpp"
#include "process_report.hpp"
#include "program_command.hpp"
#include "win32_text.hpp"

// The system's random bytes (RtlGenRandom), exported by ADVAPI32 under this name.
extern "C" BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

namespace tavrik::program {

namespace {

using namespace std::chrono_literals;
using tavrik::win32::to_utf8_lossy;
using tavrik::win32::to_wide;
using tavrik::win32::to_wide_lossy;

Error last_error() { return Error(platform::system_error_text(static_cast<int>(GetLastError()))); }

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { reset(); }
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset() {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

std::optional<std::wstring> random_hex(std::size_t bytes) {
  std::vector<unsigned char> random(bytes);
  if (!SystemFunction036(random.data(), static_cast<ULONG>(random.size()))) return std::nullopt;
  static constexpr wchar_t digits[] = L"0123456789abcdef";
  std::wstring text;
  for (const unsigned char byte : random) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// A security descriptor whose DACL grants the current user alone, and nothing inherited from the
// parent folder.
class UserOnly {
 public:
  static Result<std::unique_ptr<UserOnly>> make(DWORD inheritance) {
    auto made = std::unique_ptr<UserOnly>(new UserOnly);
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
      return last_error().context("open the process's token");
    }
    const Handle owned_token(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    made->user_.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, made->user_.data(), size, &size)) {
      return last_error().context("read the current user's SID");
    }
    PSID sid = reinterpret_cast<TOKEN_USER*>(made->user_.data())->User.Sid;
    made->acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
    auto* acl = reinterpret_cast<ACL*>(made->acl_.data());
    if (!InitializeAcl(acl, static_cast<DWORD>(made->acl_.size()), ACL_REVISION) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, inheritance, FILE_ALL_ACCESS, sid) ||
        !InitializeSecurityDescriptor(&made->descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&made->descriptor_, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&made->descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
      return last_error().context("make an access list for the current user alone");
    }
    made->attributes_ = SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), &made->descriptor_, FALSE};
    return made;
  }
  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  UserOnly() = default;
  std::vector<unsigned char> user_;
  std::vector<unsigned char> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<std::wstring> current_environment() {
  std::vector<std::wstring> entries;
  wchar_t* block = GetEnvironmentStringsW();
  if (block == nullptr) return entries;
  for (const wchar_t* at = block; *at != L'\0'; at += entries.back().size() + 1) {
    entries.emplace_back(at);
  }
  FreeEnvironmentStringsW(block);
  return entries;
}

// cmd.exe as %ComSpec% names it, when that is a full path; else the system's own.
std::wstring command_interpreter() {
  const std::wstring comspec = tavrik::win32::environment_text(L"ComSpec");
  if (comspec.size() > 3 &&
      ((comspec[1] == L':' && comspec[2] == L'\\') || comspec.starts_with(L"\\\\"))) {
    return comspec;
  }
  std::wstring system(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size()));
  system.resize(length < system.size() ? length : 0);
  return system + L"\\cmd.exe";
}

// Each connection carries one report: a line of at most this much and its line feed.
constexpr std::size_t connection_bound = max_report_bytes + 1;
// Writers served at once; more wait (the preload retries on a busy pipe).
constexpr std::size_t pipe_instances = 4;
// How long one writer may keep an instance: the preload writes at once and closes.
constexpr ULONGLONG writer_time_limit_ms = 5000;
constexpr ULONG_PTR stop_key = 1;
constexpr ULONG_PTR job_key = 2;
// The exit code of a process the tool ended, as `taskkill /f` gives it.
constexpr UINT terminated_code = 1;
// The most processes of the tree asked to close their windows, or looked through for a pid.
constexpr std::size_t max_listed_processes = 4096;

class WindowsRun;

// The run the console's Ctrl+C and close events go to.
std::mutex console_mutex;
WindowsRun* console_run = nullptr;
HANDLE console_done = nullptr;  // set once that run has finished
BOOL WINAPI console_event(DWORD type);

class WindowsRun final : public Run {
 public:
  ~WindowsRun() override { finish(0ms); }

  Result<bool> prepare(const RunSetup& setup);
  // The command's file and the line it is started with; a command not found fails here, before
  // the window opens.
  std::optional<StartFailure> resolve(const RunSetup& setup);

  bool begin(std::optional<StartFailure>& failure) override {
    failure = launch();
    return !failure;
  }

  void set_waker(std::function<void()> wake) override {
    // Held while a waker runs, so that the one replaced is never called afterwards.
    const std::lock_guard waking(wake_mutex_);
    bool waiting = false;
    {
      const std::lock_guard lock(mutex_);
      waker_ = std::move(wake);
      waiting = !events_.empty();
    }
    if (waiting && waker_) waker_();
  }

  std::vector<RunEvent> take_events() override {
    const std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

  bool in_run(std::int64_t pid) override { return runs(pid, true); }
  bool alive(std::int64_t pid) override { return runs(pid, false); }
  ProgramStatus finish(std::chrono::milliseconds grace) override;

  void queue(RunEvent event) {
    const std::lock_guard waking(wake_mutex_);
    {
      const std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    }
    if (waker_) waker_();
  }

 private:
  struct Instance {
    Handle pipe;
    Handle event;
    OVERLAPPED overlapped{};
    bool connecting = false;
    bool dead = false;
    std::string bytes;
    DWORD peer = 0;
    ULONGLONG connected_at = 0;  // while a writer is connected
    char buffer[4096];
  };

  Status make_folder();
  Status make_pipe();
  bool runs(std::int64_t pid, bool in_job);
  std::vector<ULONG_PTR> job_processes();
  DWORD active_processes();
  bool wait_for_empty_job(std::chrono::milliseconds limit);
  bool ask_windows_to_close();
  void remove_folder();

  void serve_pipe();
  void connect(Instance& instance);
  void read_more(Instance& instance);
  void writer_connected(Instance& instance);
  // A writer that holds its connection past the limit is dropped: a few such would otherwise
  // keep every instance, and every report, out.
  void drop_slow_writers();
  DWORD wait_limit() const;
  void completed(Instance& instance);
  void connection_ended(Instance& instance, bool whole);
  void watch_tree();

  std::optional<StartFailure> launch();

  std::mutex wake_mutex_;  // taken before mutex_ where both are
  std::mutex mutex_;
  std::vector<RunEvent> events_;
  std::function<void()> waker_;
  std::optional<std::string> attach_;
  std::wstring application_;
  std::wstring line_;

  std::wstring folder_;
  std::wstring preload_;
  std::wstring pipe_name_;
  std::vector<std::unique_ptr<Instance>> instances_;
  Handle stop_reading_;
  // Copies of the tool's standard input and output as they were when the run was made: the
  // program's, once the tool has let go of its own. Closed once the program has them.
  Handle standard_[2];
  Handle job_;
  Handle port_;
  Handle process_;
  DWORD pid_ = 0;
  std::thread reader_;
  std::thread waiter_;
  std::atomic<bool> program_ended_{false};
  bool finished_ = false;
  ProgramStatus status_;
};

Status WindowsRun::make_folder() {
  std::wstring temp(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
  if (length == 0 || length >= temp.size())
    return last_error().context("find the temporary folder");
  temp.resize(length);
  auto access = UserOnly::make(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
  if (!access) return std::move(access).error();
  for (int attempt = 0;; ++attempt) {
    const auto name = random_hex(16);
    if (!name) return last_error().context("draw a random name");
    std::wstring folder = temp + L"tavrik_inspector-" + *name;
    if (CreateDirectoryW(folder.c_str(), access.value()->attributes())) {
      folder_ = std::move(folder);
      break;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS || attempt == 3) {
      return last_error().context("create a private folder in " + to_utf8_lossy(temp));
    }
  }
  preload_ = folder_ + L"\\preload.js";
  // The file takes the folder's access list: the user's alone.
  const Handle file(CreateFileW(preload_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return last_error().context("create " + to_utf8_lossy(preload_));
  const std::string_view text = preload_script();
  DWORD written = 0;
  if (!WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    return last_error().context("write " + to_utf8_lossy(preload_));
  }
  return success();
}

Status WindowsRun::make_pipe() {
  auto access = UserOnly::make(0);
  if (!access) return std::move(access).error();
  const auto name = random_hex(16);
  if (!name) return last_error().context("draw a random name");
  pipe_name_ = L"\\\\.\\pipe\\tavrik_inspector-" + *name;
  for (std::size_t i = 0; i < pipe_instances; ++i) {
    auto instance = std::make_unique<Instance>();
    // The first instance makes the name ours: if anyone had it already, this fails.
    const DWORD first = i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
    instance->pipe = Handle(CreateNamedPipeW(
        pipe_name_.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | first,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, 0, static_cast<DWORD>(connection_bound), 0,
        access.value()->attributes()));
    instance->event = Handle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!instance->pipe || !instance->event) {
      if (i == 0) return last_error().context("create the pipe " + to_utf8_lossy(pipe_name_));
      break;  // fewer writers at once, no less correct
    }
    instances_.push_back(std::move(instance));
  }
  stop_reading_ = Handle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!stop_reading_) return last_error().context("create an event");
  return success();
}

void WindowsRun::connect(Instance& instance) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    instance.bytes.clear();
    instance.peer = 0;
    instance.connected_at = 0;
    ResetEvent(instance.event.get());
    instance.overlapped = OVERLAPPED{};
    instance.overlapped.hEvent = instance.event.get();
    if (ConnectNamedPipe(instance.pipe.get(), &instance.overlapped)) {
      instance.connecting = true;  // done at once; the event is set
      return;
    }
    switch (GetLastError()) {
      case ERROR_IO_PENDING:
        instance.connecting = true;
        return;
      case ERROR_PIPE_CONNECTED:
        // A writer came between the instance's creation (or last use) and this call.
        writer_connected(instance);
        return;
      case ERROR_NO_DATA:
        // Came and went already: nothing to read.
        DisconnectNamedPipe(instance.pipe.get());
        continue;
      default:
        break;
    }
    break;
  }
  instance.dead = true;
}

void WindowsRun::writer_connected(Instance& instance) {
  instance.peer = 0;
  GetNamedPipeClientProcessId(instance.pipe.get(), &instance.peer);
  instance.connected_at = GetTickCount64();
  read_more(instance);
}

void WindowsRun::drop_slow_writers() {
  const ULONGLONG now = GetTickCount64();
  for (auto& instance : instances_) {
    if (instance->dead || instance->connected_at == 0 ||
        now - instance->connected_at < writer_time_limit_ms) {
      continue;
    }
    // The read under way ends before the buffer is let go.
    if (CancelIo(instance->pipe.get())) {
      DWORD count = 0;
      GetOverlappedResult(instance->pipe.get(), &instance->overlapped, &count, TRUE);
    }
    connection_ended(*instance, false);
  }
}

DWORD WindowsRun::wait_limit() const {
  const ULONGLONG now = GetTickCount64();
  DWORD limit = INFINITE;
  for (const auto& instance : instances_) {
    if (instance->dead || instance->connected_at == 0) continue;
    const ULONGLONG passed = now - instance->connected_at;
    const ULONGLONG left = passed >= writer_time_limit_ms ? 0 : writer_time_limit_ms - passed;
    limit = std::min(limit, static_cast<DWORD>(left));
  }
  return limit;
}

void WindowsRun::read_more(Instance& instance) {
  instance.connecting = false;
  ResetEvent(instance.event.get());
  instance.overlapped = OVERLAPPED{};
  instance.overlapped.hEvent = instance.event.get();
  // Completed at once or later, the event tells; the result is taken in completed().
  if (!ReadFile(instance.pipe.get(), instance.buffer, sizeof instance.buffer, nullptr,
                &instance.overlapped) &&
      GetLastError() != ERROR_IO_PENDING) {
    connection_ended(instance, GetLastError() == ERROR_BROKEN_PIPE);
  }
}

void WindowsRun::completed(Instance& instance) {
  DWORD count = 0;
  const bool done =
      GetOverlappedResult(instance.pipe.get(), &instance.overlapped, &count, FALSE) != 0;
  if (instance.connecting) {
    if (!done && GetLastError() != ERROR_PIPE_CONNECTED) {
      DisconnectNamedPipe(instance.pipe.get());
      connect(instance);
      return;
    }
    writer_connected(instance);
    return;
  }
  if (!done) {
    connection_ended(instance, GetLastError() == ERROR_BROKEN_PIPE);
    return;
  }
  if (instance.bytes.size() + count > connection_bound) {
    // More than a report: the writer is not the preload. Its bytes are dropped, and the instance
    // freed for the next writer rather than read on for as long as it writes.
    connection_ended(instance, false);
    return;
  }
  instance.bytes.append(instance.buffer, count);
  read_more(instance);
}

void WindowsRun::connection_ended(Instance& instance, bool whole) {
  if (whole) {
    ReportLines lines;
    for (auto& line : lines.feed(instance.bytes)) {
      if (!line) continue;
      RunEvent event;
      event.kind = RunEvent::Kind::report;
      event.line = std::move(line).value();
      event.peer = instance.peer;
      queue(std::move(event));
    }
  }
  DisconnectNamedPipe(instance.pipe.get());
  connect(instance);
}

void WindowsRun::serve_pipe() {
  for (auto& instance : instances_) connect(*instance);
  for (;;) {
    std::vector<HANDLE> waits{stop_reading_.get()};
    std::vector<Instance*> of;
    for (auto& instance : instances_) {
      if (instance->dead) continue;
      waits.push_back(instance->event.get());
      of.push_back(instance.get());
    }
    const DWORD woken =
        WaitForMultipleObjects(static_cast<DWORD>(waits.size()), waits.data(), FALSE, wait_limit());
    if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) break;
    if (woken == WAIT_TIMEOUT) {
      drop_slow_writers();
      continue;
    }
    const DWORD index = woken - WAIT_OBJECT_0 - 1;
    if (index < of.size()) completed(*of[index]);
  }
  for (auto& instance : instances_) {
    // Nothing may write into the buffers once the thread is gone.
    if (CancelIo(instance->pipe.get())) {
      DWORD count = 0;
      GetOverlappedResult(instance->pipe.get(), &instance->overlapped, &count, TRUE);
    }
    instance->pipe.reset();
  }
}

DWORD WindowsRun::active_processes() {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!QueryInformationJobObject(job_.get(), JobObjectBasicAccountingInformation, &info,
                                 sizeof info, nullptr)) {
    return 0;
  }
  return info.ActiveProcesses;
}

void WindowsRun::watch_tree() {
  for (;;) {
    DWORD count = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    // The job's messages wake this at once; the time-out covers a system that sends none.
    const BOOL got = GetQueuedCompletionStatus(port_.get(), &count, &key, &overlapped, 200);
    if (got && key == stop_key && overlapped == nullptr) return;
    if (!program_ended_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process_.get(), &code);
      program_ended_ = true;
      RunEvent event;
      event.kind = RunEvent::Kind::program_ended;
      event.status = ProgramStatus{false, static_cast<int>(code)};
      queue(std::move(event));
    }
    if (program_ended_ && active_processes() == 0) {
      RunEvent event;
      event.kind = RunEvent::Kind::tree_gone;
      queue(std::move(event));
      return;
    }
  }
}

bool WindowsRun::runs(std::int64_t pid, bool in_job) {
  if (pid <= 0 || pid > 0xFFFFFFFF) return false;
  const Handle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
  if (!process || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return false;
  if (!in_job) return true;
  BOOL inside = FALSE;
  if (IsProcessInJob(process.get(), job_.get(), &inside) && inside) return true;
  // Wine does not always say; the job's own list of processes does.
  const auto pids = job_processes();
  return std::find(pids.begin(), pids.end(), static_cast<ULONG_PTR>(pid)) != pids.end();
}

std::vector<ULONG_PTR> WindowsRun::job_processes() {
  std::vector<unsigned char> list(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) +
                                  max_listed_processes * sizeof(ULONG_PTR));
  auto* ids = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(list.data());
  if (!QueryInformationJobObject(job_.get(), JobObjectBasicProcessIdList, ids,
                                 static_cast<DWORD>(list.size()), nullptr) &&
      GetLastError() != ERROR_MORE_DATA) {
    return {};
  }
  return std::vector<ULONG_PTR>(ids->ProcessIdList,
                                ids->ProcessIdList + ids->NumberOfProcessIdsInList);
}

bool WindowsRun::wait_for_empty_job(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (active_processes() != 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

bool WindowsRun::ask_windows_to_close() {
  struct Ask {
    std::vector<ULONG_PTR> pids;
    bool asked = false;
  } ask;
  ask.pids = job_processes();
  if (ask.pids.empty()) return false;
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& asking = *reinterpret_cast<Ask*>(context);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (std::find(asking.pids.begin(), asking.pids.end(), pid) != asking.pids.end()) {
          asking.asked = PostMessageW(window, WM_CLOSE, 0, 0) || asking.asked;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ask));
  return ask.asked;
}

void WindowsRun::remove_folder() {
  if (folder_.empty()) return;
  DeleteFileW(preload_.c_str());
  RemoveDirectoryW(folder_.c_str());
  folder_.clear();
}

ProgramStatus WindowsRun::finish(std::chrono::milliseconds grace) {
  if (finished_) return status_;
  finished_ = true;
  {
    const std::lock_guard lock(console_mutex);
    if (console_run == this) console_run = nullptr;
  }
  if (job_) {
    // Console programs have no way to be asked from here (a console event would need a group
    // of their own, which would keep Ctrl+C from them); programs with windows are asked to close.
    if (active_processes() != 0 && ask_windows_to_close()) wait_for_empty_job(grace);
    if (active_processes() != 0) TerminateJobObject(job_.get(), terminated_code);
    wait_for_empty_job(5s);
  }
  if (process_) {
    DWORD code = terminated_code;
    // Still there after its kill (the system has yet to finish it): it ends as killed, not with
    // the STILL_ACTIVE the system would give for it now.
    if (WaitForSingleObject(process_.get(), 5000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process_.get(), &code);
    }
    status_ = ProgramStatus{false, static_cast<int>(code)};
  }
  if (waiter_.joinable()) {
    PostQueuedCompletionStatus(port_.get(), 0, stop_key, nullptr);
    waiter_.join();
  }
  if (reader_.joinable()) {
    SetEvent(stop_reading_.get());
    reader_.join();
  }
  instances_.clear();
  remove_folder();
  {
    const std::lock_guard lock(console_mutex);
    if (console_done != nullptr) SetEvent(console_done);
  }
  return status_;
}

Result<bool> WindowsRun::prepare(const RunSetup&) {
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE}) {
    HANDLE copy = nullptr;
    const HANDLE held = GetStdHandle(which);
    if (held != nullptr && held != INVALID_HANDLE_VALUE &&
        DuplicateHandle(GetCurrentProcess(), held, GetCurrentProcess(), &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS)) {
      standard_[which == STD_INPUT_HANDLE ? 0 : 1] = Handle(copy);
    }
  }
  if (auto made = make_folder(); !made) return std::move(made).error();
  if (auto made = make_pipe(); !made) return std::move(made).error();
  job_ = Handle(CreateJobObjectW(nullptr, nullptr));
  if (!job_) return last_error().context("create a job object");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // The tree goes with the job's last handle: with the tool, however it ends.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits,
                               sizeof limits)) {
    return last_error().context("set the job object's limits");
  }
  port_ = Handle(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
  if (!port_) return last_error().context("create a completion port");
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{reinterpret_cast<PVOID>(job_key), port_.get()};
  // Without it the tree is still watched, a little later.
  SetInformationJobObject(job_.get(), JobObjectAssociateCompletionPortInformation, &association,
                          sizeof association);
  return true;
}

std::optional<StartFailure> WindowsRun::resolve(const RunSetup& setup) {
  attach_ = setup.attach;
  const std::string& typed = setup.command.front();
  std::vector<std::wstring> arguments;
  for (std::size_t i = 1; i < setup.command.size(); ++i) {
    auto wide = to_wide(setup.command[i]);
    if (!wide || wide->find(L'\0') != std::wstring::npos) {
      return StartFailure{
          Error("argument " + std::to_string(i) + " of the command is not valid text"), 1};
    }
    arguments.push_back(std::move(*wide));
  }
  const auto name = to_wide(typed);
  std::optional<std::wstring> path;
  if (name && name->find(L'\0') == std::wstring::npos) {
    path = win32::find_command(*name, tavrik::win32::environment_text(L"PATH"),
                               tavrik::win32::environment_text(L"PATHEXT"), is_file);
  }
  if (!path) {
    return StartFailure{Error(typed + ": command not found"), command_not_found_status};
  }

  std::wstring& application = application_;
  std::wstring& line = line_;
  switch (win32::command_kind(*path)) {
    case win32::CommandKind::program:
      application = *path;
      line = win32::command_line_of(*path, arguments);
      break;
    case win32::CommandKind::batch: {
      application = command_interpreter();
      auto batch = win32::batch_command_line(application, *path, arguments);
      if (!batch) return StartFailure{std::move(batch).error(), command_not_runnable_status};
      line = std::move(batch).value();
      break;
    }
    case win32::CommandKind::unrunnable:
      return StartFailure{Error("cannot run " + to_utf8_lossy(*path) +
                                ": only programs (.exe, .com) and batch files (.bat, .cmd) are "
                                "started"),
                          command_not_runnable_status};
  }
  return std::nullopt;
}

std::optional<StartFailure> WindowsRun::launch() {
  const std::wstring& application = application_;
  std::wstring line = line_;
  std::vector<std::pair<std::wstring, std::wstring>> set;
  for (auto& [key, value] :
       run_environment(process::environment_variable("NODE_OPTIONS"), to_utf8_lossy(preload_),
                       to_utf8_lossy(pipe_name_), attach_)) {
    set.emplace_back(to_wide_lossy(key), to_wide_lossy(value));
  }
  std::wstring environment = win32::environment_block(current_environment(), set);

  // The tool's standard handles are the program's: its console, or the pipes it was given.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = standard_[0] ? standard_[0].get() : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = standard_[1] ? standard_[1].get() : GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (const HANDLE standard : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (standard != nullptr && standard != INVALID_HANDLE_VALUE) {
      SetHandleInformation(standard, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
  }
  PROCESS_INFORMATION started{};
  // Suspended until it is in the job, so that nothing it starts escapes. In the tool's own
  // process group: the console's Ctrl+C reaches it as it would without the tool.
  if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                      &startup, &started)) {
    const DWORD code = GetLastError();
    const int status = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                           ? command_not_found_status
                           : command_not_runnable_status;
    return StartFailure{Error(platform::system_error_text(static_cast<int>(code)))
                            .context("cannot run " + to_utf8_lossy(application)),
                        status};
  }
  process_ = Handle(started.hProcess);
  const Handle thread(started.hThread);
  pid_ = started.dwProcessId;
  if (!AssignProcessToJobObject(job_.get(), process_.get())) {
    Error error = last_error().context("put the program into a job object");
    TerminateProcess(process_.get(), terminated_code);
    WaitForSingleObject(process_.get(), 5000);
    process_.reset();
    return StartFailure{std::move(error), 1};
  }
  {
    const std::lock_guard lock(console_mutex);
    console_run = this;
    if (console_done == nullptr) console_done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (console_done != nullptr) ResetEvent(console_done);
    // Once for the process: with no run it passes every event on, as if it were not there.
    static const bool handling = SetConsoleCtrlHandler(console_event, TRUE) != 0;
    (void)handling;
  }
  reader_ = std::thread([this] { serve_pipe(); });
  waiter_ = std::thread([this] { watch_tree(); });
  ResumeThread(thread.get());
  for (Handle& standard : standard_) standard.reset();
  return std::nullopt;
}

BOOL WINAPI console_event(DWORD type) {
  HANDLE done = nullptr;
  {
    const std::lock_guard lock(console_mutex);
    if (console_run == nullptr) return FALSE;
    RunEvent event;
    if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT) {
      // The program got it too; the tool stays, and decides what it means for the window.
      event.kind = RunEvent::Kind::interrupted;
      console_run->queue(std::move(event));
      return TRUE;
    }
    event.kind = RunEvent::Kind::stop_requested;
    console_run->queue(std::move(event));
    done = console_done;
  }
  // The console is closing or the user logging off: the system ends the tool once this returns,
  // so it waits a little for the window to end the tree and say its status.
  if (done != nullptr) WaitForSingleObject(done, 4000);
  return TRUE;
}

}  // namespace

std::unique_ptr<Run> start_run(const RunSetup& setup, std::optional<StartFailure>& failure) {
  failure.reset();
  if (setup.command.empty()) {
    failure = StartFailure{Error("no command to run"), 1};
    return nullptr;
  }
  auto run = std::make_unique<WindowsRun>();
  auto prepared = run->prepare(setup);
  if (!prepared) {
    failure = StartFailure{std::move(prepared).error().context("cannot start the command"), 1};
    return nullptr;
  }
  if (auto failed = run->resolve(setup)) {
    failure = std::move(failed);
    return nullptr;  // its folder and pipe go with it
  }
  return run;
}

}  // namespace tavrik::program
