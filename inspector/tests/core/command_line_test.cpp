#include "command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavrik {
namespace {

TEST(CommandLine, Table) {
  struct Case {
    std::vector<std::string> arguments;
    bool usage_error;
    bool print_url_only;
    std::string address;
    bool list_targets = false;
    std::optional<std::string> target = std::nullopt;
    bool follow = false;
  };
  const Case cases[] = {
      {{}, true, false, ""},
      {{"--print-url"}, true, true, ""},
      {{"--print-url", "--print-url"}, true, true, ""},
      {{"127.0.0.1:9229"}, false, false, "127.0.0.1:9229"},
      {{"--print-url", "127.0.0.1:9229"}, false, true, "127.0.0.1:9229"},
      {{"127.0.0.1:9229", "--print-url"}, false, true, "127.0.0.1:9229"},
      // Not the flag: different case, or anything appended; skipped as an unknown option.
      {{"--PRINT-URL", "h:1"}, false, false, "h:1"},
      {{"--print-url=1", "h:1"}, false, false, "h:1"},
      {{"--print-urlx", "h:1"}, false, false, "h:1"},
      // Anything not starting with "--" is the address, short words included.
      {{"-p", "127.0.0.1:9229"}, false, false, "-p"},
      {{"-", "h:1"}, false, false, "-"},
      {{"", "h:1"}, false, false, ""},
      {{"a:1", "b:2", "--print-url"}, false, true, "a:1"},
      // The address text is kept as typed.
      {{" 127.0.0.1:9229 "}, false, false, " 127.0.0.1:9229 "},
      // --list-targets, exactly so, anywhere; with --print-url too.
      {{"h:1", "--list-targets"}, false, false, "h:1", true},
      {{"--list-targets", "--print-url", "h:1"}, false, true, "h:1", true},
      {{"--list-targets"}, true, false, ""},
      {{"--list-targets=1", "--LIST-TARGETS", "h:1"}, false, false, "h:1", false},
      // --target=VALUE: everything after the first "=", kept as typed; the last one counts.
      {{"--target=abc", "h:1"}, false, false, "h:1", false, "abc"},
      {{"h:1", "--target=a=b c"}, false, false, "h:1", false, "a=b c"},
      {{"--target=a", "h:1", "--target=b"}, false, false, "h:1", false, "b"},
      {{"--target=", "h:1"}, false, false, "h:1"},                // empty: no choice
      {{"--target=a", "--target=", "h:1"}, false, false, "h:1"},  // and it undoes an earlier one
      {{"--target=--print-url", "h:1"}, false, false, "h:1", false, "--print-url"},
      // A bare --target is an unknown option: the next word is not its value but the address.
      {{"--target", "abc", "h:1"}, false, false, "abc"},
      {{"--TARGET=x", "--targets=x", "-target=x"}, false, false, "-target=x"},
      {{"--target=x"}, true, false, ""},
      // --follow, exactly so, anywhere.
      {{"--follow", "h:1"}, false, false, "h:1", false, std::nullopt, true},
      {{"h:1", "--print-url", "--follow"}, false, true, "h:1", false, std::nullopt, true},
      {{"--follow=1", "--FOLLOW", "--followx", "h:1"}, false, false, "h:1"},
      {{"--follow"}, true, false, ""},
  };
  for (const auto& c : cases) {
    const auto result = parse_command_line(c.arguments);
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    ASSERT_EQ(!result.ok(), c.usage_error);
    if (c.usage_error) {
      EXPECT_EQ(result.error().message(),
                "usage: tavrik_inspector [--print-url] <inspector-http-addr e.g. 127.0.0.1:9229>");
      EXPECT_TRUE(result.error().causes().empty());
      continue;
    }
    EXPECT_EQ(result.value().print_url_only, c.print_url_only);
    EXPECT_EQ(result.value().inspector_address, c.address);
    EXPECT_EQ(result.value().list_targets, c.list_targets);
    EXPECT_EQ(result.value().target.value, c.target);
    EXPECT_EQ(result.value().follow, c.follow);
    EXPECT_EQ(result.value().action, CommandLineAction::launch);
  }
}

TEST(CommandLine, HelpAndVersionNeedNoAddressAndWinOverEverythingElse) {
  using enum CommandLineAction;
  struct Case {
    std::vector<std::string> arguments;
    CommandLineAction action;
  };
  const Case cases[] = {
      {{"--help"}, show_help},
      {{"--version"}, show_version},
      {{"h:1", "--help"}, show_help},
      {{"--help", "--print-url", "h:1"}, show_help},
      {{"--list-targets", "--version", "--target=x", "h:1"}, show_version},
      // Help wins over version, in either order.
      {{"--version", "--help"}, show_help},
      {{"--help", "--version"}, show_help},
      {{"--version", "--", "node"}, show_version},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto result = parse_command_line(c.arguments);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().action, c.action);
  }
  // Only the exact words: anything else beginning with "--" is still skipped, so alone it is the
  // usage error, and a short word is still the address.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--HELP"},
                                                    {"--help=1"},
                                                    {"--helpx"},
                                                    {"--VERSION"},
                                                    {"--version=1"},
                                                    {"--target=--help"},
                                                    {"--target", "--help=x"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const auto result = parse_command_line(arguments);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), usage_message);
  }
  const auto short_word = parse_command_line(std::vector<std::string>{"-h", "-V"});
  ASSERT_TRUE(short_word.ok());
  EXPECT_EQ(short_word.value().action, launch);
  EXPECT_EQ(short_word.value().inspector_address, "-h");
}

// "--" ends the tool's words: everything after it is the command, taken as it is, and the
// options that only make sense with an address are refused beside it.
TEST(CommandLine, AfterTheMarkerComesACommand) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> command;
    std::optional<std::string> attach = std::nullopt;
  };
  const Case cases[] = {
      {{"--", "node", "app.js"}, {"node", "app.js"}},
      // Words that look like the tool's own options, or like an address, are the command's.
      {{"--", "node", "--print-url", "--", "h:1", "--help"},
       {"node", "--print-url", "--", "h:1", "--help"}},
      {{"--", "--version"}, {"--version"}},
      {{"--", ""}, {""}},
      {{"--attach=all", "--", "npm", "test"}, {"npm", "test"}, "all"},
      {{"--attach=a", "--attach=*/src/*.js", "--", "x"}, {"x"}, "*/src/*.js"},
      {{"--attach=a", "--attach=", "--", "x"}, {"x"}},  // empty: back to the default
      // Unknown options before the marker are passed over, as everywhere.
      {{"--unknown", "--", "x"}, {"x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto result = parse_command_line(c.arguments);
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result.value().command, c.command);
    EXPECT_EQ(result.value().attach, c.attach);
    EXPECT_EQ(result.value().inspector_address, "");
  }

  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Refused refused[] = {
      {{"--"}, "no command after \"--\""},
      {{"--attach=all", "--"}, "no command after \"--\""},
      {{"h:1", "--", "node"},
       "give an inspector address or \"-- COMMAND\", not both (\"h:1\" is taken for an address)"},
      {{"--print-url", "--", "node"},
       "--print-url applies to an address, not to a command run under the tool"},
      {{"--list-targets", "--", "node"},
       "--list-targets applies to an address, not to a command run under the tool"},
      {{"--follow", "--", "node"},
       "--follow applies to an address, not to a command run under the tool"},
      {{"--target=x", "--", "node"},
       "--target= applies to an address, not to a command run under the tool"},
      {{"--attach=all", "h:1"}, "--attach= applies to a command run under the tool, after \"--\""},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(::testing::PrintToString(r.arguments));
    const auto result = parse_command_line(r.arguments);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), r.message);
  }
}

// --pid=PID stands in for the address; --list-processes stands alone.
TEST(CommandLine, AProcessIdInsteadOfAnAddress) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> pid;
    bool list_processes = false;
    bool print_url_only = false;
    bool follow = false;
  };
  const Case cases[] = {
      {{"--pid=4242"}, "4242"},
      {{"--print-url", "--pid=4242"}, "4242", false, true},
      {{"--pid=1", "--follow", "--pid=77"}, "77", false, false, true},
      {{"--pid=abc"}, "abc"},  // checked when it is used, with the process's own message
      {{"--list-processes"}, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto result = parse_command_line(c.arguments);
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(result.value().pid, c.pid);
    EXPECT_EQ(result.value().list_processes, c.list_processes);
    EXPECT_EQ(result.value().print_url_only, c.print_url_only);
    EXPECT_EQ(result.value().follow, c.follow);
    EXPECT_EQ(result.value().inspector_address, "");
  }
  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Refused refused[] = {
      {{"--pid=42", "h:1"},
       "give an inspector address or --pid=, not both (\"h:1\" is taken for an address)"},
      {{"--pid="}, "--pid= needs a process id"},
      {{"--list-processes", "h:1"},
       "give an inspector address or --list-processes, not both (\"h:1\" is taken for an "
       "address)"},
      {{"--list-processes", "--pid=4"}, "--list-processes takes no other option"},
      {{"--list-processes", "--print-url"}, "--list-processes takes no other option"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(::testing::PrintToString(r.arguments));
    const auto result = parse_command_line(r.arguments);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), r.message);
  }
}

TEST(CommandLine, TheHelpListsEveryOptionTheParserKnowsOneLineEach) {
  const std::string help = help_text();
  EXPECT_TRUE(help.starts_with(
      "usage: tavrik_inspector [--print-url] <inspector-http-addr e.g. 127.0.0.1:9229>\n"
      "   or: tavrik_inspector [--attach=all|GLOB] -- COMMAND [ARGS...]\n"));
  EXPECT_TRUE(help.ends_with("\n"));
  std::vector<std::string> listed;
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    if (line.starts_with("  --")) listed.push_back(line.substr(2, line.find(' ', 2) - 2));
    start = end + 1;
  }
  std::vector<std::string> known;
  for (const auto& option : command_line_options()) {
    known.push_back(std::string(option.name) + std::string(option.value_name));
    EXPECT_FALSE(option.summary.empty()) << option.name;
    // The parser acts on the word as the help spells it (a placeholder value for a joined one),
    // and the word alongside an address is never taken for it.
    const std::string word =
        option.value_name.empty() ? std::string(option.name) : std::string(option.name) + "v";
    // --attach= goes with a command, the others with an address.
    const bool for_command = option.name == attach_option_prefix;
    // --pid= and --list-processes stand instead of the address.
    if (option.name == pid_option_prefix || option.name == list_processes_flag) {
      const auto alone = parse_command_line(std::vector<std::string>{word});
      ASSERT_TRUE(alone.ok()) << word;
      EXPECT_TRUE(alone.value().pid || alone.value().list_processes) << word;
      continue;
    }
    const auto alone = parse_command_line(for_command ? std::vector<std::string>{word, "--", "x"}
                                                      : std::vector<std::string>{word, "h:1"});
    ASSERT_TRUE(alone.ok()) << word;
    const LaunchOptions plain;
    const LaunchOptions& parsed = alone.value();
    EXPECT_TRUE(parsed.action != plain.action || parsed.print_url_only != plain.print_url_only ||
                parsed.list_targets != plain.list_targets || parsed.follow != plain.follow ||
                parsed.target.value != plain.target.value || parsed.attach != plain.attach)
        << word << " changed nothing";
    EXPECT_EQ(parsed.inspector_address, for_command ? "" : "h:1") << word;
  }
  EXPECT_EQ(listed, known);
  for (const std::string expected :
       {"--print-url", "--list-targets", "--target=VALUE", "--follow", "--help", "--version"}) {
    EXPECT_NE(std::ranges::find(listed, expected), listed.end()) << expected;
  }
}

TEST(CommandLine, TheVersionLineNamesTheToolAndItsVersion) {
  const std::string line = version_line();
  EXPECT_EQ(line, "tavrik_inspector " + std::string(TAVRIK_PROJECT_VERSION) + "\n");
}

}  // namespace
}  // namespace tavrik
