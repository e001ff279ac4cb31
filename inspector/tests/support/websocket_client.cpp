#include "websocket_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace tavrik::testing {

namespace {

// Loops because send may write only part of the bytes. MSG_NOSIGNAL turns a gone peer into an
// error return instead of a SIGPIPE; an error or a zero write gives false.
bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

WebSocketClient::WebSocketClient(const std::string& ws_address) {
  // ws://127.0.0.1:PORT/PATH only: what a Node.js on the loopback gives.
  const std::string prefix = "ws://127.0.0.1:";
  if (ws_address.rfind(prefix, 0) != 0) return;
  const std::size_t slash = ws_address.find('/', prefix.size());
  if (slash == std::string::npos) return;
  const int port = std::stoi(ws_address.substr(prefix.size(), slash - prefix.size()));
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      !write_all(fd_, "GET " + ws_address.substr(slash) +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                          "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n\r\n")) {
    close();
    return;
  }
  // The answer's head, up to its blank line; what follows it is the first frames.
  std::string head;
  // Reads one byte at a time so the loop stops exactly at the blank line; bytes past it would
  // otherwise be read into head and lost, since head is never moved into buffered_.
  char c = 0;
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 4096) {
    pollfd wait{fd_, POLLIN, 0};
    // Each byte may take up to 5 seconds. A timeout, an error or the peer closing ends the loop
    // early, and the prefix check below then closes the socket.
    if (::poll(&wait, 1, 5000) <= 0 || ::recv(fd_, &c, 1, 0) != 1) break;
    head += c;
  }
  if (head.rfind("HTTP/1.1 101", 0) != 0) close();
}

WebSocketClient::~WebSocketClient() { close(); }

bool WebSocketClient::send_text(const std::string& text) {
  if (fd_ < 0) return false;
  std::string frame;
  frame += static_cast<char>(0x81);
  // Client frames are masked; a zero mask leaves the payload as it is.
  if (text.size() < 126) {
    // Lengths under 126 fit in the 7-bit field with the mask bit set: 5 bytes give 0x85.
    frame += static_cast<char>(0x80 | text.size());
  } else {
    // 126 marks a 16-bit big-endian length: 300 bytes give 0xFE 0x01 0x2C.
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>((text.size() >> 8) & 0xff);
    frame += static_cast<char>(text.size() & 0xff);
  }
  frame += std::string(4, '\0');
  frame += text;
  // Texts of 65536 bytes or more would need the 64-bit form, so they are refused with nothing
  // sent.
  return text.size() < 65536 && write_all(fd_, frame);
}

std::optional<std::string> WebSocketClient::receive(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // A whole frame buffered: unmasked from the server, lengths up to 64 bits.
    if (buffered_.size() >= 2) {
      const auto opcode = static_cast<unsigned char>(buffered_[0]) & 0x0f;
      std::uint64_t length = static_cast<unsigned char>(buffered_[1]) & 0x7f;
      std::size_t at = 2;
      if (length == 126 && buffered_.size() >= 4) {
        length = (std::uint64_t{static_cast<unsigned char>(buffered_[2])} << 8) |
                 std::uint64_t{static_cast<unsigned char>(buffered_[3])};
        at = 4;
      } else if (length == 127 && buffered_.size() >= 10) {
        length = 0;
        for (std::size_t i = 2; i < 10; ++i) {
          length = (length << 8) | std::uint64_t{static_cast<unsigned char>(buffered_[i])};
        }
        at = 10;
      }
      // A marker of 126 or 127 counts only once its extended length bytes have arrived (at past
      // 2). Until then, or until the whole payload is buffered, the loop reads more.
      if ((length < 126 || at > 2) && buffered_.size() >= at + length) {
        std::string payload = buffered_.substr(at, length);
        buffered_.erase(0, at + length);
        // A close frame ends the session; other opcodes, such as ping, are dropped and the loop
        // goes on.
        if (opcode == 0x8) return std::nullopt;
        if (opcode == 0x1) return payload;
        continue;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left is computed again on each pass, so all the waits together stay within limit.
    if (fd_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char bytes[65536];
    const ssize_t got = ::recv(fd_, bytes, sizeof bytes, 0);
    if (got <= 0) return std::nullopt;
    buffered_.append(bytes, static_cast<std::size_t>(got));
  }
}

void WebSocketClient::close() {
  if (fd_ >= 0) ::close(fd_);
  // Setting -1 makes a later close, including the destructor's, do nothing.
  fd_ = -1;
}

}  // namespace tavrik::testing
