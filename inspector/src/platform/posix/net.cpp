// POSIX sockets behind the small socket interface.
#include "platform/net.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/socket_address_convert.hpp"
#include "platform/system_error.hpp"
#include "write_loop.hpp"

namespace tavrik::net {

using platform::system_error_text;

namespace {

// The handle is a file descriptor kept widened in a std::intptr_t; it is narrowed back to int for
// each POSIX call.
int fd_of(const Socket& socket) { return static_cast<int>(socket.handle()); }

// Reads errno, so it must be called straight after the failing call, before anything else can
// overwrite errno.
Error last_system_error() { return Error(system_error_text(errno)); }

}  // namespace

// Closes the descriptor it holds before taking the other's. The self-check matters: without it, a
// self-move would close the descriptor and then take back that same, now closed, number.
Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (is_open()) ::close(static_cast<int>(handle_));
    handle_ = other.release();
  }
  return *this;
}

Socket::~Socket() {
  if (is_open()) ::close(static_cast<int>(handle_));
}

Result<std::vector<SocketAddress>> resolve_host(const std::string& host) {
  // c_str() would end the name at the NUL, so the resolver would be asked for a shorter, different
  // name.
  if (host.find('\0') != std::string::npos) return Error("host name contains a NUL byte");
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  // No service is given, so every address comes back with port 0.
  const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
  if (status != 0) {
    // Say what the resolver said; a system failure inside it carries its errno.
    if (status == EAI_SYSTEM) return last_system_error();
    return Error(std::string(::gai_strerror(status)));
  }
  std::vector<SocketAddress> out;
  for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
    // Only entries that socket_address_from turns into an address are kept. Each is copied into
    // `out` before the list is freed below.
    const auto address = socket_address_from(entry->ai_family, entry->ai_addr, entry->ai_addrlen);
    if (address) out.push_back(*address);
  }
  ::freeaddrinfo(list);
  return out;
}

Result<Socket> open_stream_socket(Family family) {
  const int domain = family == Family::ipv4 ? AF_INET : AF_INET6;
  // SOCK_CLOEXEC keeps the descriptor from passing to any program this process later starts with
  // exec.
  const int fd = ::socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return last_system_error();
  return Socket(fd);
}

Status connect_socket(const Socket& socket, const SocketAddress& address,
                      std::chrono::milliseconds timeout) {
  const int fd = fd_of(socket);
  // The original flags are saved so blocking_again can restore them exactly.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return last_system_error();
  // Every later call blocks again (the receive relies on SO_RCVTIMEO, not on polling).
  const auto blocking_again = [fd, flags]() -> Status {
    if (::fcntl(fd, F_SETFL, flags) != 0) return last_system_error();
    return success();
  };
  sockaddr_storage storage;
  const auto length = static_cast<socklen_t>(to_sockaddr(address, storage));
  // A connect can finish at once, for example to a loopback listener, with no waiting.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
    return blocking_again();
  }
  // An interrupted connect goes on in the background like EINPROGRESS, so both are waited on
  // below.
  if (errno != EINPROGRESS && errno != EINTR) return last_system_error();
  // The handshake goes on in the background: wait for it to settle, within the bound.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  pollfd entry{fd, POLLOUT, 0};
  for (;;) {
    // The time left is worked out again on each pass, so EINTR retries never stretch the total. It
    // is rounded up, so 0.4 ms left polls for 1 ms rather than 0. Past the deadline it polls with
    // 0 and ends as a time-out.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready > 0) break;
    if (ready == 0) return Error(system_error_text(ETIMEDOUT));
    if (errno != EINTR) return last_system_error();
  }
  // Being writable only means the handshake settled. SO_ERROR gives its result, such as a refused
  // connection.
  int error = 0;
  socklen_t error_length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &error_length) != 0) {
    return last_system_error();
  }
  if (error != 0) return Error(system_error_text(error));
  return blocking_again();
}

Status set_receive_timeout(const Socket& socket, std::chrono::milliseconds timeout) {
  timeval value{};
  // Splits the milliseconds into seconds and microseconds: 2500 ms becomes 2 s and 500000 µs. A
  // zero timeout means receives never time out.
  value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  if (::setsockopt(fd_of(socket), SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value) != 0) {
    return last_system_error();
  }
  return success();
}

Status send_all(const Socket& socket, std::string_view bytes) {
  const int fd = fd_of(socket);
  // Turns each send into a WriteStep for write_all_with: a count written, an interruption to
  // repeat, or a full socket to wait for.
  const auto send_some = [fd](std::string_view rest) -> Result<WriteStep> {
    // MSG_NOSIGNAL: a peer that has gone is an error value, not a SIGPIPE.
    const ssize_t sent = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent >= 0) return WriteStep{WriteStep::Kind::wrote, static_cast<std::size_t>(sent)};
    if (errno == EINTR) return WriteStep{WriteStep::Kind::interrupted, 0};
    if (errno == EAGAIN) return WriteStep{WriteStep::Kind::would_block, 0};
    return last_system_error();
  };
  const auto wait_writable = [fd]() -> Status {
    pollfd entry{fd, POLLOUT, 0};
    // Waits with no time limit. An interrupted poll counts as success, so the write loop simply
    // tries the send again.
    if (::poll(&entry, 1, -1) < 0 && errno != EINTR) return last_system_error();
    return success();
  };
  return write_all_with(bytes, send_some, wait_writable);
}

// Interrupted receives are retried. With SO_RCVTIMEO set, a receive that times out fails and is
// returned as an error.
Result<std::size_t> receive_some(const Socket& socket, std::span<std::byte> buffer) {
  for (;;) {
    const ssize_t received = ::recv(fd_of(socket), buffer.data(), buffer.size(), 0);
    if (received >= 0) return static_cast<std::size_t>(received);
    if (errno == ESHUTDOWN) return std::size_t{0};
    if (errno != EINTR) return last_system_error();
  }
}

}  // namespace tavrik::net
