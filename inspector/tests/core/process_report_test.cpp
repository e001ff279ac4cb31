#include "process_report.hpp"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// A URL of the accepted shape, reused wherever a report must otherwise be valid.
constexpr const char* good_url = "ws://127.0.0.1:40123/0f1e2d3c-aaaa-bbbb-cccc-0123456789ab";

std::string report_with(const std::string& members) { return "{" + members + "}"; }

TEST(ProcessReport, AWellFormedReportIsReadWhole) {
  const auto report = parse_process_report(
      R"({"pid":4242,"ppid":17,"script":"/srv/app/main.js","args":["--port","80","é"],"url":")" +
      std::string(good_url) + R"(","later":"ignored"})");
  ASSERT_TRUE(report.ok()) << report.error().message();
  EXPECT_EQ(report.value().pid, 4242);
  EXPECT_EQ(report.value().ppid, 17);
  EXPECT_EQ(report.value().script, "/srv/app/main.js");
  // The raw literal's é comes back as its UTF-8 bytes, unchanged.
  EXPECT_EQ(report.value().arguments, (std::vector<std::string>{"--port", "80", "\xC3\xA9"}));
  EXPECT_EQ(report.value().url, good_url);
}

TEST(ProcessReport, EveryFieldIsCheckedBeforeTheToolActsOnIt) {
  // Holds valid script, args and url, so each case differs only in the member under test.
  const std::string rest = R"("script":"/a.js","args":[],"url":")" + std::string(good_url) + "\"";
  const std::string ids = R"("pid":5,"ppid":1,)";
  struct Case {
    std::string line;
    std::string message;
  };
  // The explicit length 10 keeps the embedded NUL and the closing brace, and that line must fail
  // as JSON. The pids 4294967296 (2^32) and 18446744073709551615 (2^64 - 1) are integers but out
  // of range, so they get the process-id message, not the integer one.
  const Case cases[] = {
      {"", "report is not valid JSON"},
      {"[1]", "report is not a JSON object"},
      {std::string("{\"pid\":1\0}", 10), "report is not valid JSON"},
      {report_with(R"("ppid":1,)" + rest), "report has no integer pid"},
      {report_with(R"("pid":"5","ppid":1,)" + rest), "report has no integer pid"},
      {report_with(R"("pid":5.5,"ppid":1,)" + rest), "report has no integer pid"},
      {report_with(R"("pid":0,"ppid":1,)" + rest), "report's pid is not a process id"},
      {report_with(R"("pid":-3,"ppid":1,)" + rest), "report's pid is not a process id"},
      {report_with(R"("pid":4294967296,"ppid":1,)" + rest), "report's pid is not a process id"},
      {report_with(R"("pid":18446744073709551615,"ppid":1,)" + rest),
       "report's pid is not a process id"},
      {report_with(R"("pid":5,)" + rest), "report has no integer ppid"},
      {report_with(ids + R"("args":[],"url":"x")"), "report has no string script"},
      {report_with(ids + R"("script":"/a.js","url":"x")"), "report has no array args"},
      {report_with(ids + R"("script":"/a.js","args":[1],"url":"x")"),
       "report's args are not all strings"},
      {report_with(ids + R"("script":"/a.js","args":[])"), "report has no string url"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto report = parse_process_report(c.line);
    // Asserting here keeps error() from being read on a report that parsed.
    ASSERT_FALSE(report.ok());
    EXPECT_EQ(report.error().message(), c.message);
  }
}

TEST(ProcessReport, OnlyALoopbackInspectorAddressIsTaken) {
  // An empty script is accepted, so only the URL decides each case.
  const std::string head = R"({"pid":5,"ppid":1,"script":"","args":[],"url":")";
  // Ports 1 and 65535 are the accepted bounds; 0, 65536 and the leading zero in 09229 fall outside
  // them.
  const std::pair<std::string, bool> urls[] = {
      {good_url, true},
      {"ws://127.0.0.1:1/a", true},
      {"ws://127.0.0.1:65535/A-z-9", true},
      {"ws://localhost:9229/abc", false},
      {"ws://10.0.0.1:9229/abc", false},
      {"ws://127.0.0.1.evil:9229/abc", false},
      {"wss://127.0.0.1:9229/abc", false},
      {"ws://127.0.0.1:0/abc", false},
      {"ws://127.0.0.1:09229/abc", false},
      {"ws://127.0.0.1:65536/abc", false},
      {"ws://127.0.0.1:922999/abc", false},
      {"ws://127.0.0.1:9229", false},
      {"ws://127.0.0.1:9229/", false},
      {"ws://127.0.0.1:9229/a/b", false},
      {"ws://127.0.0.1:9229/a?b", false},
      {"ws://127.0.0.1:9229/" + std::string(65, 'a'), false},
  };
  for (const auto& [url, taken] : urls) {
    SCOPED_TRACE(url);
    EXPECT_EQ(parse_process_report(head + url + "\"}").ok(), taken);
  }
}

TEST(ProcessReport, LinesAreCutAtLineFeedsAndBounded) {
  ReportLines lines;
  auto first = lines.feed("{\"a\":1}\n{\"b\"");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].value(), "{\"a\":1}");
  auto second = lines.feed(":2}\n\n");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].value(), "{\"b\":2}");
  EXPECT_EQ(second[1].value(), "");

  // A line over the bound is dropped to its end, reported once, and the next line is read whole,
  // however the bytes are split.
  const std::string overlong(max_report_bytes + 1, 'x');
  // With no line feed yet, the first 3000 bytes yield nothing.
  auto dropped = lines.feed(overlong.substr(0, 3000));
  EXPECT_TRUE(dropped.empty());
  // The bound is now passed, so one error comes out; the following y bytes belong to the same
  // dropped line and add none.
  dropped = lines.feed(overlong.substr(3000) + std::string(100000, 'y'));
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_FALSE(dropped[0].ok());
  // "zz" ends the dropped line, and "next" is then read in full.
  auto after = lines.feed("zz\nnext\n");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].value(), "next");

  // Exactly at the bound is still a line.
  ReportLines fresh;
  // A line of exactly max_report_bytes before its line feed is accepted, so the feed is not
  // counted against the bound.
  auto full = fresh.feed(std::string(max_report_bytes, 'k') + "\n");
  ASSERT_EQ(full.size(), 1u);
  EXPECT_TRUE(full[0].ok());
}

}  // namespace
}  // namespace tavrik
