/*
 * Runs a program under fork and execvpe with standard input on /dev/null and its output on two
 * pipes, so tests can wait, each wait bounded by a deadline, for text in that output, for its exit
 * or for the single TCP port it listens on. Every wait goes through pump, which polls the pipes
 * and appends what arrives to out_ and err_, closing a pipe at end of file or error. wait_exit
 * reaps the child and records status_ and signal_; stop, and so the destructor, return early once
 * status_ is set. The free functions read /proc through the proc helpers.
 */
#include "child_process.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/posix/proc_files.hpp"

// The current environment, copied into the child's environment except for the names that the
// options override.
extern char** environ;

namespace tavrik::testing {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

Child::Child(const std::string& program, const std::vector<std::string>& arguments,
             const ChildOptions& options)
    : own_group_(options.own_process_group) {
  int out_pipe[2];
  int err_pipe[2];
  // O_CLOEXEC keeps the pipe ends out of the executed program; only the copies that dup2 makes on
  // descriptors 1 and 2 survive exec.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Before the fork, so that not even its first write finds a reader.
  if (options.close_stdout_early) ::close(out_pipe[0]);
  // Entries whose name is a key of options.environment are dropped here; then only keys with a
  // value are added back, so a key mapped to nothing removes the variable. An entry without '=' is
  // compared as a whole.
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    if (options.environment.count(entry.substr(0, entry.find('='))) == 0) {
      env_strings.push_back(entry);
    }
  }
  for (const auto& [name, value] : options.environment) {
    if (value) env_strings.push_back(name + "=" + *value);
  }
  // argv[0] is the program as given; execvpe searches PATH for it when it has no slash.
  std::vector<std::string> argv_strings{program};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers point into argv_strings and env_strings, and everything is built before fork,
  // so the child allocates nothing between fork and exec.
  for (auto& a : argv_strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // A test that crashes must not leave its display, its bus or its inspector running.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would ever come; the parent id
    // has changed then, so the child gives up instead of running on.
    if (::getppid() != parent) ::_exit(127);
    if (own_group_) ::setpgid(0, 0);
    // Standard input comes from /dev/null, so the program never waits on the test's terminal.
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);
    ::execvpe(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  if (own_group_) ::setpgid(pid_, pid_);  // either side may win the race; both ask the same
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  // With the read end already closed, pump never polls stdout, and the child's first write fails
  // with a broken pipe under the restored default SIGPIPE.
  out_fd_ = options.close_stdout_early ? -1 : out_pipe[0];
  err_fd_ = err_pipe[0];
}

Child::~Child() {
  // stop comes before the descriptors are closed, because its wait_exit still pumps them.
  stop();
  if (out_fd_ >= 0) ::close(out_fd_);
  if (err_fd_ >= 0) ::close(err_fd_);
}

void Child::pump(std::chrono::milliseconds limit) {
  std::vector<pollfd> fds;
  if (out_fd_ >= 0) fds.push_back({out_fd_, POLLIN, 0});
  if (err_fd_ >= 0) fds.push_back({err_fd_, POLLIN, 0});
  if (fds.empty()) {
    std::this_thread::sleep_for(limit);
    return;
  }
  // Returns without reading on a timeout or a poll error.
  if (::poll(fds.data(), fds.size(), static_cast<int>(limit.count())) <= 0) return;
  for (const pollfd& p : fds) {
    if (p.revents == 0) continue;
    char buffer[65536];
    // Only one read of up to 64 KiB per ready pipe per call; the rest waits for the next pump. A
    // hang-up also sets revents, and the read then returns 0.
    const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
    // A reference to the member, so that setting it to -1 stops later polls of a closed pipe.
    int& fd = p.fd == out_fd_ ? out_fd_ : err_fd_;
    if (n <= 0) {
      ::close(fd);
      fd = -1;
      continue;
    }
    (p.fd == out_fd_ ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
  }
}

bool Child::wait_for(const std::function<bool(const Child&)>& condition,
                     std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  // The condition is checked before any pump, so a condition that already holds returns true even
  // with a zero limit.
  while (!condition(*this)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= 0ms) return false;
    // At most 50 ms at a time, and pump returns early when output arrives. With a limit of 120 ms
    // and no output, the slices are 50, 50 and 20 ms.
    pump(std::min(left, std::chrono::milliseconds(50)));
  }
  return true;
}

bool Child::wait_for_out(const std::string& text, std::chrono::milliseconds limit) {
  return wait_for([&](const Child& c) { return c.out().find(text) != std::string::npos; }, limit);
}

bool Child::wait_for_err(const std::string& text, std::chrono::milliseconds limit) {
  return wait_for([&](const Child& c) { return c.err().find(text) != std::string::npos; }, limit);
}

std::optional<int> Child::wait_exit(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!status_) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // An exit code passes through unchanged, so 3 stays 3; a death by SIGKILL (9) gives 128 + 9
      // = 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
      break;
    }
    // The deadline is checked after waitpid, so a child that has already ended is reaped even with
    // a zero limit.
    if (Clock::now() >= deadline) return std::nullopt;
    pump(10ms);
  }
  // What it wrote before it ended; descendants may hold the pipes open, so do not wait for EOF.
  for (int i = 0; i < 5 && (out_fd_ >= 0 || err_fd_ >= 0); ++i) pump(20ms);
  return status_;
}

std::optional<std::uint16_t> Child::wait_for_listening_port(std::chrono::milliseconds limit) {
  std::vector<std::uint16_t> ports;
  wait_for(
      [&](const Child& c) {
        // /proc is read again on every check; after a timeout, ports holds the last reading.
        ports = listening_ports(c.pid());
        return !ports.empty();
      },
      limit);
  // No ports or more than one both give nothing.
  if (ports.size() != 1) return std::nullopt;
  return ports.front();
}

void Child::stop() {
  if (status_ || pid_ <= 0) return;
  // A negative pid sends the signal to the whole process group.
  const pid_t target = own_group_ ? -pid_ : pid_;
  ::kill(target, SIGTERM);
  // SIGTERM gets 3 s; then SIGKILL gets 10 s more to be reaped.
  if (!wait_exit(3s)) {
    ::kill(target, SIGKILL);
    (void)wait_exit(10s);
  }
  if (own_group_) ::kill(-pid_, SIGKILL);  // what the group's leader left behind
}

std::vector<std::uint16_t> listening_ports(pid_t pid) {
  // The set merges a port heard on both IPv4 and IPv6 and returns the ports in ascending order.
  std::set<std::uint16_t> ports;
  for (const auto& socket : proc::listening_sockets(pid)) ports.insert(socket.port);
  return {ports.begin(), ports.end()};
}

std::vector<pid_t> descendants_of(pid_t root) { return proc::descendants_of(root); }

bool process_alive(pid_t pid) { return proc::running(pid); }

}  // namespace tavrik::testing
