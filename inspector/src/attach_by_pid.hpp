// Attaching to a running process by its id: which of its listening sockets is its inspector, when
// it may be opened from outside, how long to wait for it, and what to say when it cannot be had.
// The lines of --list-processes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "discovery.hpp"
#include "error_chain.hpp"
#include "platform/local_processes.hpp"

namespace tavrik {

// What the rules need from the system, so that they can be tested without processes.
struct PidProbe {
  std::function<local::Look(std::int64_t pid)> look;
  std::function<Status(std::int64_t pid)> open_inspector;
  // Whether an inspector answers at the address with its target list.
  std::function<bool(const std::string& address)> answers;
};

// How often a process whose inspector was just opened is looked at: Node.js listens within
// milliseconds, and each look only reads a few files of the system.
inline constexpr std::chrono::milliseconds opening_poll{25};

// The probe of this system: local_processes and one /json attempt.
PidProbe system_pid_probe();

// The text of a listener as an inspector address: "127.0.0.1:9229", "[::1]:9229".
std::string listener_address(const local::Listener& listener);

// The inspector address of process `pid`: one of its own listening sockets that answers as an
// inspector. Without one, its inspector is opened from outside when that cannot harm it, and its
// own socket awaited within the discovery deadline. Never assumes a port.
Result<std::string> inspector_address_of(std::int64_t pid, const PidProbe& probe, Clock& clock);

// The --pid value: a process id, in decimal.
std::optional<std::int64_t> parse_pid(std::string_view text);

// One line of --list-processes: pid, runtime (and version where known), inspector address or
// "-", command line; tab-separated, escaped as --list-targets escapes.
std::string process_line(const local::ProcessFacts& facts, const std::string& version,
                         const std::string& address);

// The lines of --list-processes, for the processes and probe given.
std::string list_processes(const std::vector<local::ProcessFacts>& processes, const PidProbe& probe,
                           const std::function<std::string(const std::string& address)>& version);

// The runtime's version as an inspector's /json/version tells it ("node.js/v20.1.0" gives
// "v20.1.0"), or nothing.
std::string version_from_json_version(std::string_view body);

}  // namespace tavrik
