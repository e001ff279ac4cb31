// How a program run under the tool is started on Windows, without a shell in between: the command
// found on PATH with PATHEXT as cmd finds it, the command line written so that the C runtime's
// parser gives back each word unchanged, a batch file run through cmd with nothing in it that cmd
// would act on, and the environment block the child gets.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error_chain.hpp"

namespace tavrik::program::win32 {

// One word of a command line, as the C runtime (and CommandLineToArgvW) reads it back: left as it
// is when it needs no quotes, else quoted, with the backslashes before a quote or the closing
// quote doubled and quotes escaped.
std::wstring quote_argument(std::wstring_view word);

// The whole command line: the program's path (quoted when it holds a space; a path holds no
// quote), then each argument.
std::wstring command_line_of(std::wstring_view program, std::span<const std::wstring> arguments);

// The characters cmd acts on even inside quotes or at all ("%", "!", quotes and line breaks) and
// those it acts on outside them. A batch file's arguments must hold none of them.
std::optional<std::wstring> cmd_refuses(std::wstring_view word);

// The command line for `%ComSpec% /d /s /v:off /c "..."` running a batch file with its arguments;
// an error names the word cmd would act on.
Result<std::wstring> batch_command_line(std::wstring_view comspec, std::wstring_view batch,
                                        std::span<const std::wstring> arguments);

// The file the command names: a name with a path separator (or a drive) is taken where it
// points, any other is looked for in the folders of `path_list` (";"-separated, entries may be
// quoted), in order. In each place a name with an extension is tried as it is, then the name with
// each extension of `pathext` appended. `exists` says whether a path is a file.
std::optional<std::wstring> find_command(std::wstring_view name, std::wstring_view path_list,
                                         std::wstring_view pathext,
                                         bool (*exists)(const std::wstring& path));

// How a found file is started: directly, through cmd, or not at all.
enum class CommandKind { program, batch, unrunnable };
CommandKind command_kind(std::wstring_view path);

// The child's environment block: the variables of `current` ("NAME=value" each, as
// GetEnvironmentStringsW gives them) with those of `set` replacing the ones of the same name
// (names compare without case), sorted by name as Windows keeps them, each ended by a NUL and the
// block by another.
std::wstring environment_block(std::span<const std::wstring> current,
                               std::span<const std::pair<std::wstring, std::wstring>> set);

}  // namespace tavrik::program::win32
