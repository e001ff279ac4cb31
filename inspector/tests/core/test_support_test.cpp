// The tests' own ways to a port: where a process listens, read from the kernel, and a port that
// refuses connections and that nobody can take meanwhile.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "child_process.hpp"
#include "scripted_inspector.hpp"

namespace tavrik {
namespace {

bool has(const std::vector<std::uint16_t>& ports, std::uint16_t port) {
  return std::find(ports.begin(), ports.end(), port) != ports.end();
}

// A socket on 127.0.0.1, as a program that asks to share the port would bind it.
struct LoopbackSocket {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ~LoopbackSocket() { ::close(fd); }
  sockaddr_in address(std::uint16_t port) const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
  }
  int bind_shared(std::uint16_t port) const {
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in a = address(port);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : errno;
  }
  int connect_to(std::uint16_t port) const {
    const sockaddr_in a = address(port);
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : errno;
  }
};

TEST(TestSupport, ListeningPortsAreTheProcessOwnListenersOnly) {
  const auto before = testing::listening_ports(::getpid());
  testing::ScriptedInspector v4({testing::hold_open()});
  std::unique_ptr<testing::ScriptedInspector> v6;
  try {
    v6 = std::make_unique<testing::ScriptedInspector>(std::vector{testing::hold_open()},
                                                      /*listen_now=*/true, /*ipv6=*/true);
  } catch (const std::exception&) {
    // No IPv6 loopback here: the IPv4 listener alone.
  }
  const testing::RefusingPort refusing;  // bound, never listened on
  LoopbackSocket client;                 // connected, not listening
  ASSERT_EQ(client.connect_to(v4.port()), 0);

  const auto ports = testing::listening_ports(::getpid());
  EXPECT_TRUE(has(ports, v4.port()));
  if (v6) {
    EXPECT_TRUE(has(ports, v6->port()));
  }
  EXPECT_FALSE(has(ports, refusing.port()));
  EXPECT_EQ(ports.size(), before.size() + (v6 ? 2u : 1u));
  // Another process's listeners are not this one's.
  EXPECT_FALSE(has(testing::listening_ports(::getppid()), v4.port()));
}

TEST(TestSupport, ARefusingPortRefusesAndCannotBeTaken) {
  const testing::RefusingPort refusing;
  EXPECT_EQ(LoopbackSocket().connect_to(refusing.port()), ECONNREFUSED);
  // Not even by a program that asks to share the port, as Node.js does.
  EXPECT_EQ(LoopbackSocket().bind_shared(refusing.port()), EADDRINUSE);
}

}  // namespace
}  // namespace tavrik
