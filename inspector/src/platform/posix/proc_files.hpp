// What Linux's /proc says about processes: a process's state and parent, the processes below
// one, and the TCP sockets one listens on. Read by the program runs, attaching by process id and
// the tests.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrik::proc {

struct Stat {
  char state = '?';  // 'Z' and 'X': ended, not yet reaped or going
  pid_t ppid = 0;
};

std::optional<Stat> read_stat(pid_t pid);

// Whether it exists and has not ended.
bool running(pid_t pid);

// Every process whose parents lead to `root`, found by their parents in /proc.
std::vector<pid_t> descendants_of(pid_t root);

// A TCP socket it listens on: the address it is bound to, as text ("0.0.0.0", "::1"), and port.
struct ListeningSocket {
  std::string address;
  std::uint16_t port = 0;
};

// From its descriptors' socket inodes (/proc/PID/fd) matched against the listening entries of
// /proc/PID/net/tcp and tcp6, in the order the tables list them. Empty when they cannot be read.
std::vector<ListeningSocket> listening_sockets(pid_t pid);

}  // namespace tavrik::proc
