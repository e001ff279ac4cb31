// The least of a WebSocket client a test needs to be a debugger: open a session on an inspector's
// ws:// address on the loopback, send text, read text, close.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tavrik::testing {

class WebSocketClient {
 public:
  // Connects and completes the opening handshake; check open() afterwards.
  explicit WebSocketClient(const std::string& ws_address);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  bool open() const { return fd_ >= 0; }
  bool send_text(const std::string& text);
  // The next text message (control frames passed over), or nothing at the limit or the end.
  std::optional<std::string> receive(std::chrono::milliseconds limit);
  void close();

 private:
  int fd_ = -1;
  std::string buffered_;
};

}  // namespace tavrik::testing
