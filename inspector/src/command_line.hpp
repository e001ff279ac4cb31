// The command line turned into launch options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error_chain.hpp"
#include "target_choice.hpp"

namespace tavrik {

inline constexpr std::string_view usage_message =
    "usage: tavrik_inspector [--print-url] <inspector-http-addr e.g. 127.0.0.1:9229>";
inline constexpr std::string_view print_url_flag = "--print-url";
inline constexpr std::string_view list_targets_flag = "--list-targets";
inline constexpr std::string_view follow_flag = "--follow";
inline constexpr std::string_view help_flag = "--help";
inline constexpr std::string_view version_flag = "--version";
// Only this joined form carries a value; a bare "--target" is an unknown option like any other,
// so that the word after it can never be mistaken for, or taken from, the address.
inline constexpr std::string_view target_option_prefix = "--target=";
inline constexpr std::string_view attach_option_prefix = "--attach=";
inline constexpr std::string_view pid_option_prefix = "--pid=";
inline constexpr std::string_view list_processes_flag = "--list-processes";
// Everything after it is a command to run under the tool, taken word for word.
inline constexpr std::string_view command_marker = "--";
inline constexpr std::string_view command_usage =
    "   or: tavrik_inspector [--attach=all|GLOB] -- COMMAND [ARGS...]";

// What the run is for. Ordered by precedence: when several are asked for, the greatest wins.
enum class CommandLineAction { launch, show_version, show_help };

struct LaunchOptions {
  // show_help and show_version need no address: nothing is looked up, only printed.
  CommandLineAction action = CommandLineAction::launch;
  bool print_url_only = false;
  bool list_targets = false;
  bool follow = false;            // the window re-attaches by itself when the target changes
  TargetSelector target;          // the last --target=VALUE with a non-empty value, if any
  std::string inspector_address;  // exactly as typed: not parsed, trimmed or validated here
  // The words after "--": a program to run and debug, instead of an address.
  std::vector<std::string> command;
  std::optional<std::string> attach;  // the last --attach=VALUE with a non-empty value
  // --pid=PID: the inspector of that local process, found (or opened) instead of an address.
  std::optional<std::string> pid;
  bool list_processes = false;
};

// One recognised option. The parser matches these and --help lists them, so the two agree.
struct CommandLineOption {
  std::string_view name;        // the whole word, or for a joined value the part up to the "="
  std::string_view value_name;  // the value's placeholder in the help; empty for a plain flag
  std::string_view summary;
  void (*apply)(LaunchOptions& options, std::string_view value);
};

// Every option, in the order --help lists them.
std::span<const CommandLineOption> command_line_options();

// Takes the arguments without the program name.
Result<LaunchOptions> parse_command_line(std::span<const std::string> arguments);

// What --help prints: the usage line, then one line per option. Ends with a line feed.
std::string help_text();
// What --version prints: "tavrik_inspector " and the version, ended by a line feed.
std::string version_line();

}  // namespace tavrik
