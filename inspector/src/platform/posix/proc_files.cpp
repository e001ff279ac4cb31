/*
 * Reads Linux /proc. It gets a process's state and parent from its stat line, builds the tree of
 * processes below a pid from every process's stat, and finds the TCP sockets a process is
 * listening on. Those sockets are found by matching the socket inodes behind its fd links against
 * the rows of its net/tcp and net/tcp6 tables. Processes can appear or end between reads; entries
 * that cannot be read are skipped rather than reported.
 */
#include "platform/posix/proc_files.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tavrik::proc {

namespace {

// Each character shifts in four bits; a character that is not a hex digit adds 0. Only the last
// eight digits survive in 32 bits. Example: "1F90" gives 8080.
std::uint32_t hex_word(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    value <<= 4;
    if (c >= '0' && c <= '9') value |= static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') value |= static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') value |= static_cast<std::uint32_t>(c - 'a' + 10);
  }
  return value;
}

// The kernel writes an address as 32-bit words in the machine's order, each in hexadecimal.
std::optional<std::string> address_text(std::string_view hex) {
  // Eight digits are an IPv4 address, thirty-two an IPv6 address; any other length is rejected.
  if (hex.size() != 8 && hex.size() != 32) return std::nullopt;
  std::array<unsigned char, 16> bytes{};
  for (std::size_t word = 0; word < hex.size() / 8; ++word) {
    // Copying each parsed word in this machine's order gives back the kernel's byte order. On a
    // little-endian machine, "0100007F" becomes bytes 7F 00 00 01, which is 127.0.0.1.
    const std::uint32_t value = hex_word(hex.substr(word * 8, 8));
    std::memcpy(bytes.data() + word * 4, &value, 4);
  }
  char text[INET6_ADDRSTRLEN] = {};
  const int family = hex.size() == 8 ? AF_INET : AF_INET6;
  if (::inet_ntop(family, bytes.data(), text, sizeof text) == nullptr) return std::nullopt;
  return std::string(text);
}

}  // namespace

std::optional<Stat> read_stat(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buffer[512];
  // A single read of at most 511 bytes, leaving room for the terminating NUL added below.
  const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (got <= 0) return std::nullopt;
  buffer[got] = '\0';
  // The command name may hold anything, ")" included: the fields start after the last one.
  const char* close = std::strrchr(buffer, ')');
  if (close == nullptr) return std::nullopt;
  char state = 0;
  int ppid = 0;
  // The state letter and the parent pid are the first two fields after the name.
  if (std::sscanf(close + 1, " %c %d", &state, &ppid) != 2) return std::nullopt;
  return Stat{state, static_cast<pid_t>(ppid)};
}

bool running(pid_t pid) {
  const auto stat = read_stat(pid);
  // A zombie (Z), a dead process (X) or a stat file that cannot be read all count as not running.
  return stat && stat->state != 'Z' && stat->state != 'X';
}

std::vector<pid_t> descendants_of(pid_t root) {
  // One pass over /proc maps each parent pid to its children. The walk below then needs no further
  // reads.
  std::multimap<pid_t, pid_t> children;
  if (DIR* all = ::opendir("/proc")) {
    while (const dirent* entry = ::readdir(all)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (end == entry->d_name || *end != '\0' || pid <= 0) continue;
      if (const auto stat = read_stat(static_cast<pid_t>(pid))) {
        children.emplace(stat->ppid, static_cast<pid_t>(pid));
      }
    }
    ::closedir(all);
  }
  std::vector<pid_t> found;
  std::vector<pid_t> pending{root};
  // A stack-based walk that gathers children, grandchildren and so on. The root itself is not in
  // the result.
  while (!pending.empty()) {
    const pid_t parent = pending.back();
    pending.pop_back();
    const auto [first, last] = children.equal_range(parent);
    for (auto child = first; child != last; ++child) {
      found.push_back(child->second);
      pending.push_back(child->second);
    }
  }
  return found;
}

std::vector<ListeningSocket> listening_sockets(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  // A set, so a socket held by several descriptors is looked up once.
  std::set<std::string> inodes;
  if (DIR* fds = ::opendir((proc + "/fd").c_str())) {
    while (const dirent* entry = ::readdir(fds)) {
      // Targets longer than 63 bytes are cut short and then fail the "]" check.
      char target[64];
      const std::string link = proc + "/fd/" + entry->d_name;
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      const std::string_view text(target, static_cast<std::size_t>(n));
      if (text.starts_with("socket:[") && text.ends_with("]")) {
        inodes.emplace(text.substr(8, text.size() - 9));
      }
    }
    ::closedir(fds);
  }
  std::vector<ListeningSocket> found;
  // A process holding no sockets skips the two tables.
  if (inodes.empty()) return found;
  for (const char* table : {"/net/tcp", "/net/tcp6"}) {
    std::ifstream in(proc + table);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
      // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode)) {
        continue;
      }
      const std::size_t colon = local.rfind(':');
      // "0A" is the kernel's hex code for the LISTEN state. Rows owned by other processes fail the
      // inode check.
      if (state != "0A" || colon == std::string::npos || !inodes.contains(inode)) continue;
      const auto address = address_text(std::string_view(local).substr(0, colon));
      // The port is plain big-endian hex text, so "1F90" is 8080. Zero and out-of-range values are
      // dropped below.
      const std::uint32_t port = hex_word(std::string_view(local).substr(colon + 1));
      if (address && port > 0 && port <= 0xffff) {
        found.push_back({*address, static_cast<std::uint16_t>(port)});
      }
    }
  }
  return found;
}

}  // namespace tavrik::proc
