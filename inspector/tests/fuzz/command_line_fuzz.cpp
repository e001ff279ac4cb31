// The argument vector (NUL-separated words, program name already dropped) turned into launch
// options, a command to run, a request for the help or the version, or the usage error.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  if (size > 0) words = tavrik::fuzz::split_at_nul(tavrik::fuzz::as_text(data, size));

  const auto options = tavrik::parse_command_line(std::span<const std::string>(words));
  // "--" ends the tool's own words: what follows is a command, whatever it looks like.
  const auto marker = std::find(words.begin(), words.end(), std::string("--"));
  const bool has_command = marker != words.end();
  const std::vector<std::string> command(has_command ? marker + 1 : words.end(), words.end());
  bool flag = false;
  bool list = false;
  bool follow = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> target;
  std::optional<std::string> attach;
  std::optional<std::string> pid;
  bool processes = false;
  const std::string* address = nullptr;
  for (auto word = words.begin(); word != marker; ++word) {
    flag = flag || *word == "--print-url";
    list = list || *word == "--list-targets";
    follow = follow || *word == "--follow";
    help = help || *word == "--help";
    version = version || *word == "--version";
    if (word->rfind("--target=", 0) == 0) {
      target = word->substr(9);
      if (target->empty()) target.reset();
    }
    if (word->rfind("--pid=", 0) == 0) pid = word->substr(6);
    processes = processes || *word == "--list-processes";
    if (word->rfind("--attach=", 0) == 0) {
      attach = word->substr(9);
      if (attach->empty()) attach.reset();
    }
    if (address == nullptr && (word->size() < 2 || (*word)[0] != '-' || (*word)[1] != '-'))
      address = &*word;
  }
  // Help wins over version, and either needs no address nor command.
  const auto action = help      ? tavrik::CommandLineAction::show_help
                      : version ? tavrik::CommandLineAction::show_version
                                : tavrik::CommandLineAction::launch;
  if (action != tavrik::CommandLineAction::launch) {
    TAVRIK_FUZZ_CHECK(options.ok());
    TAVRIK_FUZZ_CHECK(options.value().action == action);
    return 0;
  }
  if (has_command) {
    // A command, with nothing that only makes sense with an address.
    const bool refused =
        command.empty() || address != nullptr || flag || list || follow || target.has_value();
    TAVRIK_FUZZ_CHECK(options.ok() == !refused);
    if (refused) {
      TAVRIK_FUZZ_CHECK(!options.error().message().empty());
      return 0;
    }
    TAVRIK_FUZZ_CHECK(options.value().command == command);
    TAVRIK_FUZZ_CHECK(options.value().attach == attach);
    TAVRIK_FUZZ_CHECK(options.value().inspector_address.empty());
    return 0;
  }
  if (pid || processes) {
    // A process instead of an address: alone, or a pid with what goes with an address.
    const bool refused = address != nullptr || attach.has_value() ||
                         (processes && (pid || flag || list || follow || target)) ||
                         (!processes && pid->empty());
    TAVRIK_FUZZ_CHECK(options.ok() == !refused);
    if (!refused) {
      TAVRIK_FUZZ_CHECK(options.value().pid == pid);
      TAVRIK_FUZZ_CHECK(options.value().list_processes == processes);
      TAVRIK_FUZZ_CHECK(options.value().inspector_address.empty());
    }
    return 0;
  }
  if (attach || address == nullptr) {
    TAVRIK_FUZZ_CHECK(!options);
    TAVRIK_FUZZ_CHECK(options.error().causes().empty());
    if (!attach) {
      TAVRIK_FUZZ_CHECK(
          options.error().message() ==
          "usage: tavrik_inspector [--print-url] <inspector-http-addr e.g. 127.0.0.1:9229>");
    }
    return 0;
  }
  TAVRIK_FUZZ_CHECK(options.ok());
  TAVRIK_FUZZ_CHECK(options.value().action == action);
  TAVRIK_FUZZ_CHECK(options.value().print_url_only == flag);
  TAVRIK_FUZZ_CHECK(options.value().list_targets == list);
  TAVRIK_FUZZ_CHECK(options.value().follow == follow);
  TAVRIK_FUZZ_CHECK(options.value().target.value == target);
  TAVRIK_FUZZ_CHECK(options.value().command.empty());
  // Exactly as typed: the first word that is not an option, unchanged.
  TAVRIK_FUZZ_CHECK(options.value().inspector_address == *address);
  return 0;
}
