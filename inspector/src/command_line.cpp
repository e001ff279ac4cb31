/*
 * Turns the program's arguments into LaunchOptions. First, each word before "--" is matched
 * against one table whose apply functions set fields; then the combination is checked. The same
 * table feeds help_text, so the parser and --help cannot disagree. Words after "--" become the
 * command, and the first other word that does not start with "--" becomes the address. Unknown
 * "--" words are ignored. A help or version request wins over launching and skips most checks.
 */
#include "command_line.hpp"

#include <algorithm>
#include <array>

namespace tavrik {

namespace {

void ask_for(LaunchOptions& options, CommandLineAction action) {
  // std::max on the enum keeps the greater action, so "--version --help" and "--help --version"
  // both show help.
  options.action = std::max(options.action, action);
}

// The entries appear here in the order --help prints them. apply is a plain function pointer, so
// none of these lambdas can capture anything.
constexpr std::array options_table{
    CommandLineOption{
        print_url_flag, "",
        "print the ws target and the frontend address, then exit without a window",
        [](LaunchOptions& options, std::string_view) { options.print_url_only = true; }},
    CommandLineOption{
        list_targets_flag, "", "print the targets that can be chosen, one line each, then exit",
        [](LaunchOptions& options, std::string_view) { options.list_targets = true; }},
    CommandLineOption{target_option_prefix, "VALUE",
                      "attach to the target with this id, or whose title or url contains it",
                      [](LaunchOptions& options, std::string_view value) {
                        // The last one counts, so a wrapper script's default can be overridden
                        // by appending. An empty value would match every title; it means "no
                        // choice", the first target.
                        if (value.empty()) {
                          options.target.value.reset();
                        } else {
                          options.target.value = std::string(value);
                        }
                      }},
    CommandLineOption{follow_flag, "",
                      "re-attach the window by itself when the target changes or comes back",
                      [](LaunchOptions& options, std::string_view) { options.follow = true; }},
    CommandLineOption{attach_option_prefix, "all|GLOB",
                      "with a command: also attach runners (all), or only scripts matching GLOB",
                      [](LaunchOptions& options, std::string_view value) {
                        // This follows the same rule as --target=: the last non-empty value
                        // counts, and an empty value clears an earlier one.
                        if (value.empty()) {
                          options.attach.reset();
                        } else {
                          options.attach = std::string(value);
                        }
                      }},
    CommandLineOption{
        pid_option_prefix, "PID",
        "attach to the local Node.js process with this id, opening its inspector "
        "if it has none",
        [](LaunchOptions& options, std::string_view value) { options.pid = std::string(value); }},
    CommandLineOption{
        list_processes_flag, "",
        "print the local Node.js and Deno processes, one line each, then exit",
        [](LaunchOptions& options, std::string_view) { options.list_processes = true; }},
    CommandLineOption{help_flag, "", "print this help and exit",
                      [](LaunchOptions& options, std::string_view) {
                        ask_for(options, CommandLineAction::show_help);
                      }},
    CommandLineOption{version_flag, "", "print the version and exit",
                      [](LaunchOptions& options, std::string_view) {
                        ask_for(options, CommandLineAction::show_version);
                      }},
};

// A plain flag is the whole word, exactly; an option with a value is matched by its prefix.
bool matches(const CommandLineOption& option, std::string_view argument) {
  // "--follow" matches only "--follow", not "--followx". "--target=abc" matches the "--target="
  // prefix, which leaves the value "abc". A bare "--target" matches nothing.
  return option.value_name.empty() ? argument == option.name : argument.starts_with(option.name);
}

// The address: the first word that is not an option. Every other word that starts with "--" is
// passed over silently.
const std::string* address_word(std::span<const std::string> arguments) {
  // Words after "--" were already cut off, so no command word can become the address. A word such
  // as "-x" is taken as the address.
  const auto found = std::find_if(arguments.begin(), arguments.end(),
                                  [](const std::string& word) { return !word.starts_with("--"); });
  return found == arguments.end() ? nullptr : &*found;
}

// An address given beside what stands instead of one.
Error address_beside(std::string_view instead, const std::string& address) {
  return Error("give an inspector address or " + std::string(instead) + ", not both (\"" + address +
               "\" is taken for an address)");
}

Error attach_without_command() {
  return Error("--attach= applies to a command run under the tool, after \"--\"");
}

// A command is run instead of looking up an address: the options that only make sense with an
// address are refused rather than passed over.
Result<LaunchOptions> check_command_options(LaunchOptions options, const std::string* address) {
  // The first problem found is reported, in this order: no command, an address, a process option,
  // then an address-only option.
  if (options.command.empty()) return Error("no command after \"--\"");
  if (address != nullptr) return address_beside("\"-- COMMAND\"", *address);
  if (options.pid || options.list_processes) {
    return Error(std::string(options.pid ? "--pid=" : "--list-processes") +
                 " names a process already running, not a command to run");
  }
  if (options.print_url_only || options.list_targets || options.follow || options.target.value) {
    const std::string_view option = options.print_url_only ? print_url_flag
                                    : options.list_targets ? list_targets_flag
                                    : options.follow       ? follow_flag
                                                           : std::string_view("--target=");
    return Error(std::string(option) +
                 " applies to an address, not to a command run under the tool");
  }
  return options;
}

// A local process instead of an address: --pid= with --print-url, --follow or --target=, or
// --list-processes alone.
Result<LaunchOptions> check_process_options(LaunchOptions options, const std::string* address) {
  // This is reached only for a launch with pid or list_processes set.
  if (address != nullptr) {
    return address_beside(options.pid ? "--pid=" : "--list-processes", *address);
  }
  // --attach= needs a command, and this path has none.
  if (options.attach) return attach_without_command();
  // --list-processes stands alone; even a --pid= beside it is an error.
  if (options.list_processes) {
    if (options.pid || options.list_targets || options.print_url_only || options.follow ||
        options.target.value) {
      return Error("--list-processes takes no other option");
    }
    return options;
  }
  // pid holds a value here, because list_processes returned above. Unlike --target= and --attach=,
  // --pid= keeps an empty value, so a bare "--pid=" is reported here rather than ignored.
  if (options.pid->empty()) return Error("--pid= needs a process id");
  return options;
}

}  // namespace

std::span<const CommandLineOption> command_line_options() { return options_table; }

Result<LaunchOptions> parse_command_line(std::span<const std::string> arguments) {
  LaunchOptions options;
  // "--" ends the tool's own words: the rest is a command, however it looks.
  const auto marker = std::find(arguments.begin(), arguments.end(), command_marker);
  const bool has_command = marker != arguments.end();
  if (has_command) {
    options.command.assign(marker + 1, arguments.end());
    // Only the words before the first "--" are searched for options and the address; any later
    // "--" belongs to the command.
    arguments = arguments.subspan(0, static_cast<std::size_t>(marker - arguments.begin()));
  }
  for (const std::string_view argument : arguments) {
    for (const auto& option : options_table) {
      // Every entry is tried, and each gets what follows its name as the value; for a plain flag
      // that is empty.
      if (matches(option, argument)) option.apply(options, argument.substr(option.name.size()));
    }
  }
  const std::string* address = address_word(arguments);
  if (has_command) {
    // With a command, a help or version request returns at once, unchecked.
    if (options.action != CommandLineAction::launch) return options;
    return check_command_options(std::move(options), address);
  }
  // This path returns before the address is stored, so inspector_address stays empty on it.
  if (options.action == CommandLineAction::launch && (options.pid || options.list_processes)) {
    return check_process_options(std::move(options), address);
  }
  // The address is stored even for help or version, which then return without needing one.
  if (address != nullptr) options.inspector_address = *address;
  if (options.action != CommandLineAction::launch) return options;
  if (options.attach) return attach_without_command();
  // With no address, no command and no process option, the result is the usage line as an error.
  if (address == nullptr) return Error(std::string(usage_message));
  return options;
}

std::string help_text() {
  // The width is the longest name plus placeholder, so every summary starts in the same column:
  // "--attach=all|GLOB" gives 17.
  std::size_t width = 0;
  for (const auto& option : options_table) {
    width = std::max(width, option.name.size() + option.value_name.size());
  }
  std::string text =
      std::string(usage_message) + "\n" + std::string(command_usage) + "\n\noptions:\n";
  for (const auto& option : options_table) {
    std::string word = std::string(option.name) + std::string(option.value_name);
    // resize only pads with spaces and never cuts, because the width is at least each word's
    // length.
    word.resize(width, ' ');
    text += "  " + word + "  " + std::string(option.summary) + "\n";
  }
  return text;
}

// TAVRIK_VERSION must expand to a string literal, which is joined with the others at compile time.
std::string version_line() { return "tavrik_inspector " TAVRIK_VERSION "\n"; }

}  // namespace tavrik
