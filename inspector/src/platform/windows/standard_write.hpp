// Writing to a standard handle, with the single system call passed in: WriteConsoleW for a console,
// WriteFile for files and pipes in the tool, scripted calls in the tests. Both go through the
// shared write loop, so a call that takes only part of what it is given carries on with the rest.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "error_chain.hpp"

namespace tavrik::process {

// One WriteFile: how many of the bytes it took.
using FileWrite = std::function<Result<std::size_t>(std::string_view bytes)>;
// One WriteConsoleW: how many of the UTF-16 units it took.
using ConsoleWrite = std::function<Result<std::size_t>(std::wstring_view units)>;

// The bytes as they are: no CR is put before an LF, nothing is re-encoded.
Status write_file_with(std::string_view bytes, const FileWrite& write);

// The same text as UTF-16 (invalid UTF-8 shown as U+FFFD), in pieces of at most
// console_piece_limit bytes that never end inside a UTF-8 sequence.
inline constexpr std::size_t console_piece_limit = 8192;
Status write_console_with(std::string_view utf8, const ConsoleWrite& write);

}  // namespace tavrik::process
