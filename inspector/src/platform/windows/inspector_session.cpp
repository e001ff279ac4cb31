#include "inspector_session.hpp"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "win32_text.hpp"

namespace tavrik::shell::win32 {

namespace {

// Asynchronous WinHTTP, not a blocking receive on a thread of our own: Wine 8 ends a blocking
// WebSocket receive only when the peer sends or closes, so closing the handles could not stop it
// and destroying a session would wait on a silent inspector for ever. An asynchronous receive is
// cancelled by closing its handle, on Windows and on Wine alike.

constexpr UINT report_message = WM_APP + 1;
constexpr wchar_t report_window_class[] = L"tavrik_inspector_session";
constexpr DWORD read_size = 64 * 1024;
// Each step of the opening handshake; a peer that accepts and then says nothing ends it.
constexpr int handshake_ms = 10000;

enum class ReportKind { opened, received, closed };

struct Report {
  ReportKind kind = ReportKind::closed;
  std::string text;
};

// What the session and WinHTTP's callbacks share. The session holds one reference, and every
// WinHTTP handle that carries it as its context one more, let go when WinHTTP reports the handle
// closing, its last callback. Everything is guarded by one recursive lock, held across the WinHTTP
// calls too, so that no handle is used while another thread closes it: WinHTTP may call back on
// the calling thread from inside those calls.
class Channel {
 public:
  explicit Channel(SessionLimits limits) : limits_(limits), chunk_(read_size) {}
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void add_reference() { ++references_; }
  void release() {
    if (--references_ == 0) delete this;
  }

  std::recursive_mutex& mutex() { return mutex_; }

  // Set up by the opener, before any callback can come.
  void start(HWND window, HINTERNET request) {
    const std::lock_guard lock(mutex_);
    window_ = window;
    request_ = request;
  }

  // The session is gone: nothing more is posted, and the handles are closed (under the lock, so
  // that no callback is using them).
  void close() {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    window_ = nullptr;
    if (socket_ != nullptr) WinHttpCloseHandle(std::exchange(socket_, nullptr));
    if (request_ != nullptr) WinHttpCloseHandle(std::exchange(request_, nullptr));
  }

  void send_request(DWORD_PTR context) {
    const std::lock_guard lock(mutex_);
    if (request_ == nullptr || !WinHttpSendRequest(request_, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                                   WINHTTP_NO_REQUEST_DATA, 0, 0, context)) {
      end();
    }
  }

  void request_sent() {
    const std::lock_guard lock(mutex_);
    if (closing_ || ended_ || request_ == nullptr) return;
    if (!WinHttpReceiveResponse(request_, nullptr)) end();
  }

  void headers_available() {
    const std::lock_guard lock(mutex_);
    if (closing_ || ended_ || request_ == nullptr) return;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request_, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX) ||
        status != 101) {
      end();
      return;
    }
    add_reference();
    socket_ = WinHttpWebSocketCompleteUpgrade(request_, reinterpret_cast<DWORD_PTR>(this));
    if (socket_ == nullptr) {
      release();  // no handle, so no closing to wait for; the session still holds a reference
      end();
      return;
    }
    WinHttpCloseHandle(std::exchange(request_, nullptr));
    report(ReportKind::opened, {});
    receive();
    send_next();
  }

  void read_complete(const WINHTTP_WEB_SOCKET_STATUS& status) {
    const std::lock_guard lock(mutex_);
    reading_ = false;
    if (closing_ || ended_) return;
    const std::size_t got = std::min<std::size_t>(status.dwBytesTransferred, chunk_.size());
    switch (status.eBufferType) {
      case WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE:
      case WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE:
      case WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE:
      case WINHTTP_WEB_SOCKET_BINARY_FRAGMENT_BUFFER_TYPE:
        break;
      default:  // the peer's close frame, or a type this client does not know
        end();
        return;
    }
    if (got > limits_.message_bytes - message_size_) {
      end();  // one message past the bound: the session ends, as the relay would refuse it
      return;
    }
    message_size_ += got;
    const bool text = status.eBufferType == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE ||
                      status.eBufferType == WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE;
    // The inspector protocol is text; a binary message is read to its end and passed over.
    if (text) message_.append(chunk_.data(), got);
    if (status.eBufferType == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE ||
        status.eBufferType == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE) {
      if (text) report(ReportKind::received, std::exchange(message_, {}));
      message_.clear();
      message_size_ = 0;
    }
    receive();
  }

  void send(const std::string& text) {
    const std::lock_guard lock(mutex_);
    if (closing_ || ended_) return;
    if (text.size() > MAXDWORD || text.size() > limits_.unsent_bytes - unsent_bytes_) {
      end();  // the inspector takes nothing any more, or a text no frame can carry
      return;
    }
    unsent_bytes_ += text.size();
    unsent_.push_back(text);
    send_next();
  }

  void write_complete() {
    const std::lock_guard lock(mutex_);
    if (!sending_) return;
    sending_ = false;
    unsent_bytes_ -= unsent_.front().size();
    unsent_.pop_front();
    send_next();
  }

  void failed() {
    const std::lock_guard lock(mutex_);
    reading_ = false;
    sending_ = false;
    if (!closing_) end();
  }

  // The next report for the listener, on the window's thread; none when all are taken.
  std::optional<Report> take_report() {
    const std::lock_guard lock(mutex_);
    if (reports_.empty()) {
      posted_ = false;
      return std::nullopt;
    }
    Report next = std::move(reports_.front());
    reports_.pop_front();
    waiting_bytes_ -= next.text.size();
    if (paused_ && waiting_bytes_ <= limits_.waiting_bytes) {
      paused_ = false;
      receive();
    }
    return next;
  }

 private:
  ~Channel() = default;

  void report(ReportKind kind, std::string text) {
    waiting_bytes_ += text.size();
    reports_.push_back(Report{kind, std::move(text)});
    if (!posted_ && window_ != nullptr) {
      posted_ = PostMessageW(window_, report_message, 0, 0) != FALSE;
    }
  }

  // Reported once; nothing is read or sent after it.
  void end() {
    if (ended_) return;
    ended_ = true;
    report(ReportKind::closed, {});
  }

  void receive() {
    if (socket_ == nullptr || closing_ || ended_ || reading_) return;
    if (waiting_bytes_ > limits_.waiting_bytes) {
      paused_ = true;  // taken up again once the window has caught up
      return;
    }
    reading_ = true;
    if (WinHttpWebSocketReceive(socket_, chunk_.data(), read_size, nullptr, nullptr) != NO_ERROR) {
      reading_ = false;
      end();
    }
  }

  void send_next() {
    if (socket_ == nullptr || closing_ || ended_ || sending_ || unsent_.empty()) return;
    sending_ = true;
    std::string& text = unsent_.front();
    // Stays in the queue, unmoved (a deque keeps its elements in place), until written.
    if (WinHttpWebSocketSend(socket_, WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE, text.data(),
                             static_cast<DWORD>(text.size())) != NO_ERROR) {
      sending_ = false;
      end();
    }
  }

  const SessionLimits limits_;
  std::atomic<int> references_{1};
  std::recursive_mutex mutex_;
  HWND window_ = nullptr;
  HINTERNET request_ = nullptr;
  HINTERNET socket_ = nullptr;
  bool closing_ = false;
  bool ended_ = false;

  std::deque<Report> reports_;
  std::size_t waiting_bytes_ = 0;
  bool posted_ = false;

  std::vector<char> chunk_;
  std::string message_;
  std::size_t message_size_ = 0;
  bool reading_ = false;
  bool paused_ = false;

  std::deque<std::string> unsent_;
  std::size_t unsent_bytes_ = 0;
  bool sending_ = false;
};

void CALLBACK on_status(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD) {
  auto* channel = reinterpret_cast<Channel*>(context);
  if (channel == nullptr) return;  // the session's and the connection's own handles
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      channel->request_sent();
      break;
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
      channel->headers_available();
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      if (information != nullptr) {
        channel->read_complete(*static_cast<const WINHTTP_WEB_SOCKET_STATUS*>(information));
      } else {
        channel->failed();
      }
      break;
    case WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE:
      channel->write_complete();
      break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      channel->failed();
      break;
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      channel->release();
      break;
    default:
      break;
  }
}

class WinHttpSession final : public InspectorSession {
 public:
  WinHttpSession(SessionListener& listener, SessionLimits limits)
      : listener_(listener), channel_(new Channel(limits)) {}
  WinHttpSession(const WinHttpSession&) = delete;
  WinHttpSession& operator=(const WinHttpSession&) = delete;

  ~WinHttpSession() override {
    *alive_ = false;
    channel_->close();
    if (connection_ != nullptr) WinHttpCloseHandle(connection_);
    if (internet_ != nullptr) WinHttpCloseHandle(internet_);
    // Reports already posted go with the window.
    if (window_ != nullptr) DestroyWindow(window_);
    channel_->release();
  }

  bool open(const SessionTarget& target);

  void send(const std::string& text) override { channel_->send(text); }

  // The reports posted so far, one at a time: the listener may destroy the session in any.
  void deliver() {
    const std::shared_ptr<bool> alive = alive_;
    while (!finished_) {
      std::optional<Report> report = channel_->take_report();
      if (!report) return;
      switch (report->kind) {
        case ReportKind::opened:
          listener_.opened();
          break;
        case ReportKind::received:
          listener_.received(report->text);
          break;
        case ReportKind::closed:
          finished_ = true;
          listener_.closed();
          break;
      }
      if (!*alive) return;
    }
  }

 private:
  SessionListener& listener_;
  Channel* channel_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool finished_ = false;
  HWND window_ = nullptr;
  HINTERNET internet_ = nullptr;
  HINTERNET connection_ = nullptr;
};

LRESULT CALLBACK report_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == report_message) {
    auto* session = reinterpret_cast<WinHttpSession*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (session != nullptr) session->deliver();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool WinHttpSession::open(const SessionTarget& target) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = report_procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = report_window_class;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  // A window of its own for the reports: those posted before the session went go with it.
  window_ = CreateWindowExW(0, report_window_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            instance, nullptr);
  if (window_ == nullptr) return false;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  // Straight to the host the address names: the inspector's port is not a thing for a proxy.
  internet_ = WinHttpOpen(L"tavrik_inspector", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  if (internet_ == nullptr) return false;
  // Before any other handle is made: they take the callback from this one.
  if (WinHttpSetStatusCallback(
          internet_, on_status,
          WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
          0) == WINHTTP_INVALID_STATUS_CALLBACK) {
    return false;
  }
  connection_ = WinHttpConnect(internet_, target.host.c_str(), target.port, 0);
  if (connection_ == nullptr) return false;
  const HINTERNET request = WinHttpOpenRequest(connection_, L"GET", target.path.c_str(), nullptr,
                                               WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
  if (request == nullptr) return false;
  auto context = reinterpret_cast<DWORD_PTR>(channel_);
  if (!WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context)) {
    WinHttpCloseHandle(request);
    return false;
  }
  channel_->add_reference();  // the request's, until it closes
  channel_->start(window_, request);
  if (!WinHttpSetOption(request, WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0) ||
      !WinHttpSetTimeouts(request, handshake_ms, handshake_ms, handshake_ms, handshake_ms)) {
    return false;
  }
  // A failure from here on is reported as the session closing, from the window's messages.
  channel_->send_request(context);
  return true;
}

bool port_digits(std::string_view text, std::uint16_t& port) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

std::optional<SessionTarget> session_target_of(std::string_view address) {
  constexpr std::string_view scheme = "ws://";
  if (!address.starts_with(scheme)) return std::nullopt;
  address.remove_prefix(scheme.size());
  address = address.substr(0, address.find('#'));
  const std::size_t slash = address.find('/');
  const std::string_view authority = address.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? "/" : address.substr(slash);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  SessionTarget target;
  std::string_view host;
  std::string_view rest;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    rest = authority.substr(close + 1);
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    rest = colon == std::string_view::npos ? "" : authority.substr(colon);
  }
  if (host.empty()) return std::nullopt;
  if (!rest.empty() && (rest[0] != ':' || !port_digits(rest.substr(1), target.port))) {
    return std::nullopt;
  }
  const auto wide_host = tavrik::win32::to_wide(host);
  const auto wide_path = tavrik::win32::to_wide(path);
  if (!wide_host || !wide_path) return std::nullopt;
  target.host = *wide_host;
  target.path = *wide_path;
  return target;
}

std::unique_ptr<InspectorSession> open_inspector_session(const std::string& address,
                                                         SessionListener& listener,
                                                         SessionLimits limits) {
  const auto target = session_target_of(address);
  if (!target) return nullptr;
  auto session = std::make_unique<WinHttpSession>(listener, limits);
  if (!session->open(*target)) return nullptr;
  return session;
}

}  // namespace tavrik::shell::win32
