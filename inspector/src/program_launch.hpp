// Running a program under the tool: what its Node.js processes are given (the preload script,
// NODE_OPTIONS and the channel's address), which of them are attached, the commands refused
// before anything runs, and the exit status the tool ends with.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error_chain.hpp"

namespace tavrik {

// The variables every process of the run inherits: the channel's path, and the pattern that
// chooses the processes to attach (an ECMAScript regular expression tested against the script
// path; case-insensitive on Windows).
inline constexpr std::string_view channel_variable = "TAVRIK_INSPECTOR_CHANNEL";
inline constexpr std::string_view attach_variable = "TAVRIK_INSPECTOR_ATTACH";
inline constexpr std::string_view node_options_variable = "NODE_OPTIONS";

// --attach=all: every Node.js process, runners included.
inline constexpr std::string_view attach_all = "all";

// The file names of the package runners that are not attached by default.
inline constexpr std::string_view runner_names[] = {"npm",  "npx",  "yarn",    "yarnpkg",
                                                    "pnpm", "pnpx", "corepack"};

// The pattern for the preload from --attach: none skips runners (a script inside a node_modules
// folder, or one of runner_names with an optional "-cli" and .js/.cjs/.mjs); "all" takes every
// process; anything else is a glob, matched against the whole script path when it holds a path
// separator, else against the script's file name. In a glob "**" is any text, "*" and "?" any
// text or one character within one path part, "[...]" a class ("[!...]" or "[^...]" negated),
// "\" before "*", "?", "[", "]" or "\" takes that character as it is, and any other "\" is a
// path separator, as on Windows.
std::string attach_pattern(const std::optional<std::string>& attach);

// NODE_OPTIONS for the run: the user's own, then the preload, quoted as Node.js reads the
// variable, and --inspect-publish-uid=http so that no "Debugger listening" line reaches the
// program's standard error.
std::string node_options_for_run(const std::optional<std::string>& users, std::string_view preload);

// The variables to set in the program's environment.
std::vector<std::pair<std::string, std::string>> run_environment(
    const std::optional<std::string>& users_node_options, std::string_view preload,
    std::string_view channel, const std::optional<std::string>& attach);

// The preload script's text, written into the run's private folder.
std::string_view preload_script();

// A command the tool cannot attach this way, refused before it runs: Deno and Bun.
std::optional<Error> refused_command(std::span<const std::string> command);

// How a program ended: its exit code, or the signal that ended it.
struct ProgramStatus {
  bool signalled = false;
  int value = 0;
};

// The tool's exit status for it, as shells report it: the code, or 128 + the signal's number.
int exit_status_of(ProgramStatus status);

// The program could not be started: 127 when the command was not found, 126 when it was found
// and could not be run, as shells and env(1) say.
inline constexpr int command_not_found_status = 127;
inline constexpr int command_not_runnable_status = 126;

}  // namespace tavrik
