// Starting a program without a shell: the command line quoted for the C runtime's parser, a batch
// file's line for cmd with what cmd would act on refused, the PATH and PATHEXT lookup, and the
// environment block.
#include "program_command.hpp"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <set>

namespace tavrik::program::win32 {
namespace {

// The words the system's own parser reads back from a command line.
std::vector<std::wstring> parsed(const std::wstring& line) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> out(words, words + count);
  LocalFree(words);
  return out;
}

TEST(ProgramCommand, EveryWordIsQuotedSoThatTheRuntimeReadsItBackUnchanged) {
  struct Case {
    std::wstring word;
    std::wstring quoted;
  };
  for (const auto& c : std::vector<Case>{
           {L"plain", L"plain"},
           {L"", L"\"\""},
           {L"two words", L"\"two words\""},
           {L"tab\there", L"\"tab\there\""},
           {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
           {L"a\"b", L"\"a\\\"b\""},
           {L"C:\\dir\\", L"C:\\dir\\"},
           {L"C:\\my dir\\", L"\"C:\\my dir\\\\\""},
           {L"back\\\\\"slash", L"\"back\\\\\\\\\\\"slash\""},
           {L"\\\\server\\share", L"\\\\server\\share"},
           {L"ünï €", L"\"ünï €\""},
           {L"%PATH%&x", L"%PATH%&x"},
       }) {
    SCOPED_TRACE(std::string(c.word.begin(), c.word.end()));
    EXPECT_EQ(quote_argument(c.word), c.quoted);
    // Behind the program's name, the system's parser gives the word back.
    const auto words = parsed(L"C:\\x.exe " + quote_argument(c.word));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1], c.word);
  }
  const std::vector<std::wstring> arguments{L"-e", L"a b", L""};
  const std::wstring line = command_line_of(L"C:\\Program Files\\nodejs\\node.exe", arguments);
  EXPECT_EQ(line, L"\"C:\\Program Files\\nodejs\\node.exe\" -e \"a b\" \"\"");
  EXPECT_EQ(parsed(line), (std::vector<std::wstring>{L"C:\\Program Files\\nodejs\\node.exe", L"-e",
                                                     L"a b", L""}));
}

TEST(ProgramCommand, ABatchFileRunsThroughCmdOnlyWithWordsCmdLeavesAlone) {
  const std::vector<std::wstring> fine{L"run", L"two words", L"C:\\dir\\", L"a=b", L"(x)"};
  auto line = batch_command_line(L"C:\\Windows\\system32\\cmd.exe", L"C:\\tools\\npm.cmd", fine);
  ASSERT_TRUE(line) << line.error().message();
  EXPECT_EQ(line.value(),
            L"C:\\Windows\\system32\\cmd.exe /d /s /v:off /c \"\"C:\\tools\\npm.cmd\" run \"two "
            L"words\" C:\\dir\\ a=b (x)\"");

  struct Refused {
    std::wstring word;
    std::string named;
  };
  for (const auto& c : std::vector<Refused>{
           {L"say \"hi\"", "\"\"\""},
           {L"%PATH%", "\"%\""},
           {L"!x!", "\"!\""},
           {L"a^b", "\"^\""},
           {L"a&calc", "\"&\""},
           {L"a|b", "\"|\""},
           {L"<in", "\"<\""},
           {L">out", "\">\""},
           {L"line\nbreak", "a line feed"},
           {L"line\rbreak", "a carriage return"},
       }) {
    SCOPED_TRACE(c.named);
    const std::vector<std::wstring> arguments{L"run", c.word};
    auto refused = batch_command_line(L"cmd.exe", L"C:\\tools\\npm.cmd", arguments);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message().find("act on the " + c.named + " in the argument"),
              std::string::npos)
        << refused.error().message();
  }
  // The batch file's own path, the same.
  auto refused = batch_command_line(L"cmd.exe", L"C:\\100%\\run.bat", {});
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message().find("\"%\" in its path"), std::string::npos)
      << refused.error().message();
}

std::set<std::wstring> files;
// As the file system compares names: without case, either slash a separator.
bool in_files(const std::wstring& path) {
  std::wstring name = path;
  std::replace(name.begin(), name.end(), L'/', L'\\');
  return std::any_of(files.begin(), files.end(), [&](const std::wstring& file) {
    return CompareStringOrdinal(file.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL;
  });
}

TEST(ProgramCommand, TheCommandIsFoundOnPathWithPathext) {
  files = {L"C:\\one\\npm.cmd", L"C:\\two\\npm.exe", L"C:\\two\\node.exe", L"C:\\one\\tool.js",
           L"C:\\three\\only",  L"C:\\app\\run.bat", L"C:\\my dir\\x.exe", L"D:relative.com"};
  const std::wstring path = L"C:\\one;;\"C:\\my dir\";C:\\two\\;C:\\three";
  const std::wstring pathext = L".COM;.EXE;.BAT;.CMD";
  struct Case {
    std::wstring name;
    std::optional<std::wstring> found;
  };
  for (const auto& c : std::vector<Case>{
           // The first folder that has it, in PATHEXT's order within a folder, named as PATHEXT
           // spells the extension.
           {L"npm", L"C:\\one\\npm.CMD"},
           {L"node", L"C:\\two\\node.EXE"},
           {L"x", L"C:\\my dir\\x.EXE"},
           // A name with an extension is taken as it is too, and found even when not runnable.
           {L"node.exe", L"C:\\two\\node.exe"},
           {L"tool.js", L"C:\\one\\tool.js"},
           // A name without an extension is never a file of that bare name.
           {L"only", std::nullopt},
           {L"missing", std::nullopt},
           {L"", std::nullopt},
           // A path is not looked for on PATH.
           {L"C:\\app\\run", L"C:\\app\\run.BAT"},
           {L"C:/app/run", L"C:/app/run.BAT"},
           {L"D:relative", L"D:relative.COM"},
           {L"one\\npm", std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(find_command(c.name, path, pathext, in_files), c.found);
  }
  // No PATHEXT: the system's default list.
  EXPECT_EQ(find_command(L"npm", L"C:\\one", L"", in_files), L"C:\\one\\npm.CMD");

  EXPECT_EQ(command_kind(L"C:\\two\\node.exe"), CommandKind::program);
  EXPECT_EQ(command_kind(L"C:\\x\\A.COM"), CommandKind::program);
  EXPECT_EQ(command_kind(L"C:\\one\\npm.cmd"), CommandKind::batch);
  EXPECT_EQ(command_kind(L"C:\\app\\RUN.BAT"), CommandKind::batch);
  EXPECT_EQ(command_kind(L"C:\\one\\tool.js"), CommandKind::unrunnable);
  EXPECT_EQ(command_kind(L"C:\\dir.exe\\tool"), CommandKind::unrunnable);
}

TEST(ProgramCommand, TheEnvironmentBlockReplacesVariablesWithoutCaseAndKeepsThemSorted) {
  const std::vector<std::wstring> current{L"Path=C:\\bin",     L"=C:=C:\\work",
                                          L"node_options=--x", L"zeta=1",
                                          L"ALPHA=a=b",        L"Tavrik_Inspector_Channel=old"};
  const std::vector<std::pair<std::wstring, std::wstring>> set{
      {L"NODE_OPTIONS", L"--require x"}, {L"TAVRIK_INSPECTOR_CHANNEL", L"\\\\.\\pipe\\p"}};
  const std::wstring block = environment_block(current, set);
  const std::wstring expected = std::wstring(L"=C:=C:\\work") + L'\0' + L"ALPHA=a=b" + L'\0' +
                                L"NODE_OPTIONS=--require x" + L'\0' + L"Path=C:\\bin" + L'\0' +
                                L"TAVRIK_INSPECTOR_CHANNEL=\\\\.\\pipe\\p" + L'\0' + L"zeta=1" +
                                L'\0' + L'\0';
  EXPECT_EQ(block, expected);
  // Nothing at all is still a block: two NULs.
  EXPECT_EQ(environment_block({}, {}), std::wstring(2, L'\0'));
}

}  // namespace
}  // namespace tavrik::program::win32
