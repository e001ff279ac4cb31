/*
 * Finds the inspector address of a local process by its id, and builds the lines of a process
 * listing, through a PidProbe whose look, open_inspector and answers functions stand for the
 * system. inspector_address_of first looks at the process and tries each of its listening sockets
 * in turn. Only when none answers, the runtime is not Deno and the look allows opening does it ask
 * the process to open its inspector. It then polls the process's own sockets every opening_poll
 * until discovery_deadline passes. list_processes applies the same answering test to each process
 * and asks for a version only where an address answered.
 */
#include "attach_by_pid.hpp"

#include <nlohmann/json.hpp>

#include "ascii.hpp"
#include "target_choice.hpp"

namespace tavrik {

namespace {

// The first listener that answers as an inspector.
std::optional<std::string> answering_listener(const local::ProcessFacts& facts,
                                              const PidProbe& probe) {
  // Listeners are tried in the order the look lists them, and the first that answers wins; each
  // try is one full probe.answers call.
  for (const auto& listener : facts.listeners) {
    const std::string address = listener_address(listener);
    if (probe.answers(address)) return address;
  }
  return std::nullopt;
}

// No such process and permission denied get their own wording; any other failure keeps the look's
// failure_text under a context naming the process.
Error look_failure(std::int64_t pid, const local::Look& look) {
  const std::string process = "process " + std::to_string(pid);
  switch (look.failure) {
    case local::LookFailure::no_such_process:
      return Error("no process has the id " + std::to_string(pid));
    case local::LookFailure::permission_denied:
      return Error(process + " belongs to another user: permission denied");
    default:
      return Error(look.failure_text).context("cannot look at " + process);
  }
}

// Chosen at compile time: on Windows the missing condition is a debug handler, elsewhere a SIGUSR1
// handler; both messages say nothing was done to the process.
Error not_attachable(std::int64_t pid) {
#ifdef _WIN32
  return Error(
             "it publishes no debug handler, so it is not a Node.js whose inspector can be "
             "opened; nothing was done to it")
      .context("cannot open the inspector of process " + std::to_string(pid));
#else
  return Error(
             "it does not catch SIGUSR1: it is not Node.js, or was started with "
             "--disable-sigusr1, and the signal would end it; nothing was sent")
      .context("cannot open the inspector of process " + std::to_string(pid));
#endif
}

}  // namespace

PidProbe system_pid_probe() {
  PidProbe probe;
  probe.look = local::look_at;
  probe.open_inspector = local::open_inspector;
  // Two things are required: a fetch that succeeds, and a body that choose_target accepts with a
  // default selector.
  probe.answers = [](const std::string& address) {
    auto body = fetch_targets_once(address);
    return body && choose_target(body.value(), {}).ok();
  };
  return probe;
}

std::string listener_address(const local::Listener& listener) {
  // Any colon in the host is read as IPv6 and gets brackets, so the port's colon stays
  // unambiguous: host "::1" with port 9229 gives "[::1]:9229".
  const bool ipv6 = listener.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + listener.host + "]" : listener.host) + ":" + std::to_string(listener.port);
}

Result<std::string> inspector_address_of(std::int64_t pid, const PidProbe& probe, Clock& clock) {
  local::Look look = probe.look(pid);
  if (look.failure != local::LookFailure::none) return look_failure(pid, look);
  if (auto address = answering_listener(look.facts, probe)) return *address;

  // Deno is refused before can_open_inspector is consulted, so no opening from outside is ever
  // tried for it.
  if (look.facts.runtime == local::Runtime::deno) {
    return Error(
               "Deno opens its inspector only when started with --inspect (or --inspect-wait, "
               "--inspect-brk); it cannot be opened from outside")
        .context("process " + std::to_string(pid) + " runs Deno without an inspector");
  }
  if (!look.facts.can_open_inspector) return not_attachable(pid);
  // If the opening request fails, its error is returned with context and no polling happens.
  if (auto opened = probe.open_inspector(pid); !opened) {
    return std::move(opened).error().context("cannot open the inspector of process " +
                                             std::to_string(pid));
  }
  // Its own socket, within the discovery deadline: never a port taken for granted.
  const auto deadline = clock.now() + discovery_deadline;
  // The sleep comes before each look, giving the process opening_poll to start listening before
  // the first check. The deadline is tested only after a look, so at least one look always follows
  // the opening.
  for (;;) {
    clock.sleep_for(opening_poll);
    look = probe.look(pid);
    // A failed look here, such as the process having exited, ends the wait with the look's error
    // and an added context.
    if (look.failure != local::LookFailure::none) {
      return look_failure(pid, look).context("process " + std::to_string(pid) +
                                             " went while its inspector was opening");
    }
    if (auto address = answering_listener(look.facts, probe)) return *address;
    if (clock.now() >= deadline) break;
  }
  // The message's seconds are discovery_deadline.count() divided by 1000, truncated.
  return Error(
             "its port was most likely taken already by another process (9229, or the one "
             "--inspect-port gave it); start it with --inspect-port=0 to let the system pick a "
             "free one")
      .context("the inspector of process " + std::to_string(pid) + " did not open within " +
               std::to_string(discovery_deadline.count() / 1000) + " seconds");
}

std::optional<std::int64_t> parse_pid(std::string_view text) {
  // At most 10 digits are allowed, so the int64 value cannot overflow: 9999999999 fits easily.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!ascii::is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Zero and anything above 0xFFFFFFFF are refused. "4294967295" passes, "4294967296" does not,
  // and leading zeros are accepted: "0042" gives 42.
  if (value < 1 || value > 0xFFFFFFFF) return std::nullopt;
  return value;
}

std::string process_line(const local::ProcessFacts& facts, const std::string& version,
                         const std::string& address) {
  // Any runtime that is not Deno is labelled node.
  std::string runtime = facts.runtime == local::Runtime::deno ? "deno" : "node";
  if (!version.empty()) runtime += " " + version;
  // An empty address becomes "-". Every field but the pid goes through escape_list_field.
  return std::to_string(facts.pid) + "\t" + escape_list_field(runtime) + "\t" +
         escape_list_field(address.empty() ? "-" : address) + "\t" +
         escape_list_field(facts.command_line) + "\n";
}

std::string list_processes(const std::vector<local::ProcessFacts>& processes, const PidProbe& probe,
                           const std::function<std::string(const std::string&)>& version) {
  std::string lines;
  for (const auto& facts : processes) {
    // The version callback runs only for processes with an answering address; an empty result just
    // leaves the version out.
    const std::string address = answering_listener(facts, probe).value_or("");
    lines += process_line(facts, address.empty() ? "" : version(address), address);
  }
  return lines;
}

std::string version_from_json_version(std::string_view body) {
  try {
    const auto document = nlohmann::json::parse(body);
    if (!document.is_object()) return {};
    const auto browser = document.find("Browser");
    if (browser == document.end() || !browser->is_string()) return {};
    const std::string text = browser->get<std::string>();
    // "node.js/v20.1.0", "Deno/2.9.6": the part after the slash.
    const auto slash = text.find('/');
    // A text with no slash, nothing after the slash, or more than 64 bytes gives an empty version:
    // "Deno/2.9.6" gives "2.9.6".
    if (slash == std::string::npos || slash + 1 == text.size() || text.size() > 64) return {};
    return text.substr(slash + 1);
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

}  // namespace tavrik
