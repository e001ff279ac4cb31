// Local processes on Linux, from /proc: the program's file, its command line, the sockets it
// listens on, and whether it catches SIGUSR1, which is how Node.js opens its inspector from
// outside.
#include "platform/local_processes.hpp"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/posix/proc_files.hpp"
#include "platform/system_error.hpp"

namespace tavrik::local {

namespace {

std::string proc_path(std::int64_t pid, const char* file) {
  return "/proc/" + std::to_string(pid) + "/" + file;
}

Runtime runtime_of(const std::string& executable) {
  std::string name = executable.substr(executable.find_last_of('/') + 1);
  // A program file replaced while it runs reads "... (deleted)".
  if (name.ends_with(" (deleted)")) name.resize(name.size() - 10);
  if (name == "node" || name == "nodejs") return Runtime::node;
  if (name == "deno") return Runtime::deno;
  return Runtime::other;
}

std::string command_line_of(std::int64_t pid) {
  std::ifstream in(proc_path(pid, "cmdline"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

// Whether the mask of caught signals in /proc/PID/status holds SIGUSR1.
bool catches_sigusr1(std::int64_t pid) {
  std::ifstream in(proc_path(pid, "status"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("SigCgt:")) continue;
    const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
    return (mask >> (SIGUSR1 - 1) & 1ULL) != 0;
  }
  return false;
}

}  // namespace

Look look_at(std::int64_t pid) {
  Look look;
  look.facts.pid = pid;
  if (pid <= 0 || pid > 0x7fffffff || !proc::running(static_cast<pid_t>(pid))) {
    look.failure = LookFailure::no_such_process;
    return look;
  }
  // Another user's process can be seen in /proc, but its program file and sockets cannot.
  char target[4096];
  const ssize_t n = ::readlink(proc_path(pid, "exe").c_str(), target, sizeof target - 1);
  if (n < 0) {
    const int error = errno;
    look.failure = error == EACCES || error == EPERM ? LookFailure::permission_denied
                   : error == ENOENT                 ? LookFailure::no_such_process
                                                     : LookFailure::other;
    look.failure_text = platform::system_error_text(error);
    return look;
  }
  look.facts.runtime = runtime_of(std::string(target, static_cast<std::size_t>(n)));
  look.facts.command_line = command_line_of(pid);
  for (auto& socket : proc::listening_sockets(static_cast<pid_t>(pid))) {
    // A socket on every address is reached on the loopback address of its family.
    std::string host = socket.address == "0.0.0.0" ? "127.0.0.1"
                       : socket.address == "::"    ? "::1"
                                                   : socket.address;
    look.facts.listeners.push_back({std::move(host), socket.port});
  }
  look.facts.can_open_inspector = catches_sigusr1(pid);
  return look;
}

Status open_inspector(std::int64_t pid) {
  if (::kill(static_cast<pid_t>(pid), SIGUSR1) != 0) {
    return Error(platform::system_error_text(errno));
  }
  return success();
}

std::vector<ProcessFacts> node_and_deno_processes() {
  std::vector<std::int64_t> pids;
  if (DIR* all = ::opendir("/proc")) {
    while (const dirent* entry = ::readdir(all)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (end != entry->d_name && *end == '\0' && pid > 0) pids.push_back(pid);
    }
    ::closedir(all);
  }
  std::sort(pids.begin(), pids.end());
  std::vector<ProcessFacts> found;
  for (const std::int64_t pid : pids) {
    Look look = look_at(pid);
    if (look.failure == LookFailure::none && look.facts.runtime != Runtime::other) {
      found.push_back(std::move(look.facts));
    }
  }
  return found;
}

}  // namespace tavrik::local
