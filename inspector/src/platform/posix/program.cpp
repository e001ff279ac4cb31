// A program run under the tool on POSIX. The tool forks a keeper before any thread exists: it
// starts the program as its child, adopts every orphan of the tree (a child subreaper), and ends
// the tree when the tool asks or goes, even by SIGKILL (the keeper's parent-death signal). The
// tool's side reads the keeper's pipe, the channel (a FIFO in a folder only this user can enter)
// and its own signals on one thread and queues what it reads for the window.
#include "platform/program.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/posix/proc_files.hpp"
#include "platform/system_error.hpp"
#include "process_report.hpp"
#include "write_loop.hpp"

extern char** environ;

namespace tavrik::program {

namespace {

// ---- Small helpers -----------------------------------------------------------------------

// All of `bytes` to a file, or to the keeper's link (a socket), through the project's one write
// loop; on the link a gone reader is a failed send, never a SIGPIPE.
bool write_whole(int fd, std::string_view bytes, bool socket) {
  const auto write_some = [fd, socket](std::string_view rest) -> Result<WriteStep> {
    const ssize_t wrote = socket ? ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL)
                                 : ::write(fd, rest.data(), rest.size());
    if (wrote >= 0) return WriteStep{WriteStep::Kind::wrote, static_cast<std::size_t>(wrote)};
    if (errno == EINTR) return WriteStep{WriteStep::Kind::interrupted, 0};
    return Error(platform::system_error_text(errno));
  };
  return write_all_with(bytes, write_some).ok();
}

bool send_line(int fd, const std::string& line) { return write_whole(fd, line, true); }

void remove_folder(const std::string& folder) {
  if (folder.empty()) return;
  for (const char* name : {"/preload.js", "/channel"}) ::unlink((folder + name).c_str());
  ::rmdir(folder.c_str());
}

// The command's file, looked up on the PATH as a shell does when it has no "/".
Result<std::string> find_command(const std::string& name, int& failed_status) {
  failed_status = command_not_found_status;
  if (name.empty()) return Error("the command is empty");
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  bool denied = false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      denied = true;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (denied) {
    failed_status = command_not_runnable_status;
    return Error(name + ": permission denied");
  }
  return Error(name + ": command not found");
}

// ---- The keeper --------------------------------------------------------------------------

struct KeeperSetup {
  pid_t tool = 0;
  // The tool runs in the terminal's foreground: the program gets the terminal, and gives it back
  // to the tool's group when it ends.
  bool own_terminal = false;
  int link = -1;  // to and from the tool: its requests in, the keeper's reports out
  std::string folder;
  std::string file;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
};

[[noreturn]] void run_program_child(const KeeperSetup& setup, int failure) {
  if (setup.own_terminal) {
    // A job of its own in the terminal's foreground, as a shell starts it: the terminal's Ctrl+C
    // and quit key reach the program and not the tool's window and web processes. SIGTTOU is
    // blocked here, so that taking the terminal from the background cannot stop the child.
    ::setpgid(0, 0);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
  }
  // Nothing of the tool's own signal handling reaches the program: a reader gone away is a
  // SIGPIPE for it again, and no signal stays blocked.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  std::signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv;
  for (const auto& argument : setup.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& variable : setup.environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  ::execve(setup.file.c_str(), argv.data(), envp.data());
  int error = errno;
  if (error == ENOEXEC) {
    // A script without a "#!" line is the shell's, as a shell would run it.
    std::vector<char*> shell_argv{const_cast<char*>("/bin/sh"),
                                  const_cast<char*>(setup.file.c_str())};
    for (std::size_t i = 1; i < setup.arguments.size(); ++i) {
      shell_argv.push_back(const_cast<char*>(setup.arguments[i].c_str()));
    }
    shell_argv.push_back(nullptr);
    ::execve("/bin/sh", shell_argv.data(), envp.data());
    error = errno;
  }
  (void)!::write(failure, &error, sizeof error);
  ::_exit(command_not_runnable_status);
}

[[noreturn]] void keeper_main(const KeeperSetup& setup) {
  // A tool gone away must not end the keeper before the tree: sends just fail.
  std::signal(SIGPIPE, SIG_IGN);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  // The tool gone, even killed, means the tree goes too.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  sigset_t handled;
  sigemptyset(&handled);
  for (const int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&handled, signal);
  sigset_t blocked = handled;
  sigaddset(&blocked, SIGTTOU);  // the keeper hands the terminal over from the background
  ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
  const int signals = ::signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);

  // The program starts once the tool's window is up ("go"): without a window it never runs.
  std::string request;
  char byte = 0;
  while (request != "go") {
    const ssize_t got = ::read(setup.link, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || request.size() > 64) {
      remove_folder(setup.folder);
      ::_exit(0);
    }
    if (byte != '\n') {
      request += byte;
    } else if (request != "go") {
      request.clear();  // "end": the tool gave up before anything ran
      remove_folder(setup.folder);
      ::_exit(0);
    }
  }

  int failure[2];
  if (signals < 0 || ::pipe2(failure, O_CLOEXEC) != 0) {
    send_line(setup.link, "failed " + std::to_string(errno) + "\n");
    ::_exit(1);
  }
  const pid_t program = ::fork();
  if (program == 0) {
    ::close(failure[0]);
    run_program_child(setup, failure[1]);
  }
  if (program > 0 && setup.own_terminal) ::setpgid(program, program);
  ::close(failure[1]);
  const pid_t tool_group = ::getpgrp();
  bool terminal_given = setup.own_terminal;
  auto take_terminal_back = [&] {
    if (!terminal_given) return;
    terminal_given = false;
    ::tcsetpgrp(STDIN_FILENO, tool_group);
  };
  int exec_error = 0;
  ssize_t got = 0;
  do {
    got = ::read(failure[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  ::close(failure[0]);
  if (program < 0 || got == sizeof exec_error) {
    take_terminal_back();
    send_line(setup.link, "failed " + std::to_string(program < 0 ? errno : exec_error) + "\n");
    if (program > 0) ::waitpid(program, nullptr, 0);
    remove_folder(setup.folder);
    ::_exit(1);
  }
  send_line(setup.link, "started\n");
  // The program's standard output is its own: the keeper lets go of its copy, so that a pipe
  // ends with the program's processes. Its terminal it keeps, to give the foreground back.
  if (const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC); nothing >= 0) {
    ::dup2(nothing, STDOUT_FILENO);
    if (!setup.own_terminal) ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }

  const pid_t self = ::getpid();
  bool ending = false;
  int grace_ms = 3000;
  auto now_ms = [] {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  };
  long long kill_deadline = 0;
  auto start_ending = [&] {
    if (ending) return;
    ending = true;
    kill_deadline = now_ms() + grace_ms;
    for (const pid_t pid : proc::descendants_of(self)) {
      ::kill(pid, SIGTERM);
      ::kill(pid, SIGCONT);  // a stopped process would hold the request until killed
    }
  };
  if (::getppid() != setup.tool) start_ending();

  std::string control_text;
  bool control_open = true;
  for (;;) {
    // Everything that has ended is reaped; with nothing left below, the run is over.
    for (;;) {
      int status = 0;
      const pid_t gone = ::waitpid(-1, &status, WNOHANG);
      if (gone == program) {
        // Ctrl+C is the tool's again: it then ends the tool, with the program's status.
        take_terminal_back();
        send_line(setup.link, WIFSIGNALED(status)
                                  ? "ended signalled " + std::to_string(WTERMSIG(status)) + "\n"
                                  : "ended exited " + std::to_string(WEXITSTATUS(status)) + "\n");
      }
      if (gone > 0) continue;
      if (gone < 0 && errno == ECHILD) {
        take_terminal_back();
        remove_folder(setup.folder);
        send_line(setup.link, "gone\n");
        ::_exit(0);
      }
      break;
    }
    if (ending && now_ms() >= kill_deadline) {
      for (const pid_t pid : proc::descendants_of(self)) ::kill(pid, SIGKILL);
    }
    pollfd waits[2] = {{signals, POLLIN, 0}, {control_open ? setup.link : -1, POLLIN, 0}};
    const long long timeout = ending ? std::max(0LL, std::min(kill_deadline - now_ms(), 50LL)) : -1;
    if (::poll(waits, 2, static_cast<int>(ending ? std::max(timeout, 10LL) : -1)) < 0 &&
        errno != EINTR) {
      start_ending();
    }
    if ((waits[0].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      while (::read(signals, &info, sizeof info) == sizeof info) {
        // Ctrl+C and Ctrl+\ reach the program from the terminal; the keeper stays for the tree.
        if (info.ssi_signo == SIGTERM || info.ssi_signo == SIGHUP) start_ending();
      }
    }
    if (control_open && (waits[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buffer[64];
      const ssize_t read_now = ::read(setup.link, buffer, sizeof buffer);
      if (read_now <= 0) {
        control_open = false;  // the tool has gone
        start_ending();
      } else {
        control_text.append(buffer, static_cast<std::size_t>(read_now));
        if (control_text.size() > 256) control_text.clear();
        std::size_t line_end = 0;
        while ((line_end = control_text.find('\n')) != std::string::npos) {
          const std::string line = control_text.substr(0, line_end);
          control_text.erase(0, line_end + 1);
          if (line.starts_with("end ")) {
            grace_ms = std::max(0, std::atoi(line.c_str() + 4));
            start_ending();
          }
        }
      }
    }
  }
}

RunEvent event_of(RunEvent::Kind kind) {
  RunEvent event;
  event.kind = kind;
  return event;
}

// ---- The tool's side ---------------------------------------------------------------------

int signal_pipe[2] = {-1, -1};

extern "C" void on_tool_signal(int signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  (void)!::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

class PosixRun final : public Run {
 public:
  PosixRun(pid_t keeper, int link, int channel, std::string folder, std::string command)
      : keeper_(keeper),
        link_(link),
        channel_(channel),
        folder_(std::move(folder)),
        command_(std::move(command)) {}

  bool begin(std::optional<StartFailure>& failure) override {
    send_line(link_, "go\n");
    // The keeper's first word: the program started, or why it did not.
    std::string first;
    char c = 0;
    while (first.size() < 64) {
      const ssize_t got = ::read(link_, &c, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0 || c == '\n') break;
      first += c;
    }
    if (first != "started") {
      const int error = first.starts_with("failed ") ? std::atoi(first.c_str() + 7) : 0;
      Error reason(error != 0 ? platform::system_error_text(error) : "the keeper process failed");
      failure =
          StartFailure{std::move(reason).context("cannot run " + command_),
                       error == ENOENT ? command_not_found_status : command_not_runnable_status};
      ::waitpid(keeper_, nullptr, 0);
      remove_folder(folder_);
      return false;
    }
    // Read on a thread of its own from here; the window takes what it queues.
    if (::pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
    reader_ = std::thread([this] { read_loop(); });
    return true;
  }

  // Without finish(), the keeper sees its link close and ends the tree by itself.
  ~PosixRun() override {
    if (stop_[1] >= 0) (void)!::write(stop_[1], "x", 1);
    if (reader_.joinable()) reader_.join();
    for (const int fd : {stop_[0], stop_[1], link_, channel_}) {
      if (fd >= 0) ::close(fd);
    }
    ::waitpid(keeper_, nullptr, WNOHANG);
  }
  PosixRun(const PosixRun&) = delete;
  PosixRun& operator=(const PosixRun&) = delete;

  void set_waker(std::function<void()> wake) override {
    // Held while a waker runs, so that the one replaced is never called afterwards.
    std::lock_guard waking(wake_mutex_);
    bool waiting = false;
    {
      std::lock_guard lock(mutex_);
      wake_ = std::move(wake);
      waiting = !events_.empty();
    }
    if (waiting && wake_) wake_();
  }

  std::vector<RunEvent> take_events() override {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

  bool in_run(std::int64_t pid) override {
    if (pid <= 0 || pid > 0x7fffffff) return false;
    auto at = static_cast<pid_t>(pid);
    if (!proc::running(at)) return false;
    // Up the parents to the keeper: every process of the run is below it, orphans included.
    for (int level = 0; level < 256 && at > 1; ++level) {
      const auto stat = proc::read_stat(at);
      if (!stat) return false;
      if (stat->ppid == keeper_) return true;
      at = stat->ppid;
    }
    return false;
  }

  bool alive(std::int64_t pid) override {
    return pid > 0 && pid <= 0x7fffffff && proc::running(static_cast<pid_t>(pid));
  }

  ProgramStatus finish(std::chrono::milliseconds grace) override {
    send_line(link_, "end " + std::to_string(grace.count()) + "\n");
    if (!reader_.joinable()) {
      // Never begun: the keeper only removes the folder and leaves.
      ::waitpid(keeper_, nullptr, 0);
      remove_folder(folder_);
      return ProgramStatus{};
    }
    {
      std::unique_lock lock(mutex_);
      // The keeper kills what is left at the end of the grace; a little more for it to report.
      done_.wait_for(lock, grace + std::chrono::seconds(5), [this] { return keeper_done_; });
    }
    int status = 0;
    if (::waitpid(keeper_, &status, WNOHANG) == 0) {
      ::kill(keeper_, SIGKILL);
      ::waitpid(keeper_, &status, 0);
    }
    remove_folder(folder_);
    std::lock_guard lock(mutex_);
    // Not ended by itself nor reported: it went with the keeper's kill.
    return program_status_.value_or(ProgramStatus{true, SIGKILL});
  }

 private:
  void queue(RunEvent event) {
    std::lock_guard waking(wake_mutex_);
    {
      std::lock_guard lock(mutex_);
      if (event.kind == RunEvent::Kind::program_ended) program_status_ = event.status;
      if (event.kind == RunEvent::Kind::tree_gone) {
        keeper_done_ = true;
        done_.notify_all();
      }
      events_.push_back(std::move(event));
    }
    if (wake_) wake_();
  }

  void keeper_line(const std::string& line) {
    int value = 0;
    char how[16] = {};
    if (line == "gone") {
      queue(event_of(RunEvent::Kind::tree_gone));
    } else if (std::sscanf(line.c_str(), "ended %15s %d", how, &value) == 2) {
      RunEvent event = event_of(RunEvent::Kind::program_ended);
      event.status = ProgramStatus{std::strcmp(how, "signalled") == 0, value};
      queue(std::move(event));
    }
  }

  void read_loop() {
    ReportLines lines;
    std::string keeper_text;
    bool keeper_open = true;
    char buffer[8192];
    for (;;) {
      pollfd waits[4] = {{channel_, POLLIN, 0},
                         {keeper_open ? link_ : -1, POLLIN, 0},
                         {signal_pipe[0], POLLIN, 0},
                         {stop_[0], POLLIN, 0}};
      if (::poll(waits, 4, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (waits[3].revents != 0) return;
      if ((waits[0].revents & POLLIN) != 0) {
        const ssize_t got = ::read(channel_, buffer, sizeof buffer);
        if (got > 0) {
          for (auto& line : lines.feed(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            if (!line) continue;  // an over-long line: dropped
            RunEvent event = event_of(RunEvent::Kind::report);
            event.line = std::move(line).value();
            queue(std::move(event));
          }
        }
      }
      if (keeper_open && (waits[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        const ssize_t got = ::read(link_, buffer, sizeof buffer);
        if (got <= 0) {
          keeper_open = false;
          // Its work is done: reaped now, not left a zombie for as long as the window stays.
          // Only its exit closes the link (the program never holds it past exec), so this wait
          // is for a process already ending.
          while (::waitpid(keeper_, nullptr, 0) < 0 && errno == EINTR) {
          }
          std::lock_guard lock(mutex_);
          if (!keeper_done_) {
            keeper_done_ = true;
            done_.notify_all();
          }
        } else {
          keeper_text.append(buffer, static_cast<std::size_t>(got));
          std::size_t end = 0;
          while ((end = keeper_text.find('\n')) != std::string::npos) {
            keeper_line(keeper_text.substr(0, end));
            keeper_text.erase(0, end + 1);
          }
        }
      }
      if ((waits[2].revents & POLLIN) != 0) {
        unsigned char signal = 0;
        while (::read(signal_pipe[0], &signal, 1) == 1) {
          RunEvent event =
              event_of(signal == SIGINT || signal == SIGQUIT ? RunEvent::Kind::interrupted
                                                             : RunEvent::Kind::stop_requested);
          event.signal = signal;
          queue(std::move(event));
        }
      }
    }
  }

  pid_t keeper_;
  int link_;  // the keeper's: requests out, reports in
  int channel_;
  std::string folder_;
  std::string command_;
  int stop_[2] = {-1, -1};  // the reader's end
  std::thread reader_;
  std::mutex wake_mutex_;  // taken before mutex_ where both are
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<RunEvent> events_;
  std::function<void()> wake_;
  std::optional<ProgramStatus> program_status_;
  bool keeper_done_ = false;
};

StartFailure failed(Error error, int status = 1) { return StartFailure{std::move(error), status}; }

}  // namespace

std::unique_ptr<Run> start_run(const RunSetup& setup, std::optional<StartFailure>& failure) {
  if (setup.command.empty()) {
    failure = failed(Error("no command to run"));
    return nullptr;
  }
  int lookup_status = 1;
  auto file = find_command(setup.command.front(), lookup_status);
  if (!file) {
    failure = failed(std::move(file).error(), lookup_status);
    return nullptr;
  }

  const char* tmp = std::getenv("TMPDIR");
  std::string folder =
      std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/tavrik_inspector-XXXXXX";
  // mkdtemp makes it 0700: only this user can reach the channel inside.
  if (::mkdtemp(folder.data()) == nullptr) {
    failure = failed(Error(platform::system_error_text(errno))
                         .context("cannot make the run's private folder in " + folder));
    return nullptr;
  }
  const std::string preload = folder + "/preload.js";
  const std::string channel = folder + "/channel";
  auto give_up = [&](std::string what) {
    failure = failed(Error(platform::system_error_text(errno)).context(std::move(what)));
    remove_folder(folder);
    return nullptr;
  };
  {
    const int fd =
        ::open(preload.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || !write_whole(fd, preload_script(), false)) {
      if (fd >= 0) ::close(fd);
      return give_up("cannot write " + preload);
    }
    ::close(fd);
  }
  if (::mkfifo(channel.c_str(), 0600) != 0) return give_up("cannot make " + channel);
  // Read and write: the tool holds a writer itself, so the channel never reads as ended.
  const int channel_fd = ::open(channel.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (channel_fd < 0) return give_up("cannot open " + channel);

  KeeperSetup keeper;
  keeper.tool = ::getpid();
  keeper.own_terminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
  keeper.folder = folder;
  keeper.file = file.value();
  keeper.arguments = setup.command;
  const char* users = std::getenv(std::string(node_options_variable).c_str());
  const auto variables =
      run_environment(users != nullptr ? std::optional<std::string>(users) : std::nullopt, preload,
                      channel, setup.attach);
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    bool replaced = false;
    for (const auto& [name, value] : variables) {
      replaced = replaced || (entry.starts_with(name) && entry.size() > name.size() &&
                              entry[name.size()] == '=');
    }
    if (!replaced) keeper.environment.emplace_back(entry);
  }
  for (const auto& [name, value] : variables) keeper.environment.push_back(name + "=" + value);

  int link[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) {
    return give_up("cannot make a socket pair");
  }
  keeper.link = link[1];
  const pid_t keeper_pid = ::fork();
  if (keeper_pid < 0) return give_up("cannot start the program");
  if (keeper_pid == 0) {
    ::close(link[0]);
    ::close(channel_fd);
    keeper_main(keeper);
  }
  ::close(link[1]);

  // The tool's own signals: Ctrl+C goes to the program from the terminal and the tool stays;
  // SIGTERM and SIGHUP end the tree, then the tool.
  if (signal_pipe[0] < 0 && ::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction action {};
    action.sa_handler = on_tool_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
      ::sigaction(signal, &action, nullptr);
  }
  return std::make_unique<PosixRun>(keeper_pid, link[0], channel_fd, folder, setup.command.front());
}

}  // namespace tavrik::program
