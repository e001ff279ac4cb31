// Windows process services: the wide command line, the wide environment, the standard handles
// and the exit.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "platform/process.hpp"
#include "platform/system_error.hpp"
#include "standard_write.hpp"
#include "win32_text.hpp"
#include "write_loop.hpp"

namespace tavrik::process {

namespace {

Error last_error() { return Error(platform::system_error_text(static_cast<int>(GetLastError()))); }

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

Status write_file(HANDLE handle, std::string_view bytes) {
  return write_file_with(bytes, [handle](std::string_view rest) -> Result<std::size_t> {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, rest.data(), piece, &written, nullptr)) return last_error();
    return std::size_t{written};
  });
}

// A console shows characters, not bytes: the same text goes through as UTF-16, whatever the
// console's code page.
Status write_console(HANDLE handle, std::string_view bytes) {
  return write_console_with(bytes, [handle](std::wstring_view rest) -> Result<std::size_t> {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteConsoleW(handle, rest.data(), piece, &written, nullptr)) return last_error();
    return std::size_t{written};
  });
}

Status write_standard(DWORD which, std::string_view bytes) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  if (handle == nullptr) return Error("the process has no such standard handle");
  if (bytes.empty()) return success();
  return is_console(handle) ? write_console(handle, bytes) : write_file(handle, bytes);
}

}  // namespace

Status write_file_with(std::string_view bytes, const FileWrite& write) {
  return write_all_with(bytes, [&write](std::string_view rest) -> Result<WriteStep> {
    auto taken = write(rest);
    if (!taken) return std::move(taken).error();
    return WriteStep{WriteStep::Kind::wrote, taken.value()};
  });
}

Status write_console_with(std::string_view utf8, const ConsoleWrite& write) {
  while (!utf8.empty()) {
    // Pieces stay small (older consoles refuse large writes) and never end inside a UTF-8
    // sequence, which would show as U+FFFD on both sides of the cut.
    std::size_t piece = std::min(utf8.size(), console_piece_limit);
    if (piece < utf8.size()) {
      std::size_t cut = piece;
      while (cut > piece - 3 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
      piece = cut;
    }
    const std::wstring text = win32::to_wide_lossy(utf8.substr(0, piece));
    // The loop counts bytes; the console counts UTF-16 units, two bytes each, so every count
    // crosses over exactly and a partial write resumes at the unit where it stopped (even
    // between the two halves of a surrogate pair, as the console takes them).
    constexpr std::size_t unit = sizeof(wchar_t);
    const std::string_view as_bytes(reinterpret_cast<const char*>(text.data()), text.size() * unit);
    auto written = write_all_with(as_bytes, [&write](std::string_view rest) -> Result<WriteStep> {
      auto taken = write(
          std::wstring_view(reinterpret_cast<const wchar_t*>(rest.data()), rest.size() / unit));
      if (!taken) return std::move(taken).error();
      return WriteStep{WriteStep::Kind::wrote, taken.value() * unit};
    });
    if (!written) return written;
    utf8.remove_prefix(piece);
  }
  return success();
}

Result<std::vector<std::string>> arguments(int /*argc*/, char** /*argv*/) {
  // The C runtime's argv went through the ANSI code page; the wide command line is the truth.
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return last_error().context("split the command line");
  std::vector<std::string> out;
  std::optional<Error> fault;
  for (int i = 0; i < count; ++i) {
    auto word = win32::to_utf8(words[i]);
    if (!word) {
      fault = Error(i == 0 ? std::string("the program name is not valid Unicode")
                           : "argument " + std::to_string(i) + " is not valid Unicode");
      break;
    }
    out.push_back(std::move(*word));
  }
  LocalFree(words);
  if (fault) return std::move(*fault);
  return out;
}

std::optional<std::string> environment_variable(const char* name) {
  const auto wide_name = win32::to_wide(name);
  if (!wide_name || wide_name->empty()) return std::nullopt;
  std::wstring value(256, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(wide_name->c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      // 0 is also the length of a value that is present and empty; any other failure counts
      // as absent.
      if (GetLastError() == ERROR_SUCCESS) return std::string();
      return std::nullopt;
    }
    if (length < value.size()) {
      value.resize(length);
      return win32::to_utf8(value);
    }
    // Too small: the length asked for includes the terminating NUL. The variable may grow
    // between the calls, hence the loop.
    value.resize(length);
  }
}

Status write_stdout(std::string_view bytes) { return write_standard(STD_OUTPUT_HANDLE, bytes); }

bool stderr_is_terminal() { return is_console(GetStdHandle(STD_ERROR_HANDLE)); }

void write_stderr(std::string_view bytes) { (void)write_standard(STD_ERROR_HANDLE, bytes); }

void release_standard_input_output() {
  // NUL in their place; the run holds copies of its own for the program.
  HANDLE nothing =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE}) {
    const HANDLE held = GetStdHandle(which);
    SetStdHandle(which, nothing != INVALID_HANDLE_VALUE ? nothing : nullptr);
    // A console's handles are the console's to keep; a pipe or a file is let go.
    if (held != nullptr && held != INVALID_HANDLE_VALUE && !is_console(held)) CloseHandle(held);
  }
}

void prepare() {
  // DLLs are loaded from the .exe's folder and System32 only (the WebView2 runtime's engine by
  // its absolute path), never from the current folder or PATH, where anyone may put one.
  if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    SetDllDirectoryW(L"");  // at least not the current folder
  }
}

void exit_process(int code) {
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace tavrik::process
