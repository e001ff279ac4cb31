// The tool's own WebSocket session on an inspector, over WinHTTP's WebSocket client. WinHTTP runs
// it asynchronously on threads of its own; every report reaches the listener from a message
// posted to the thread that opened the session, which must run a message loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "window_targets.hpp"
#include "worker_relay.hpp"

namespace tavrik::shell::win32 {

struct SessionLimits {
  // One message received, assembled from its fragments; past it the session ends.
  std::size_t message_bytes = RelayLimits{}.message_bytes;
  // Received messages waiting for the window: past it nothing more is read until the window has
  // caught up, so that a fast inspector cannot fill the memory.
  std::size_t waiting_bytes = std::size_t{64} << 20;
  // Texts not yet taken by the inspector: past it the inspector is taken for stalled and the
  // session ends, rather than holding every text the frontends send.
  std::size_t unsent_bytes = std::size_t{512} << 20;
};

// The parts of a ws:// address WinHTTP connects to.
struct SessionTarget {
  std::wstring host;  // an IPv6 literal without its brackets
  std::uint16_t port = 80;
  std::wstring path;  // "/" when the address names none
};

// Only ws:// addresses with a host: the tool's session goes to the inspector's plain port, and a
// wss:// inspector is left to the frontend alone (no session, so no worker tabs).
std::optional<SessionTarget> session_target_of(std::string_view address);

// Starts opening a session; null when the address cannot be used or WinHTTP cannot start.
// A session that then fails to open reports `closed`.
std::unique_ptr<InspectorSession> open_inspector_session(const std::string& address,
                                                         SessionListener& listener,
                                                         SessionLimits limits = {});

}  // namespace tavrik::shell::win32
