// The Linux host's rule for the local files the frontend may read: source maps and their sources.
#include "platform/gtk/source_map_files.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrik::gtk {
namespace {

TEST(SourceMapFiles, SourcesResolveAsTheFrontendResolvesThem) {
  struct Case {
    std::string root;
    std::string source;
    std::optional<std::string> path;
  };
  const std::vector<Case> cases = {
      {"", "app.ts", "/work/out/app.ts"},
      {"", "../src/app.ts", "/work/src/app.ts"},
      {"", "./a/./b/../c.ts", "/work/out/a/c.ts"},
      {"", "/abs/x.ts", "/abs/x.ts"},
      {"", "file:///abs/y.ts", "/abs/y.ts"},
      {"", "file://localhost/abs/z.ts", "/abs/z.ts"},
      {"", "my%20file.ts?v=1#top", "/work/out/my file.ts"},
      {"../src", "app.ts", "/work/src/app.ts"},
      {"../src/", "/abs/x.ts", "/abs/x.ts"},
      {"file:///root/", "app.ts", "/root/app.ts"},
      {"", "../../../../../../etc/passwd", "/etc/passwd"},
      // Not local files: other schemes and other machines.
      {"", "webpack:///./src/app.ts", std::nullopt},
      {"", "http://example.invalid/app.ts", std::nullopt},
      {"", "file://server/share/app.ts", std::nullopt},
      {"webpack://", "app.ts", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_source_path("/work/out/app.js.map", c.root, c.source), c.path)
        << c.root << " + " << c.source;
  }
  EXPECT_EQ(normalise_path("//a//b/../../../c/."), "/c");
}

// Only maps and the sources that a map served before names: never another file, and a map that
// has not been read opens nothing.
TEST(SourceMapFiles, ServesMapsAndTheSourcesTheyNameOnly) {
  const std::map<std::string, std::string> disk = {
      {"/p/out/app.js.map",
       R"({"version":3,"sources":["../src/app.ts","webpack:///x"],"mappings":"AAAA"})"},
      {"/p/out/sections.map", R"({"version":3,"sections":[{"offset":{"line":0,"column":0},)"
                              R"("map":{"version":3,"sources":["inner.ts"],"mappings":"AAAA"}}]})"},
      {"/p/src/app.ts", "let answer: number = 42;"},
      {"/p/out/inner.ts", "inner"},
      {"/p/secret.txt", "not for the page"},
      {"/p/fake.map", R"({"version":3,"sources":["../p/secret.txt"]})"},  // no mappings
      {"/p/list.json", R"([{"version":3,"mappings":""}])"},
  };
  const LocalFileReader read = [&](const std::string& path) -> Result<std::string> {
    const auto found = disk.find(path);
    if (found == disk.end()) return Error("no such file: " + path);
    return found->second;
  };
  SourceMapFiles files;
  auto served = [&](const std::string& path) { return files.serve(path, read).ok(); };
  EXPECT_FALSE(served("/p/src/app.ts")) << "a source before its map was read";
  EXPECT_FALSE(served("/p/secret.txt"));
  EXPECT_FALSE(served("/p/fake.map"));
  EXPECT_FALSE(served("/p/list.json"));
  EXPECT_FALSE(served("/p/missing.map"));
  ASSERT_TRUE(served("/p/out/app.js.map"));
  const auto source = files.serve("/p/src/app.ts", read);
  ASSERT_TRUE(source.ok());
  EXPECT_EQ(source.value(), "let answer: number = 42;");
  EXPECT_FALSE(served("/p/secret.txt"));
  EXPECT_FALSE(served("/p/out/inner.ts"));
  EXPECT_TRUE(served("/p/out/sections.map"));
  EXPECT_TRUE(served("/p/out/inner.ts"));
  // A path the frontend would never ask for, written to slip past the list.
  EXPECT_FALSE(served("/p/out/../src/app.ts"));
}

}  // namespace
}  // namespace tavrik::gtk
