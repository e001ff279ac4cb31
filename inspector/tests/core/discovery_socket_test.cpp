// Discovery over real loopback sockets against a scripted inspector.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "discovery.hpp"
#include "launcher.hpp"
#include "platform/net.hpp"
#include "scripted_inspector.hpp"

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedInspector;

// The single target served by most scripted inspectors here, and the body the fetches below expect
// back unchanged.
const std::string targets = R"([{"id":"1","webSocketDebuggerUrl":"ws://127.0.0.1:9229/abc"}])";

// Builds a script that reads the request and then sends the given bytes in slices of `size`, with
// a 2 ms pause after each slice. The client therefore sees many short receives and must gather
// them. The caller appends any closing step.
std::vector<testing::ScriptStep> in_pieces(const std::string& bytes, std::size_t size) {
  std::vector<testing::ScriptStep> steps{testing::read_request()};
  for (std::size_t i = 0; i < bytes.size(); i += size) {
    steps.push_back(testing::send(bytes.substr(i, size)));
    steps.push_back(testing::pause_for(2ms));
  }
  return steps;
}

// Full discovery of an answer sent 3 bytes at a time before the peer closes. The request is
// checked byte for byte: HTTP/1.0, the Host as given, JSON accepted, and the connection to be
// closed.
TEST(DiscoveryOverSockets, SendsTheRequestAndReadsAnAnswerInSmallPieces) {
  auto script = in_pieces(testing::http_answer("HTTP/1.0 200 OK", targets), 3);
  script.push_back(testing::close_now());
  ScriptedInspector inspector(script);
  const auto url = discover_ws_url(inspector.address());
  ASSERT_TRUE(url.ok()) << format_error_report(url.error());
  EXPECT_EQ(url.value(), "ws://127.0.0.1:9229/abc");
  ASSERT_EQ(inspector.requests().size(), 1u);
  EXPECT_EQ(inspector.requests()[0],
            "GET /json HTTP/1.0\r\nHost: " + inspector.address() +
                "\r\nAccept: application/json\r\nConnection: close\r\n\r\n");
}

TEST(DiscoveryOverSockets, AContentLengthEndsAHeldOpenAnswer) {
  // As Node.js does: the whole answer, then the connection stays open; trailing bytes are ignored.
  ScriptedInspector inspector(
      {testing::read_request(),
       testing::send(testing::http_answer("HTTP/1.0 200 OK", targets) + "junk"),
       testing::hold_open()});
  // The time is measured to show that the read stopped at the end given by Content-Length and did
  // not wait for the receive time-out.
  const auto start = std::chrono::steady_clock::now();
  const auto body = fetch_targets_once(inspector.address());
  ASSERT_TRUE(body.ok()) << format_error_report(body.error());
  EXPECT_EQ(body.value(), targets);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);  // not the receive time-out
}

// A body sent after a 300 ms pause still belongs to the answer when there is no Content-Length. It
// is kept until the peer closes, so the trailing newline appears in the body.
TEST(DiscoveryOverSockets, WithoutContentLengthTheAnswerEndsWhenThePeerCloses) {
  ScriptedInspector inspector(
      {testing::read_request(),
       testing::send(testing::http_answer("HTTP/1.1 200 OK", targets, false)),
       testing::pause_for(300ms), testing::send("\n"), testing::close_now()});
  const auto body = fetch_targets_once(inspector.address());
  ASSERT_TRUE(body.ok()) << format_error_report(body.error());
  EXPECT_EQ(body.value(), targets + "\n");
}

// With no Content-Length and the peer never closing, nothing marks the end. The attempt fails with
// the receive time-out's OS error after about 3 seconds of silence.
TEST(DiscoveryOverSockets, AHeldOpenAnswerWithoutContentLengthMeetsTheReceiveTimeout) {
  ScriptedInspector inspector(
      {testing::read_request(),
       testing::send(testing::http_answer("HTTP/1.0 200 OK", targets, false)),
       testing::hold_open()});
  const auto start = std::chrono::steady_clock::now();
  const auto body = fetch_targets_once(inspector.address());
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(body.ok());
  EXPECT_EQ(body.error().message(), "Resource temporarily unavailable (os error 11)");
  EXPECT_TRUE(body.error().causes().empty());
  EXPECT_GE(waited, 2900ms);  // the time-out is 3000 ms of silence
}

// The exact request text expected for a given HTTP version, matching the one checked in the first
// test.
std::string request(const std::string& version, const std::string& address) {
  return "GET /json " + version + "\r\nHost: " + address +
         "\r\nAccept: application/json\r\nConnection: close\r\n\r\n";
}

// The first connection is closed with no reply because it asked with HTTP/1.0. The same
// fetch_targets_once call then retries with HTTP/1.1 and reads a 7-byte-sliced answer that ends by
// Content-Length.
TEST(DiscoveryOverSockets, AChromiumLikePeerIsAskedAgainAsHttp11InTheSameAttempt) {
  // Closes on HTTP/1.0 without a byte; answers HTTP/1.1 with a Content-Length and keeps the
  // connection open, in small pieces.
  auto script = in_pieces(testing::http_answer("HTTP/1.1 200 OK", targets), 7);
  // Inserted just after read_request, so the close is decided from the request just read and
  // before any answer bytes are sent.
  script.insert(script.begin() + 1, testing::close_if_request_has("HTTP/1.0"));
  script.push_back(testing::hold_open());
  ScriptedInspector inspector(script);
  const auto body = fetch_targets_once(inspector.address());
  ASSERT_TRUE(body.ok()) << format_error_report(body.error());
  EXPECT_EQ(body.value(), targets);
  const auto requests = inspector.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0], request("HTTP/1.0", inspector.address()));
  EXPECT_EQ(requests[1], request("HTTP/1.1", inspector.address()));
}

// The HTTP/1.1 retry happens only when the HTTP/1.0 request got zero bytes back. A single byte "H"
// or a 404 counts as an answer and is judged at once on one connection. A silent peer on both
// tries ends as the usual empty-answer error after two connections.
TEST(DiscoveryOverSockets, OnlyAnAnswerOfNoBytesAtAllIsAskedAgain) {
  struct Case {
    std::vector<testing::ScriptStep> script;
    int connections;
    std::string error;  // empty for a success
  };
  const std::vector<Case> cases = {
      // Silent on both: the attempt fails as an empty answer always did.
      {{testing::read_request(), testing::close_now()},
       2,
       "malformed HTTP response from inspector"},
      // Any answer to HTTP/1.0, even a useless one, is judged as it is.
      {{testing::read_request(), testing::send("H"), testing::close_now()},
       1,
       "malformed HTTP response from inspector"},
      {{testing::read_request(), testing::send("HTTP/1.1 404 Not Found\r\n\r\n")},
       1,
       "inspector returned non-200: HTTP/1.1 404 Not Found"},
      // The second answer is judged by the same rules.
      {{testing::read_request(), testing::close_if_request_has("HTTP/1.0"),
        testing::send("HTTP/1.1 404 Not Found\r\n\r\n")},
       2,
       "inspector returned non-200: HTTP/1.1 404 Not Found"},
      {{testing::read_request(), testing::close_if_request_has("HTTP/1.0"),
        testing::send(testing::http_answer("HTTP/1.1 200 OK", targets, false)),
        testing::close_now()},
       2,
       ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    ScriptedInspector inspector(cases[i].script);
    const auto body = fetch_targets_once(inspector.address());
    // The connection count shows whether the second request was made: 2 means it was, 1 means the
    // first answer was final.
    EXPECT_EQ(inspector.connections(), cases[i].connections);
    if (cases[i].error.empty()) {
      ASSERT_TRUE(body.ok()) << format_error_report(body.error());
      EXPECT_EQ(body.value(), targets);
    } else {
      ASSERT_FALSE(body.ok());
      EXPECT_EQ(body.error().message(), cases[i].error);
    }
  }
}

// The chunked end must be found inside a stream the peer keeps open. After the trailer it sends
// the start of another status line and never closes, so reading on would take in junk or wait for
// the time-out.
TEST(DiscoveryOverSockets, AChunkedAnswerEndsAtItsLastChunkThoughThePeerKeepsTheConnection) {
  // A character split between two chunks, an extension, a trailer, then junk and an open line.
  const std::string body = R"([{"title":"—","webSocketDebuggerUrl":"ws://h/x"}])";
  // The body has an em dash at byte 11. Cutting after dash + 1 puts one byte of the dash in a
  // 12-byte first chunk, written "c" and carrying the ";a=b" extension. The other 39 bytes,
  // written "27", go in the second chunk.
  const auto dash = body.find("\xe2\x80\x94");
  // Formats a chunk size in lowercase hex without a prefix, as the chunk size line requires.
  const auto hex = [](std::size_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%zx", n);
    return std::string(text);
  };
  const std::string chunks = hex(dash + 1) + ";a=b\r\n" + body.substr(0, dash + 1) + "\r\n" +
                             hex(body.size() - dash - 1) + "\r\n" + body.substr(dash + 1) +
                             "\r\n0\r\nX-Trailer: y\r\n\r\n";
  // A Content-Length of 3 sits beside the chunked coding and must be ignored, or the body would be
  // cut after three bytes.
  auto script = in_pieces(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n" + chunks, 5);
  script.push_back(testing::send("HTTP/1.1 200 OK\r\n"));
  script.push_back(testing::hold_open());
  ScriptedInspector inspector(script);
  const auto url = discover_ws_url(inspector.address());
  ASSERT_TRUE(url.ok()) << format_error_report(url.error());
  EXPECT_EQ(url.value(), "ws://h/x");
  // One connection shows the answer was accepted the first time, with no HTTP/1.1 retry and no
  // discovery retry.
  EXPECT_EQ(inspector.connections(), 1);
}

// One inspector that keeps serving the same two-target list to every connection.
TEST(DiscoveryOverSockets, TheSelectorChoosesAmongSeveralTargets) {
  const std::string several =
      R"([{"id":"A","type":"page","title":"first","url":"https://a/","webSocketDebuggerUrl":"ws://h/A"},)"
      R"({"id":"B","type":"worker","title":"second","url":"https://b/w.js","webSocketDebuggerUrl":"ws://h/B"}])";
  ScriptedInspector inspector({testing::read_request(),
                               testing::send(testing::http_answer("HTTP/1.0 200 OK", several)),
                               testing::hold_open()});
  // An empty selector takes the first target. "B", "w.js" and "first" each appear in a different
  // field of one target (id, url or title), and each picks that target.
  const std::pair<TargetSelector, std::string> cases[] = {
      {{}, "ws://h/A"}, {{"B"}, "ws://h/B"}, {{"w.js"}, "ws://h/B"}, {{"first"}, "ws://h/A"}};
  for (const auto& [selector, url] : cases) {
    const auto chosen = discover_ws_url(inspector.address(), selector);
    ASSERT_TRUE(chosen.ok()) << format_error_report(chosen.error());
    EXPECT_EQ(chosen.value(), url);
  }
  // The listing gives one line per target: id, type, title and url, separated by tabs, each line
  // ending in a newline.
  const auto lines = discover_target_lines(inspector.address());
  ASSERT_TRUE(lines.ok()) << format_error_report(lines.error());
  EXPECT_EQ(lines.value(), "A\tpage\tfirst\thttps://a/\nB\tworker\tsecond\thttps://b/w.js\n");
  // No match is final at once: one more connection, not a retry until the deadline.
  const int before = inspector.connections();
  const auto none = discover_ws_url(inspector.address(), TargetSelector{"C"});
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().message(),
            "failed to read inspector targets from http://" + inspector.address() + "/json");
  EXPECT_EQ(inspector.connections(), before + 1);
}

// What the window runs to find its frontend again: the whole discovery with the same choice of
// target for a reload, and, only when following, single attempts that never retry.
TEST(DiscoveryOverSockets, TheWindowFindsItsTargetAgainWithTheSameChoice) {
  // Two targets, so only the choice "B" stored in options can explain getting B back.
  const std::string several =
      R"([{"id":"A","webSocketDebuggerUrl":"ws://h/A"},{"id":"B","webSocketDebuggerUrl":"ws://h/B"}])";
  ScriptedInspector inspector({testing::read_request(),
                               testing::send(testing::http_answer("HTTP/1.0 200 OK", several)),
                               testing::hold_open()});
  LaunchOptions options;
  options.inspector_address = inspector.address();
  options.target.value = "B";
  const std::string expected =
      "http://devtools.localhost/js_app.html?ws=h/B&experiments=true&v8only=true";

  // Without follow, only the full rediscovery is set, and it repeats the whole discovery with the
  // same target choice.
  const shell::Rediscovery plain = rediscovery_for(options);
  ASSERT_TRUE(plain.full);
  EXPECT_FALSE(plain.once) << "without --follow nothing may be watched";
  const auto found = plain.full();
  ASSERT_TRUE(found.ok()) << format_error_report(found.error());
  EXPECT_EQ(found.value(), expected);

  // Follow adds the single-look function, and it gives the same frontend URL for the same
  // inspector.
  options.follow = true;
  const shell::Rediscovery following = rediscovery_for(options);
  ASSERT_TRUE(following.once);
  const auto looked = following.once();
  ASSERT_TRUE(looked.ok()) << format_error_report(looked.error());
  EXPECT_EQ(looked.value(), expected);

  // An inspector that does not answer acceptably: one look is one connection, never the retries
  // of a whole discovery.
  ScriptedInspector failing({testing::read_request(),
                             testing::send(testing::http_answer("HTTP/1.0 500 Oops", "")),
                             testing::close_now()});
  // The options now point at an inspector that answers 500. The once function must report that
  // status from one connection instead of retrying until the deadline.
  options.inspector_address = failing.address();
  const auto absent = rediscovery_for(options).once();
  ASSERT_FALSE(absent.ok());
  EXPECT_EQ(absent.error().message(), "inspector returned non-200: HTTP/1.0 500 Oops");
  EXPECT_EQ(failing.connections(), 1);
}

// The inspector is not listening when discovery begins. It starts 1.2 s later, inside the retry
// deadline, and the same call succeeds once a connection is accepted. No error is surfaced for the
// earlier failed attempts.
TEST(DiscoveryOverSockets, AnInspectorThatStartsLateIsFoundWithoutAnyMessage) {
  ScriptedInspector inspector(
      {testing::read_request(), testing::send(testing::http_answer("HTTP/1.0 200 OK", targets))},
      /*listen_now=*/false);
  std::thread starter([&] {
    std::this_thread::sleep_for(1200ms);
    inspector.start_listening();
  });
  // Runs on the test thread while the starter thread sleeps. The join below comes after it so the
  // starter cannot outlive the inspector object it captures.
  const auto url = discover_ws_url(inspector.address());
  starter.join();
  ASSERT_TRUE(url.ok()) << format_error_report(url.error());
  EXPECT_EQ(inspector.connections(), 1);
}

// Failures from a single attempt: an empty answer, a non-200 status, and bodies that are not valid
// UTF-8. The last body is invalid only because Content-Length 1 keeps the first byte of a
// three-byte character.
TEST(DiscoveryOverSockets, AttemptFailuresOfOneConnection) {
  struct Case {
    std::vector<testing::ScriptStep> script;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{testing::read_request(), testing::close_now()}, "malformed HTTP response from inspector"},
      {{testing::read_request(), testing::send("HTTP/1.1 404 Not Found\r\nX: y\r\n\r\n[]")},
       "inspector returned non-200: HTTP/1.1 404 Not Found"},
      {{testing::read_request(), testing::send("HTTP/1.1 200 OK\r\n\r\n\xc3\x28")},
       "stream did not contain valid UTF-8"},
      // A Content-Length that cuts a character in two leaves an invalid text.
      {{testing::read_request(),
        testing::send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n\xe2\x80\x94"),
        testing::hold_open()},
       "stream did not contain valid UTF-8"},
  };
  for (const auto& c : cases) {
    ScriptedInspector inspector(c.script);
    const auto body = fetch_targets_once(inspector.address());
    ASSERT_FALSE(body.ok());
    EXPECT_EQ(body.error().message(), c.error);
  }
}

// The address may be "localhost", may put a plus sign before the port, or may pad the port with
// zeros. All three reach the same IPv4 listener.
TEST(DiscoveryOverSockets, AddressForms) {
  ScriptedInspector v4(
      {testing::read_request(), testing::send(testing::http_answer("HTTP/1.0 200 OK", targets))});
  for (const std::string& address :
       {"localhost:" + std::to_string(v4.port()), "127.0.0.1:+" + std::to_string(v4.port()),
        "127.0.0.1:000" + std::to_string(v4.port())}) {
    const auto body = fetch_targets_once(address);
    ASSERT_TRUE(body.ok()) << address << ": " << format_error_report(body.error());
  }
  // The Host header carries the text as typed, sign included.
  ASSERT_GE(v4.requests().size(), 2u);
  EXPECT_NE(v4.requests()[1].find("\r\nHost: 127.0.0.1:+" + std::to_string(v4.port()) + "\r\n"),
            std::string::npos);

  // Building an IPv6 listener throws when the machine has no IPv6 loopback. The test is then
  // skipped rather than failed.
  std::unique_ptr<ScriptedInspector> v6;
  try {
    v6 = std::make_unique<ScriptedInspector>(
        std::vector{testing::read_request(),
                    testing::send(testing::http_answer("HTTP/1.0 200 OK", targets))},
        true, /*ipv6=*/true);
  } catch (const std::exception&) {
    GTEST_SKIP() << "no IPv6 loopback on this machine";
  }
  const auto body = fetch_targets_once(v6->address());
  ASSERT_TRUE(body.ok()) << format_error_report(body.error());
  ASSERT_EQ(v6->requests().size(), 1u);
  // The Host header must contain the inspector's IPv6 address text exactly as address() returns
  // it.
  EXPECT_NE(v6->requests()[0].find("\r\nHost: " + v6->address() + "\r\n"), std::string::npos);
}

// Connect-side failures share one message naming the address, with the specific reason as the only
// cause. The reasons shown are a refusal, text without a port, an empty port, and a port above
// 65535.
TEST(DiscoveryOverSockets, ConnectFailuresAreWrappedWithTheAddress) {
  const testing::RefusingPort refusing;
  const std::string refused = refusing.address();
  const std::pair<std::string, std::string> cases[] = {
      {refused, "Connection refused (os error 111)"},
      {"9229", "invalid socket address"},
      {"127.0.0.1:", "invalid port value"},
      {"127.0.0.1:70000", "invalid port value"},
  };
  for (const auto& [address, cause] : cases) {
    const auto body = fetch_targets_once(address);
    ASSERT_FALSE(body.ok());
    EXPECT_EQ(body.error().message(), "connect to inspector at " + address);
    ASSERT_EQ(body.error().causes().size(), 1u);
    EXPECT_EQ(body.error().causes()[0], cause);
  }
  // A resolver failure says what the resolver said.
  const auto unresolvable = fetch_targets_once("no-such-host.invalid:1");
  ASSERT_FALSE(unresolvable.ok());
  EXPECT_EQ(unresolvable.error().message(), "connect to inspector at no-such-host.invalid:1");
  ASSERT_EQ(unresolvable.error().causes().size(), 1u);
  EXPECT_FALSE(unresolvable.error().causes()[0].empty());
}

// A listener that never accepts leaves the connect pending. The attempt must give up after its
// 3000 ms bound with a time-out cause, well within 30 s.
TEST(DiscoveryOverSockets, AConnectThatIsNeverAnsweredEndsWithTheTimeOut) {
  // Without the bound this attempt would wait for the kernel's own connect time-out (minutes).
  testing::UnansweredListener silent;
  const auto start = std::chrono::steady_clock::now();
  const auto body = fetch_targets_once(silent.address());
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(body.ok());
  EXPECT_EQ(body.error().message(), "connect to inspector at " + silent.address());
  ASSERT_EQ(body.error().causes().size(), 1u);
  EXPECT_EQ(body.error().causes()[0], "Connection timed out (os error 110)");
  EXPECT_GE(waited, 2900ms);  // the whole 3000 ms were given
  EXPECT_LT(waited, 30s);     // and not the system's minutes
}

// Calls connect_socket directly: it gives up after 200 ms on an unanswered listener, and a refusal
// is reported at once with its own error even under a 3000 ms bound.
TEST(PosixSockets, ConnectHonoursItsBoundAndLeavesTheSocketBlocking) {
  net::SocketAddress address;
  address.address = {127, 0, 0, 1};

  testing::UnansweredListener silent;
  address.port = silent.port();
  auto unanswered = net::open_stream_socket(net::Family::ipv4);
  ASSERT_TRUE(unanswered.ok());
  const auto timed_out = net::connect_socket(unanswered.value(), address, 200ms);
  ASSERT_FALSE(timed_out.ok());
  EXPECT_EQ(timed_out.error().message(), "Connection timed out (os error 110)");

  // A connect that succeeds leaves a blocking socket: the receive time-out depends on it.
  ScriptedInspector live({testing::hold_open()});
  address.port = live.port();
  auto connected = net::open_stream_socket(net::Family::ipv4);
  ASSERT_TRUE(connected.ok());
  const auto done = net::connect_socket(connected.value(), address, 200ms);
  ASSERT_TRUE(done.ok()) << done.error().message();
  // After a successful bounded connect, the socket must not have O_NONBLOCK set. The receive
  // time-out in the fetch relies on blocking reads.
  const int flags = ::fcntl(static_cast<int>(connected.value().handle()), F_GETFL);
  ASSERT_GE(flags, 0);
  EXPECT_EQ(flags & O_NONBLOCK, 0);

  // A refusal is still told at once, by its own error.
  const testing::RefusingPort refusing;
  address.port = refusing.port();
  auto refused = net::open_stream_socket(net::Family::ipv4);
  ASSERT_TRUE(refused.ok());
  const auto failed = net::connect_socket(refused.value(), address, 3000ms);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message(), "Connection refused (os error 111)");
}

// A socket that takes part of a send and then nothing for a while: non-blocking, with small
// buffers, towards a peer that has not read yet. Sending through it must still deliver every
// byte once and in order.
TEST(PosixSockets, SendingAllSurvivesPartialSendsAndAFullSocket) {
  // Sets up a raw loopback listener on port 0 so the system picks a free port. getsockname then
  // reads back the chosen port for the client to connect to.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof where;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&where), length), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length), 0);
  net::SocketAddress address;
  address.address = {127, 0, 0, 1};
  address.port = ntohs(where.sin_port);
  auto sender = net::open_stream_socket(net::Family::ipv4);
  ASSERT_TRUE(sender.ok());
  ASSERT_TRUE(net::connect_socket(sender.value(), address, 3000ms).ok());
  const int fd = static_cast<int>(sender.value().handle());
  // The connection was already completed by the kernel after connect, so it can be accepted
  // afterwards. The listener is then closed because no other client is expected.
  const int receiver = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ::close(listener);
  ASSERT_GE(receiver, 0);
  // Shrinks the send and receive buffers to 16384 bytes, so a 1 MiB write cannot fit while nothing
  // is reading.
  const int small = 16384;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  ::setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  // Makes the sender non-blocking, so a full buffer makes the send fail with "would block" instead
  // of waiting. send_all must cope with that.
  ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK), 0);

  // Fills 1 MiB with a repeating 23-letter pattern. A lost, repeated or reordered slice then
  // changes the content and fails the final comparison.
  std::string data(1u << 20, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 23);
  // The stream really does take only part at once: one send of it all falls short.
  const ssize_t first = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
  ASSERT_GT(first, 0);
  ASSERT_LT(static_cast<std::size_t>(first), data.size());

  std::string received;
  // The reader starts only after the buffers are full. It keeps reading until it has every byte,
  // or until end of stream or an error.
  std::thread reader([&] {
    char buffer[65536];
    while (received.size() < data.size()) {
      const ssize_t n = ::recv(receiver, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  // Sends the remainder after the first partial send. Together with the first send, this should
  // deliver all of data exactly once.
  const Status sent =
      net::send_all(sender.value(), std::string_view(data).substr(static_cast<std::size_t>(first)));
  ::shutdown(fd, SHUT_WR);  // the reader's end, also when the send gave up early
  reader.join();
  ::close(receiver);
  ASSERT_TRUE(sent.ok()) << sent.error().message();
  // The received bytes are compared with the whole of data. The failure message reports how many
  // bytes arrived.
  EXPECT_TRUE(received == data) << received.size() << " of " << data.size() << " bytes";
}

}  // namespace
}  // namespace tavrik
