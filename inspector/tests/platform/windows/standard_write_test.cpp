// Standard output and error on Windows, with the single system call scripted: WriteFile for files
// and pipes, WriteConsoleW for a console, each taking part of what it is offered, nothing, or
// failing. Every byte (every UTF-16 unit on a console) must arrive once and in order.
#include "standard_write.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavrik::process {
namespace {

// One scripted call: it takes up to `count` of what it is offered, or fails; `claim_more` reports
// one more than it was offered.
struct Call {
  enum class Kind { take, fail } kind = Kind::take;
  std::size_t count = 0;
  bool claim_more = false;
};

constexpr std::size_t all = static_cast<std::size_t>(-1);
Call take(std::size_t n) { return {Call::Kind::take, n, false}; }
Call fail() { return {Call::Kind::fail, 0, false}; }
Call claim_more() { return {Call::Kind::take, 0, true}; }

template <typename Char>
struct ScriptedCall {
  std::vector<Call> script;
  Call after_script;
  std::basic_string<Char> taken;
  std::size_t calls = 0;
  std::size_t largest_offer = 0;

  Result<std::size_t> operator()(std::basic_string_view<Char> offered) {
    EXPECT_FALSE(offered.empty()) << "a call was offered nothing";
    const Call call = calls < script.size() ? script[calls] : after_script;
    ++calls;
    largest_offer = std::max(largest_offer, offered.size());
    if (call.kind == Call::Kind::fail) return Error("The handle is invalid. (os error 6)");
    const std::size_t n = std::min(call.count, offered.size());
    taken.append(offered.substr(0, n));
    return call.claim_more ? offered.size() + 1 : n;
  }
};

struct Case {
  const char* name;
  std::vector<Call> script;
  Call after_script;
  // Expected: the error's beginning (none for success) and, on an error, how much arrived first.
  std::optional<std::string> error;
  std::size_t taken_before_error = 0;
};

const std::vector<Case> cases = {
    {"taken whole", {}, take(all), std::nullopt},
    {"one at a time", {}, take(1), std::nullopt},
    // On a console this splits surrogate pairs and every other character.
    {"three at a time", {}, take(3), std::nullopt},
    {"a short first call", {take(5)}, take(all), std::nullopt},
    {"nothing taken after a short call",
     {take(5), take(0)},
     take(all),
     "failed to write whole buffer",
     5},
    {"a failure after a short call",
     {take(5), fail()},
     take(all),
     "The handle is invalid. (os error 6)",
     5},
    {"more claimed than offered", {claim_more()}, take(all), "write reported ", 0},
};

template <typename Char, typename Write>
void check(const Case& c, const std::basic_string<Char>& expected, const Write& write) {
  SCOPED_TRACE(c.name);
  ScriptedCall<Char> call{c.script, c.after_script, {}, 0, 0};
  const Status status =
      write([&call](std::basic_string_view<Char> offered) { return call(offered); });
  if (c.error) {
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().message().starts_with(*c.error)) << status.error().message();
    EXPECT_TRUE(call.taken == expected.substr(0, c.taken_before_error));
  } else {
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_TRUE(call.taken == expected) << call.taken.size() << " of " << expected.size();
  }
}

// Three pieces' worth: a three-byte character across the first cut, a character outside the
// basic plane (two UTF-16 units), and a byte that is not UTF-8 (shown as U+FFFD).
const std::string block = std::string(console_piece_limit - 1, 'a') +
                          "\xE2\x80\x94"
                          "\xF0\x9F\x98\x80"
                          "\xC3\xBC"
                          "\xFF"
                          "z";
const std::wstring wide_block = std::wstring(console_piece_limit - 1, L'a') +
                                L"\x2014"
                                L"\xD83D\xDE00"
                                L"\x00FC"
                                L"\xFFFD"
                                L"z";

TEST(StandardWrite, AConsoleGetsEveryUnitOnceInOrderThroughPartialWrites) {
  const std::string text = block + block + block;
  const std::wstring expected = wide_block + wide_block + wide_block;
  for (const Case& c : cases) {
    check<wchar_t>(c, expected, [&](auto write) { return write_console_with(text, write); });
  }
  // Each call is offered one piece at most.
  ScriptedCall<wchar_t> whole{{}, take(all), {}, 0, 0};
  ASSERT_TRUE(
      write_console_with(text, [&whole](std::wstring_view offered) { return whole(offered); }));
  EXPECT_LE(whole.largest_offer, console_piece_limit);
  EXPECT_EQ(whole.calls, 3u + 1u);  // 3 × 8202 bytes in pieces of at most 8192
}

TEST(StandardWrite, FilesAndPipesGetEveryByteOnceInOrderThroughPartialWrites) {
  using namespace std::string_literals;
  const std::string bytes = block + "\r\n\0\n"s + block;  // as they are: no CR added
  for (const Case& c : cases) {
    check<char>(c, bytes, [&](auto write) { return write_file_with(bytes, write); });
  }
}

}  // namespace
}  // namespace tavrik::process
