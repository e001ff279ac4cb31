// The tool's own WebSocket session over WinHTTP, against a loopback WebSocket peer written here:
// the handshake, messages in fragments and in many reads, texts sent, the bounds, what cannot open,
// and a session destroyed while the peer is silent or from within a report.
#include <gtest/gtest.h>

// winsock2.h must come before windows.h's older socket declarations are seen.
#include <winsock2.h>
#include <ws2tcpip.h>
//
#include <wincrypt.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "inspector_session.hpp"

namespace tavrik::shell::win32 {
namespace {

using namespace std::chrono_literals;

// A frame as a server sends it: unmasked.
std::string frame(int opcode, const std::string& payload, bool final = true) {
  // The first byte is the FIN bit (0x80, cleared for a fragment that more parts follow) joined
  // with the opcode. No mask bit is set, since a server's frames are unmasked.
  std::string bytes;
  bytes += static_cast<char>((final ? 0x80 : 0) | opcode);
  // Lengths under 126 fit in the second byte; 126 adds a 16-bit big-endian length and 127 a 64-bit
  // one. For example, 600 bytes become 126, 0x02, 0x58, and the 200000-byte test text takes the
  // 127 form with eight length bytes.
  if (payload.size() < 126) {
    bytes += static_cast<char>(payload.size());
  } else if (payload.size() < 65536) {
    bytes += static_cast<char>(126);
    bytes += static_cast<char>(payload.size() >> 8);
    bytes += static_cast<char>(payload.size() & 0xff);
  } else {
    bytes += static_cast<char>(127);
    for (int shift = 56; shift >= 0; shift -= 8) {
      bytes += static_cast<char>((static_cast<std::uint64_t>(payload.size()) >> shift) & 0xff);
    }
  }
  return bytes + payload;
}
// Opcodes as the WebSocket protocol numbers them; continuation frames carry the later parts of a
// fragmented message.
constexpr int text_frame = 1;
constexpr int continuation = 0;
constexpr int binary_frame = 2;
constexpr int close_frame = 8;
constexpr int ping_frame = 9;

// Builds the Sec-WebSocket-Accept value the handshake requires: SHA-1 of the client's key joined
// with the protocol's fixed string, then base64.
std::string accept_key(const std::string& key) {
  const std::string input = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  HCRYPTPROV provider = 0;
  HCRYPTHASH hash = 0;
  BYTE digest[20];
  DWORD length = sizeof digest;
  // A verify-only context is enough, since hashing needs no stored key container.
  CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT);
  CryptCreateHash(provider, CALG_SHA1, 0, 0, &hash);
  CryptHashData(hash, reinterpret_cast<const BYTE*>(input.data()), static_cast<DWORD>(input.size()),
                0);
  CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0);
  CryptDestroyHash(hash);
  CryptReleaseContext(provider, 0);
  constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Base64 of the 20-byte digest: six whole 3-byte groups, then a last group at i = 18 with two
  // bytes. That group gives three real characters and one '=', so the result is 28 characters.
  for (DWORD i = 0; i < length; i += 3) {
    const unsigned value = (digest[i] << 16) | ((i + 1 < length ? digest[i + 1] : 0) << 8) |
                           (i + 2 < length ? digest[i + 2] : 0);
    text += alphabet[(value >> 18) & 63];
    text += alphabet[(value >> 12) & 63];
    text += i + 1 < length ? alphabet[(value >> 6) & 63] : '=';
    text += i + 2 < length ? alphabet[value & 63] : '=';
  }
  return text;
}

// One connection on 127.0.0.1: the opening handshake answered (or `answer` sent instead), the
// bytes of `frames` sent, then every frame the client sends read and unmasked until it closes;
// `then` is sent once `then_after` texts have come.
class WebSocketPeer {
 public:
  // The port is left zero so the system picks a free loopback port, which getsockname then reads
  // back. The serving thread starts last, so every field is set before serve() runs.
  explicit WebSocketPeer(std::string frames, std::string answer = {}, bool close_after = false,
                         std::string then = {}, std::size_t then_after = 0)
      : frames_(std::move(frames)),
        answer_(std::move(answer)),
        close_after_(close_after),
        then_(std::move(then)),
        then_after_(then_after) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // Closing the listener makes a blocked accept fail, and closing the accepted socket makes a
  // blocked recv return. Only then can join finish; exchange takes the connection at most once.
  ~WebSocketPeer() {
    closesocket(listener_);
    const SOCKET connection = connection_.exchange(INVALID_SOCKET);
    if (connection != INVALID_SOCKET) closesocket(connection);
    thread_.join();
    WSACleanup();
  }

  // Without an argument the path is "/session"; tests pass their own path to check the request
  // line.
  std::string address(const std::string& path = "/session") const {
    return "ws://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> texts() {
    const std::lock_guard lock(mutex_);
    return texts_;
  }
  std::string request() {
    const std::lock_guard lock(mutex_);
    return request_;
  }
  // Set when the read loop ends, whether the client closed or the destructor closed the socket.
  bool client_closed() const { return client_closed_; }

 private:
  // Appends whatever each recv brings until the buffer holds at least `size` bytes, so it can read
  // past `size`. Those extra bytes stay in the buffer for the next frame. It returns false on end
  // of stream or error.
  bool read_exactly(SOCKET connection, std::string& buffer, std::size_t size) {
    char chunk[65536];
    while (buffer.size() < size) {
      const int got = recv(connection, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
  }

  void serve() {
    const SOCKET connection = accept(listener_, nullptr, nullptr);
    if (connection == INVALID_SOCKET) return;
    connection_ = connection;
    std::string buffer;
    std::size_t head_end = std::string::npos;
    // Asks for one more byte at a time, but each recv may bring more, including frames sent right
    // after the head.
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!read_exactly(connection, buffer, buffer.size() + 1)) return;
    }
    const std::string head = buffer.substr(0, head_end);
    // Drops the head and its blank line, keeping any bytes already read past it for the frame loop
    // below.
    buffer.erase(0, head_end + 4);
    {
      const std::lock_guard lock(mutex_);
      request_ = head;
    }
    // With no canned answer, a real 101 answer goes out with `frames_` right behind it in the same
    // send. A canned answer is sent as it is and `frames_` is not sent.
    std::string answer = answer_;
    if (answer.empty()) {
      std::string key;
      const std::size_t at = head.find("Sec-WebSocket-Key:");
      if (at != std::string::npos) {
        // 18 is the length of "Sec-WebSocket-Key:". The name is matched case-sensitively, and the
        // value runs to the end of its line, trimmed of spaces.
        key = head.substr(at + 18, head.find("\r\n", at) - at - 18);
        key.erase(0, key.find_first_not_of(' '));
        key.erase(key.find_last_not_of(' ') + 1);
      }
      answer =
          "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Accept: " +
          accept_key(key) + "\r\n\r\n" + frames_;
    }
    send(connection, answer.data(), static_cast<int>(answer.size()), 0);
    // Only the sending half is shut, so the client sees the stream end but its frames are still
    // read and recorded.
    if (close_after_ || !answer_.empty()) {
      shutdown(connection, SD_SEND);
    }
    // The client's frames: masked, each text whole in one frame.
    for (;;) {
      if (!read_exactly(connection, buffer, 2)) break;
      // Low seven bits of the second byte; the mask bit is not checked, as every client frame is
      // taken to be masked.
      std::size_t length = static_cast<unsigned char>(buffer[1]) & 0x7f;
      std::size_t header = 2;
      // Here 126 means a 2-byte extended length and 127 an 8-byte one, read big-endian. The
      // client's 70000-byte text takes the 8-byte form, so its header is 10 bytes.
      if (length == 126 || length == 127) {
        const std::size_t bytes = length == 126 ? 2 : 8;
        if (!read_exactly(connection, buffer, 2 + bytes)) break;
        length = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
          length = (length << 8) | static_cast<unsigned char>(buffer[2 + i]);
        }
        header += bytes;
      }
      // After the header come a 4-byte mask key and then the payload. A 70000-byte frame needs 10
      // + 4 + 70000 bytes buffered.
      if (!read_exactly(connection, buffer, header + 4 + length)) break;
      const std::string mask = buffer.substr(header, 4);
      std::string payload = buffer.substr(header + 4, length);
      // Unmasking XORs each byte with the mask byte at its position modulo 4.
      for (std::size_t i = 0; i < payload.size(); ++i) payload[i] ^= mask[i % 4];
      // Only text frames are recorded; close, ping and others are consumed and skipped. FIN is
      // ignored, so each client text must come whole.
      const int opcode = buffer[0] & 0x0f;
      buffer.erase(0, header + 4 + length);
      if (opcode == text_frame) {
        const std::lock_guard lock(mutex_);
        texts_.push_back(payload);
        // Fires once, on the text that brings the count to `then_after_`; with `then_after_` zero
        // it never fires.
        if (texts_.size() == then_after_ && !then_.empty()) {
          send(connection, then_.data(), static_cast<int>(then_.size()), 0);
        }
      }
    }
    client_closed_ = true;
  }

  std::string frames_;
  std::string answer_;
  bool close_after_;
  std::string then_;
  std::size_t then_after_;
  SOCKET listener_ = INVALID_SOCKET;
  // Atomic because serve() stores it while the destructor on the test thread takes it.
  std::atomic<SOCKET> connection_{INVALID_SOCKET};
  std::uint16_t port_ = 0;
  std::mutex mutex_;
  std::string request_;
  std::vector<std::string> texts_;
  std::atomic<bool> client_closed_{false};
  std::thread thread_;
};

// What the session reported, in order; and whether any report came from within a call of ours.
struct Recorder final : SessionListener {
  std::vector<std::string> events;
  // Tests set this around their own calls on the session. A report that arrives then marks
  // `called_inside`, showing the report was made synchronously rather than from the message loop.
  bool calling = false;
  bool called_inside = false;
  std::function<void()> on_received;

  void opened() override { note("opened"); }
  // Texts over 40 bytes are logged by size so the event list stays short.
  void received(std::string_view text) override {
    note(text.size() > 40 ? "received " + std::to_string(text.size()) + " bytes"
                          : "received " + std::string(text));
    // The hook runs after the event is noted, so a hook that destroys the session still leaves
    // this report recorded.
    if (on_received) on_received();
  }
  void closed() override { note("closed"); }
  void note(std::string event) {
    called_inside = called_inside || calling;
    events.push_back(std::move(event));
  }
};

// Runs this thread's messages until `done` holds, for at most `limit`.
bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Waits up to 20 ms for input so the loop does not spin, then dispatches everything queued.
    // The session's reports are expected to arrive during this dispatch.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

bool ends_with_closed(const Recorder& recorder) {
  return !recorder.events.empty() && recorder.events.back() == "closed";
}

// One fragmented message has a ping between its parts and must still be assembled as "fragmented";
// the binary frame must be skipped. The close frame is held back until the client's two texts have
// arrived, so "closed" can only follow both sends.
TEST(InspectorSession, OpensSendsAndAssemblesMessagesThenReportsThePeersClose) {
  const std::string big(200000, 'x');              // more than one read
  WebSocketPeer peer(frame(text_frame, "first") +  //
                         frame(text_frame, "frag", false) + frame(ping_frame, "") +
                         frame(continuation, "men", false) + frame(continuation, "ted") +
                         frame(binary_frame, "\x01\x02") +  // not the protocol's: passed over
                         frame(text_frame, big),
                     {}, false, frame(close_frame, "\x03\xe8"), 2);
  Recorder recorder;
  // Opening with `calling` set catches any report made synchronously from within the opener.
  recorder.calling = true;
  auto session = open_inspector_session(peer.address("/abc-def?x=1"), recorder);
  recorder.calling = false;
  ASSERT_NE(session, nullptr);
  // Sending waits for the first report, so the session is open when send is called.
  ASSERT_TRUE(pump_until([&] { return !recorder.events.empty(); })) << "nothing reported";
  recorder.calling = true;
  session->send(R"({"id":1,"method":"NodeWorker.enable"})");
  // Large enough to need the client's 8-byte length form.
  session->send(std::string(70000, 'y'));
  recorder.calling = false;
  ASSERT_TRUE(pump_until([&] { return ends_with_closed(recorder); }));
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"opened", "received first", "received fragmented",
                                      "received 200000 bytes", "closed"}));
  EXPECT_FALSE(recorder.called_inside);
  // The request line must keep both path and query as given.
  EXPECT_TRUE(peer.request().starts_with("GET /abc-def?x=1 HTTP/1.1\r\n")) << peer.request();
  ASSERT_TRUE(pump_until([&] { return peer.texts().size() == 2; })) << peer.texts().size();
  EXPECT_EQ(peer.texts()[0], R"({"id":1,"method":"NodeWorker.enable"})");
  EXPECT_EQ(peer.texts()[1], std::string(70000, 'y'));
}

TEST(InspectorSession, AMessagePastTheBoundEndsTheSession) {
  // The cases exceed the first bound of 1000: 1001 bytes in one frame, or 600 + 600 = 1200 across
  // fragments, while "ok" stays within it.
  const SessionLimits limits{1000, std::size_t{1} << 20, std::size_t{1} << 20};
  struct Case {
    std::string name;
    std::string frames;
  };
  const std::vector<Case> cases = {
      {"whole", frame(text_frame, "ok") + frame(text_frame, std::string(1001, 'a'))},
      {"in fragments", frame(text_frame, "ok") + frame(text_frame, std::string(600, 'a'), false) +
                           frame(continuation, std::string(600, 'a'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "never" follows the oversized message and must not be reported, so nothing is delivered
    // after the bound is passed.
    WebSocketPeer peer(c.frames + frame(text_frame, "never"));
    Recorder recorder;
    auto session = open_inspector_session(peer.address(), recorder, limits);
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(pump_until([&] { return ends_with_closed(recorder); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "received ok", "closed"}));
    // The listener lets the session go once it is closed; the peer then sees it end.
    session.reset();
    EXPECT_TRUE(pump_until([&] { return peer.client_closed(); }));
  }
}

TEST(InspectorSession, AddressesAreReadOrRefusedAndAFailedOpeningIsReportedAsClosed) {
  struct Target {
    std::string address;
    std::wstring host;
    std::uint16_t port;
    std::wstring path;
  };
  for (const auto& t : std::vector<Target>{
           {"ws://127.0.0.1:9229/abc-def", L"127.0.0.1", 9229, L"/abc-def"},
           {"ws://[::1]:9229", L"::1", 9229, L"/"},
           {"ws://inspector.example/x?y=1#frag", L"inspector.example", 80, L"/x?y=1"},
       }) {
    SCOPED_TRACE(t.address);
    // The cases show an absent port defaulting to 80, IPv6 brackets dropped, the fragment cut off
    // while the query is kept, and an empty path becoming "/".
    const auto target = session_target_of(t.address);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->host, t.host);
    EXPECT_EQ(target->port, t.port);
    EXPECT_EQ(target->path, t.path);
  }
  Recorder refused;
  // Each refused address must give no target and no session, and must report nothing at all.
  for (const char* address :
       {"wss://127.0.0.1:9229/abc", "http://127.0.0.1:9229/", "ws://", "ws://:9229/x",
        "ws://[::1/x", "ws://host:0/", "ws://host:65536/", "ws://host:/", "ws://user@host:1/",
        "ws://host:12ab/", "ws://\xff:1/"}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(session_target_of(address));
    EXPECT_EQ(open_inspector_session(address, refused), nullptr);
  }
  EXPECT_TRUE(refused.events.empty());

  // A port nobody listens on, and a peer that answers without switching protocols: both open,
  // then report closed, from the messages and never from within the opener.
  std::uint16_t free_port = 0;
  {
    WebSocketPeer gone("");
    free_port = static_cast<std::uint16_t>(std::stoi(gone.address().substr(15)));
  }
  WebSocketPeer not_found("", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  for (const std::string& address :
       {"ws://127.0.0.1:" + std::to_string(free_port) + "/x", not_found.address()}) {
    SCOPED_TRACE(address);
    Recorder recorder;
    recorder.calling = true;
    auto session = open_inspector_session(address, recorder);
    recorder.calling = false;
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(pump_until([&] { return ends_with_closed(recorder); }));
    // A failed opening reports "closed" alone, never "opened".
    EXPECT_EQ(recorder.events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(recorder.called_inside);
  }
}

TEST(InspectorSession, DestroyingItEndsTheConnectionAndItsReportsEvenFromWithinOne) {
  // A silent peer: the pending receive is given up.
  {
    WebSocketPeer silent("");
    Recorder recorder;
    auto session = open_inspector_session(silent.address(), recorder);
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(pump_until([&] { return !recorder.events.empty(); }));
    // The silent peer sends only the handshake, so the session sits waiting for a frame when it is
    // destroyed.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"opened"});
    session.reset();
    EXPECT_TRUE(pump_until([&] { return silent.client_closed(); }));
  }
  // Destroyed by the listener in the first of several reports already in: none follows.
  WebSocketPeer talking(frame(text_frame, "a") + frame(text_frame, "b") + frame(text_frame, "c"),
                        {}, true);
  Recorder recorder;
  std::unique_ptr<InspectorSession> session;
  // The listener destroys the session from inside its first received report.
  recorder.on_received = [&] { session.reset(); };
  session = open_inspector_session(talking.address(), recorder);
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(pump_until([&] { return session == nullptr; }));
  // Pumps on for half a second so any report still queued would show up in the events.
  pump_until([] { return false; }, 500ms);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "received a"}));
  // The peer must still see the connection end after a destruction from within a report.
  EXPECT_TRUE(pump_until([&] { return talking.client_closed(); }));
}

}  // namespace
}  // namespace tavrik::shell::win32
