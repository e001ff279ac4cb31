// The local processes this user may see, as far as attaching a debugger to one by its id needs:
// which runtime it runs, where it listens, whether its inspector can be opened from outside, and
// opening it. One implementation per platform, chosen by the build: /proc and SIGUSR1 on Linux,
// the TCP table, Toolhelp and Node.js's debug handler on Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "error_chain.hpp"

namespace tavrik::local {

enum class Runtime { other, node, deno };

// A TCP socket the process listens on, as an address the tool can connect to: a listener on
// every address is given as the loopback address of its family.
struct Listener {
  std::string host;  // "127.0.0.1" or "::1" (or the one address it is bound to)
  std::uint16_t port = 0;
};

struct ProcessFacts {
  std::int64_t pid = 0;
  Runtime runtime = Runtime::other;  // from the program's file name: node, nodejs, deno (.exe)
  // Its words joined by single spaces, as the system keeps them; may be empty.
  std::string command_line;
  std::vector<Listener> listeners;  // in the order the system lists them
  // Whether the platform's way of opening its inspector from outside can be used on it without
  // harm: on Linux it catches SIGUSR1 (else the signal would end it); on Windows it publishes
  // Node.js's debug handler.
  bool can_open_inspector = false;
};

// Why a process cannot be looked at: it does not exist, or belongs to another user.
enum class LookFailure { none, no_such_process, permission_denied, other };

struct Look {
  LookFailure failure = LookFailure::none;
  std::string failure_text;  // the system's words, for other
  ProcessFacts facts;
};

// Everything above about one process.
Look look_at(std::int64_t pid);

// Opens the inspector of a process whose facts said it can be: SIGUSR1 on Linux, the debug
// handler run in the process on Windows. Does not wait for it to listen.
Status open_inspector(std::int64_t pid);

// Every process running Node.js or Deno that this user may see, by pid.
std::vector<ProcessFacts> node_and_deno_processes();

}  // namespace tavrik::local
