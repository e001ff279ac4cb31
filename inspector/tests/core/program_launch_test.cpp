#include "program_launch.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace tavrik {
namespace {

// The pattern goes to the preload, which tests it with JavaScript's RegExp; the standard library's
// ECMAScript grammar reads these constructs the same way.
bool attaches(const std::optional<std::string>& attach, const std::string& script) {
  return std::regex_search(script, std::regex(attach_pattern(attach), std::regex::ECMAScript));
}

TEST(ProgramLaunch, WhichScriptsAreAttached) {
  struct Case {
    std::optional<std::string> attach;
    std::string script;
    bool attached;
  };
  const Case cases[] = {
      // By default, everything but the runners.
      {std::nullopt, "/home/a/app/server.js", true},
      {std::nullopt, "", true},  // node -e, the REPL
      {std::nullopt, "/home/a/app/node_modules/jest/bin/jest.js", false},
      {std::nullopt, "C:\\app\\node_modules\\mocha\\bin\\mocha.js", false},
      {std::nullopt, "/usr/share/nodejs/npm/bin/npm-cli.js", false},
      {std::nullopt, "/usr/share/nodejs/npm/bin/npx-cli.js", false},
      {std::nullopt, "/usr/share/nodejs/yarn/bin/yarn.js", false},
      {std::nullopt, "/opt/pnpm/pnpm.cjs", false},
      {std::nullopt, "/usr/lib/corepack/dist/corepack.mjs", false},
      {std::nullopt, "/usr/bin/npm", false},
      // Names that only look like a runner's are attached.
      {std::nullopt, "/home/a/my-npm-tool.js", true},
      {std::nullopt, "/home/a/npm.test.js", true},
      {std::nullopt, "/home/a/node_modules_backup/app.js", true},
      // --attach=all.
      {"all", "/usr/share/nodejs/npm/bin/npm-cli.js", true},
      {"all", "/a/node_modules/x.js", true},
      // A glob without a separator is matched against the file name.
      {"server.js", "/home/a/app/server.js", true},
      {"server.js", "/home/a/app/server.jsx", false},
      {"server.js", "/home/a/app/server_js", false},  // "." is no wildcard
      {"*.test.js", "/a/b/unit.test.js", true},
      {"*.test.js", "/a/b/unit.test.js/x.js", false},
      {"s?rver.js", "/a/server.js", true},
      {"[st]erver.js", "/a/terver.js", true},
      {"[!s]erver.js", "/a/server.js", false},
      {"[a-c]pp.js", "/a/bpp.js", true},
      {"\\*.js", "/a/*.js", true},
      {"\\*.js", "/a/b.js", false},
      {"[unclosed.js", "/a/[unclosed.js", true},
      {"(a|b).js", "/a/(a|b).js", true},
      {"(a|b).js", "/a/a.js", false},
      // With a separator, against the whole path; "*" stays within one part, "**" does not.
      {"/srv/*/main.js", "/srv/api/main.js", true},
      {"/srv/*/main.js", "/srv/api/v2/main.js", false},
      {"/srv/**/main.js", "/srv/api/v2/main.js", true},
      {"**/src/*.js", "/home/a/src/index.js", true},
      {"**/src/*.js", "C:\\home\\a\\src\\index.js", true},
      {"**/node_modules/jest/**", "/a/node_modules/jest/bin/jest.js", true},
      {"src/*.js", "/home/a/src/index.js", false},
      // Typed with Windows separators: a backslash is one, unless a glob character follows
      // (before a wildcard, "/" is the separator to type).
      {"C:\\app\\server.js", "C:\\app\\server.js", true},
      {"C:\\app\\server.js", "C:/app/server.js", true},
      {"C:\\app\\server.js", "C:\\app\\lib\\server.js", false},
      {"C:/app/*.js", "C:\\app\\server.js", true},
      {"C:\\app\\*.js", "C:\\app*.js", true},  // the star itself, after "app"
      {"C:\\app\\*.js", "C:\\app\\server.js", false},
      {"a\\\\b.js", "/x/a\\b.js", true},  // an escaped backslash is a name's own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attach.value_or("(default)") + " on " + c.script + " -> " +
                 attach_pattern(c.attach));
    EXPECT_EQ(attaches(c.attach, c.script), c.attached);
  }
}

TEST(ProgramLaunch, NodeOptionsKeepTheUsersAndQuoteThePreload) {
  EXPECT_EQ(node_options_for_run(std::nullopt, "/tmp/t-1/preload.js"),
            "--require \"/tmp/t-1/preload.js\" --inspect-publish-uid=http");
  EXPECT_EQ(node_options_for_run("--max-old-space-size=64", "/tmp/a b/p.js"),
            "--max-old-space-size=64 --require \"/tmp/a b/p.js\" --inspect-publish-uid=http");
  // Node.js takes a backslash inside quotes as an escape: a Windows path keeps its backslashes.
  EXPECT_EQ(node_options_for_run("", "C:\\Temp\\t \"x\\p.js"),
            "--require \"C:\\\\Temp\\\\t \\\"x\\\\p.js\" --inspect-publish-uid=http");

  const auto environment =
      run_environment("--trace-warnings", "/p/preload.js", "/p/channel", "all");
  ASSERT_EQ(environment.size(), 3u);
  EXPECT_EQ(environment[0].first, "NODE_OPTIONS");
  EXPECT_TRUE(environment[0].second.starts_with("--trace-warnings --require "));
  EXPECT_EQ(environment[1],
            (std::pair<std::string, std::string>{"TAVRIK_INSPECTOR_CHANNEL", "/p/channel"}));
  EXPECT_EQ(environment[2], (std::pair<std::string, std::string>{"TAVRIK_INSPECTOR_ATTACH", ""}));
}

TEST(ProgramLaunch, DenoAndBunAreRefusedBeforeAnythingRuns) {
  struct Case {
    std::string command;
    std::optional<std::string> message;
  };
  const std::string deno =
      "Deno does not open its inspector for tavrik_inspector; a command run under the tool "
      "cannot be Deno";
  const std::string bun = "a command run under tavrik_inspector cannot be Bun";
  const Case cases[] = {
      {"deno", deno},
      {"/usr/local/bin/deno", deno},
      {"C:\\deno\\DENO.EXE", deno},
      {"bun", bun},
      {"bunx", bun},
      {"node", std::nullopt},
      {"denoise", std::nullopt},
      {"npm", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const auto refused = refused_command(std::vector<std::string>{c.command, "x"});
    ASSERT_EQ(refused.has_value(), c.message.has_value());
    if (refused) {
      EXPECT_EQ(refused->message(), *c.message);
    }
  }
  // The way out is named.
  const auto refused = refused_command(std::vector<std::string>{"deno", "run", "a.ts"});
  ASSERT_TRUE(refused);
  ASSERT_EQ(refused->causes().size(), 1u);
  EXPECT_NE(refused->causes()[0].find("--inspect-wait=127.0.0.1:9229"), std::string::npos);
}

TEST(ProgramLaunch, ExitStatusesAreReportedAsShellsDo) {
  EXPECT_EQ(exit_status_of({false, 0}), 0);
  EXPECT_EQ(exit_status_of({false, 3}), 3);
  EXPECT_EQ(exit_status_of({true, 2}), 130);
  EXPECT_EQ(exit_status_of({true, 15}), 143);
}

}  // namespace
}  // namespace tavrik
