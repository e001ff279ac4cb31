// A program running beside the test, with its output captured as it comes and a bounded wait
// for every step. The destructor kills what is still running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrik::testing {

struct ChildOptions {
  // Variables to set (a value) or remove (nothing) on top of this process's environment.
  std::map<std::string, std::optional<std::string>> environment;
  // Its own process group, so that it and whatever it starts can be ended together.
  bool own_process_group = false;
  // The reader of its standard output is gone before it writes (a closed pipe).
  bool close_stdout_early = false;
};

class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& arguments,
        const ChildOptions& options = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

  // Reads output until the condition holds or the time is up; says whether it holds.
  bool wait_for(const std::function<bool(const Child&)>& condition,
                std::chrono::milliseconds limit);
  bool wait_for_out(const std::string& text, std::chrono::milliseconds limit);
  bool wait_for_err(const std::string& text, std::chrono::milliseconds limit);

  // The TCP port it listens on, once it listens on one (see listening_ports); nothing when it
  // listens on none within the limit, or on more than one, which would leave the choice to
  // chance. Ask once it has said it is ready. Output is drained meanwhile.
  std::optional<std::uint16_t> wait_for_listening_port(std::chrono::milliseconds limit);

  // The exit status once the program has ended (128 + the signal when a signal ended it), or
  // nothing when it is still running at the end of the limit. Output is drained meanwhile.
  std::optional<int> wait_exit(std::chrono::milliseconds limit);

  // The signal that ended it, if a signal did (once it has ended).
  std::optional<int> signal() const { return signal_; }

  // Ends it (its whole group when it has one) with SIGTERM, then SIGKILL, and reaps it.
  void stop();

 private:
  void pump(std::chrono::milliseconds limit);

  pid_t pid_ = -1;
  bool own_group_ = false;
  std::optional<int> status_;
  std::optional<int> signal_;
  int out_fd_ = -1;
  int err_fd_ = -1;
  std::string out_;
  std::string err_;
};

// The TCP ports (IPv4 and IPv6) that a process listens on, read from the kernel: its descriptors'
// socket inodes (/proc/PID/fd) matched against the listening entries of /proc/PID/net/tcp{,6}.
// This is how tests learn where a real inspector (Node.js, Deno, workerd) listens: it binds port
// 0 and the kernel says which port it got, so no other program can take the port between the
// choice and the bind, as it can when a test picks a port, releases it and hands the number on.
// Node.js and Deno also print their address, workerd does not; this way works for every program
// and for a restart (the first start on port 0, the next on the port it got).
std::vector<std::uint16_t> listening_ports(pid_t pid);

// Every process whose parent chain leads to `root`, found in /proc; threads are not listed.
std::vector<pid_t> descendants_of(pid_t root);

// Whether a process of that id still exists and has not ended (zombies count as ended).
bool process_alive(pid_t pid);

}  // namespace tavrik::testing
