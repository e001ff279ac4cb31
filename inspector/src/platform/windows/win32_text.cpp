/*
 * Converts text between the system's UTF-16 and the tool's UTF-8, either strictly or with
 * replacement characters, and turns error codes and environment variables into text. Each
 * conversion first asks for the output size with no buffer, then fills a buffer of exactly that
 * size, and refuses the text if the second call disagrees. system_message passes the system's text
 * through the lenient conversion.
 */
#include "win32_text.hpp"

#include <windows.h>

#include <climits>
#include <cstdio>

namespace tavrik::win32 {

namespace {

// The conversion functions count in int: longer text is refused, which no argument, variable,
// address or message comes near.
std::optional<std::string> utf8_from(std::wstring_view text, DWORD flags) {
  // Empty input returns at once, because the size query would give zero, which is taken below for
  // failure.
  if (text.empty()) return std::string();
  if (text.size() > INT_MAX) return std::nullopt;
  const int in_length = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, flags, text.data(), in_length, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  // With an explicit input length the count includes no terminating NUL, so out holds just the
  // converted text.
  std::string out(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, flags, text.data(), in_length, out.data(), length, nullptr,
                          nullptr) != length) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::wstring> wide_from(std::string_view text, DWORD flags) {
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX) return std::nullopt;
  const int in_length = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, text.data(), in_length, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, flags, text.data(), in_length, out.data(), length) != length) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<std::string> to_utf8(std::wstring_view text) {
  return utf8_from(text, WC_ERR_INVALID_CHARS);
}

std::optional<std::wstring> to_wide(std::string_view text) {
  return wide_from(text, MB_ERR_INVALID_CHARS);
}

std::string to_utf8_lossy(std::wstring_view text) { return utf8_from(text, 0).value_or(""); }

std::wstring to_wide_lossy(std::string_view text) { return wide_from(text, 0).value_or(L""); }

std::optional<std::string> system_message(std::uint32_t code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate buffer, which must be handed back with
  // LocalFree.
  if (length == 0 || buffer == nullptr) return std::nullopt;
  std::wstring_view text(buffer, length);
  // The system ends its texts with CR LF (Wine with CR CR LF).
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.remove_suffix(1);
  std::string message = to_utf8_lossy(text);
  // Freed only after the conversion, because text still points into buffer.
  LocalFree(buffer);
  if (message.empty()) return std::nullopt;
  return message;
}

std::string hresult_text(std::int32_t result) {
  const auto code = static_cast<std::uint32_t>(result);
  char hex[16];
  // The unsigned cast keeps a negative HRESULT's bits, so 0x80070002 prints as such, using 11 of
  // the 16 bytes.
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  return system_message(code).value_or("unknown error") + " (HRESULT " + hex + ")";
}

std::wstring environment_text(const wchar_t* name) {
  std::wstring value(256, L'\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    // The call returns the value's length when it fits, otherwise the size it needs including the
    // NUL; an unset variable gives 0 and so an empty string.
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    // Grow to the needed size and ask again, since the value may change between calls: a
    // 300-character value first returns 301, then 300 into the 301-wide buffer.
    value.resize(length);
  }
}

}  // namespace tavrik::win32
