// The scripts the Linux host puts into the frontend's pages, with the host's names filled in.
#include "platform/gtk/page_scripts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devtools_protocol.hpp"

namespace tavrik::gtk {
namespace {

TEST(PageScripts, FillNamesReplacesEveryPlaceholderOrSaysWhichIsWrong) {
  const std::vector<ScriptName> names{{"a", "one"}, {"bee", "two"}};
  struct Case {
    std::string script;
    std::optional<std::string> filled;  // empty: an error naming the fault
    std::string error_part = {};
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"no names here", "no names here"},
      {"{{a}}", "one"},
      {"x({{a}}, '{{bee}}', {{a}})", "x(one, 'two', one)"},
      // Braces that are not a placeholder's pass through: a lone brace, or one pair inside code.
      {"if (x) { y(); }", "if (x) { y(); }"},
      {"{{unknown}}", std::nullopt, "no value for {{unknown}}"},
      {"{{}}", std::nullopt, "no value for {{}}"},
      {"ok {{a}} then {{bee", std::nullopt, "a {{ without its }}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto filled = fill_names(c.script, names);
    if (c.filled) {
      ASSERT_TRUE(filled.ok()) << filled.error().message();
      EXPECT_EQ(filled.value(), *c.filled);
    } else {
      ASSERT_FALSE(filled.ok());
      EXPECT_NE(filled.error().message().find(c.error_part), std::string::npos)
          << filled.error().message();
    }
  }
}

TEST(PageScripts, EveryScriptIsFilledWithTheHostsOwnNames) {
  auto scripts = page_scripts();
  ASSERT_TRUE(scripts.ok()) << scripts.error().message();
  ASSERT_EQ(scripts.value().size(), engine_fixes().size() + host_bridges().size());
  std::string all;
  for (const std::string& script : scripts.value()) {
    EXPECT_EQ(script.find("{{"), std::string::npos) << script.substr(0, 200);
    EXPECT_FALSE(script.empty());
    all += script;
  }
  // The bridges reach the host by the names the host registers.
  for (const std::string_view name :
       {clipboard_handler_name, local_file_scheme, std::string_view(devtools_scheme_name)}) {
    EXPECT_NE(all.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tavrik::gtk
