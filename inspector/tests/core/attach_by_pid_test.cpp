// Attaching by process id, on a scripted system: which socket is taken, when the inspector is
// opened from outside, how long the tool waits, and what each failure says.
#include "attach_by_pid.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fake_clock.hpp"

namespace tavrik {
namespace {

using namespace std::chrono_literals;

// A process as the scripted system shows it, its listeners changing once its inspector opens.
struct Scripted {
  explicit Scripted(local::Look shown) : look(std::move(shown)) {}
  local::Look look;
  std::vector<local::Listener> after_opening;  // what it listens on once opened
  // With opened_after_looks = 3, the first three looks after opening show only the original
  // listeners and the fourth shows after_opening as well.
  int opened_after_looks = 1;                  // the looks after opening before it listens
  std::set<std::string> inspectors;            // the addresses that answer as inspectors
  int opens = 0;
  // It counts only after an open, because the && in probe() skips the increment while opens is 0.
  int looks_since_open = 0;

  // Each lambda captures this, so the Scripted must outlive the probe; every test keeps both in
  // the same scope.
  PidProbe probe() {
    PidProbe probe;
    probe.look = [this](std::int64_t) {
      // A copy, so the appended listeners never build up in look from one call to the next.
      local::Look now = look;
      if (opens > 0 && ++looks_since_open > opened_after_looks) {
        now.facts.listeners.insert(now.facts.listeners.end(), after_opening.begin(),
                                   after_opening.end());
      }
      return now;
    };
    probe.open_inspector = [this](std::int64_t) {
      ++opens;
      return success();
    };
    probe.answers = [this](const std::string& address) { return inspectors.contains(address); };
    return probe;
  }
};

// The pid is 42, the id every test asks for, and the process is opened by default so a test only
// clears can_open to refuse.
local::Look node(std::vector<local::Listener> listeners, bool can_open = true) {
  local::Look look;
  look.facts.pid = 42;
  look.facts.runtime = local::Runtime::node;
  look.facts.listeners = std::move(listeners);
  look.facts.can_open_inspector = can_open;
  return look;
}

TEST(AttachByPid, ItsOwnInspectorSocketIsTakenAmongItsListeners) {
  // An application port first, the inspector on a port only the kernel chose.
  Scripted system(node({{"127.0.0.1", 3000}, {"::1", 40123}}));
  system.inspectors = {"[::1]:40123"};
  testing::FakeClock clock;
  const auto address = inspector_address_of(42, system.probe(), clock);
  ASSERT_TRUE(address.ok()) << address.error().message();
  EXPECT_EQ(address.value(), "[::1]:40123");
  EXPECT_EQ(system.opens, 0) << "an open inspector is never opened again";
}

TEST(AttachByPid, WithoutOneItIsOpenedAndItsNewSocketAwaited) {
  Scripted system(node({{"127.0.0.1", 3000}}));
  system.after_opening = {{"127.0.0.1", 9230}};
  system.opened_after_looks = 3;
  system.inspectors = {"127.0.0.1:9230"};
  testing::FakeClock clock;
  const auto address = inspector_address_of(42, system.probe(), clock);
  ASSERT_TRUE(address.ok()) << address.error().message();
  EXPECT_EQ(address.value(), "127.0.0.1:9230");
  EXPECT_EQ(system.opens, 1);
  // One opening_poll sleep is expected for each look made before the new listener appears.
  EXPECT_EQ(clock.sleeps, (std::vector<std::chrono::milliseconds>(4, opening_poll)));
}

TEST(AttachByPid, AnInspectorThatDoesNotOpenInTimeNamesTheLikelyCauseAndTheWayOut) {
  // Its port was taken: it never listens as an inspector.
  Scripted system(node({}));
  testing::FakeClock clock;
  const auto address = inspector_address_of(42, system.probe(), clock);
  ASSERT_FALSE(address.ok());
  EXPECT_EQ(address.error().message(), "the inspector of process 42 did not open within 5 seconds");
  ASSERT_EQ(address.error().causes().size(), 1u);
  EXPECT_NE(address.error().causes()[0].find("taken already by another process"),
            std::string::npos);
  EXPECT_NE(address.error().causes()[0].find("--inspect-port=0"), std::string::npos);
  EXPECT_EQ(system.opens, 1);
  // The clock must have run the full 5000 ms but stopped within two polls after it, so the wait
  // neither ends early nor keeps polling.
  EXPECT_GE(clock.current - std::chrono::steady_clock::time_point{}, 5000ms);
  EXPECT_LT(clock.current - std::chrono::steady_clock::time_point{}, 5000ms + opening_poll * 2);
}

// Every case fails before any open, so opens stays 0: an unknown, foreign or unreadable process,
// Deno that cannot be opened, and processes that cannot be opened even when they listen.
TEST(AttachByPid, WhatCannotBeAttachedIsLeftAsItWas) {
  struct Case {
    local::Look look;
    std::string message;
  };
  local::Look gone;
  gone.failure = local::LookFailure::no_such_process;
  local::Look foreign;
  foreign.failure = local::LookFailure::permission_denied;
  local::Look odd;
  odd.failure = local::LookFailure::other;
  odd.failure_text = "Input/output error (os error 5)";
  local::Look deno = node({});
  deno.facts.runtime = local::Runtime::deno;
  deno.facts.can_open_inspector = false;
  local::Look sleeper = node({{"127.0.0.1", 8080}}, /*can_open=*/false);
  sleeper.facts.runtime = local::Runtime::other;
  const Case cases[] = {
      {gone, "no process has the id 42"},
      {foreign, "process 42 belongs to another user: permission denied"},
      {odd, "cannot look at process 42"},
      {deno, "process 42 runs Deno without an inspector"},
      {sleeper, "cannot open the inspector of process 42"},
      {node({}, /*can_open=*/false), "cannot open the inspector of process 42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Scripted system(c.look);
    testing::FakeClock clock;
    const auto address = inspector_address_of(42, system.probe(), clock);
    ASSERT_FALSE(address.ok());
    EXPECT_EQ(address.error().message(), c.message);
    EXPECT_EQ(system.opens, 0) << "nothing may be sent to it";
  }
}

// The cases accept 4294967295 but refuse 4294967296 and above; 0, signs, blanks, trailing text and
// hex are also refused.
TEST(AttachByPid, TheValueIsADecimalProcessId) {
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"1", 1},
      {"4242", 4242},
      {"4294967295", 4294967295},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5x", std::nullopt},
      {"4294967296", std::nullopt},
      {"99999999999", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, pid] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_pid(text), pid);
  }
}

// Tab, backslash, newline and the non-UTF-8 byte 0xff in the command line are written as \t, \\,
// \n and \xff, so the line keeps exactly four tab-separated fields.
TEST(AttachByPid, ProcessLinesAreEscapedAsTargetLinesAre) {
  local::ProcessFacts facts;
  facts.pid = 7;
  facts.runtime = local::Runtime::node;
  facts.command_line = "node -e console.log('a\tb\\n')\n\xff end";
  EXPECT_EQ(process_line(facts, "v20.1.0", "127.0.0.1:9229"),
            "7\tnode v20.1.0\t127.0.0.1:9229\tnode -e console.log('a\\tb\\\\n')\\n\\xff end\n");
  facts.runtime = local::Runtime::deno;
  facts.command_line = "";
  // An empty version leaves the runtime name alone and an empty address is written as "-".
  EXPECT_EQ(process_line(facts, "", ""), "7\tdeno\t-\t\n");

  // The version is what follows the slash in a string "Browser" field; a missing slash, nothing
  // after it, a non-string field, an array or text that is not JSON each give "".
  const std::pair<std::string, std::string> versions[] = {
      {R"({"Browser":"node.js/v20.20.2","Protocol-Version":"1.1"})", "v20.20.2"},
      {R"({"Browser":"Deno/2.9.6"})", "2.9.6"},
      {R"({"Browser":"no slash"})", ""},
      {R"({"Browser":"x/"})", ""},
      {R"({"Browser":7})", ""},
      {"[]", ""},
      {"not json", ""},
  };
  for (const auto& [body, version] : versions) EXPECT_EQ(version_from_json_version(body), version);
  // An IPv6 host is bracketed so its colons are not read as the port separator.
  EXPECT_EQ(listener_address({"::1", 9229}), "[::1]:9229");
  EXPECT_EQ(listener_address({"127.0.0.1", 9229}), "127.0.0.1:9229");
}

}  // namespace
}  // namespace tavrik
