/*
 * Finds the WebView2 engine DLL to load and the folder where WebView2 keeps its user data.
 * find_runtime uses a fixed-version folder named in the environment when one is set. Otherwise it
 * walks the channels in the order channel_search_order derives from the settings, and checks the
 * registry per machine and then per user for each. It skips folders that have no parseable version
 * in their name, are older than the minimum, or lack the engine, and names each one it skipped in
 * the error. choose_user_data_folder tries the environment's folder, then one beside the exe, then
 * one under local application data, and checks the last two by writing a file into them.
 */
#include "webview2_runtime.hpp"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "platform/system_error.hpp"
#include "win32_text.hpp"

namespace tavrik::webview2 {

namespace {

using tavrik::win32::to_utf8_lossy;

// entry_of and channel_search_order index channel_entries by a Channel's numeric value, so each
// row must sit at its channel's value.
struct ChannelEntry {
  Channel channel;
  const wchar_t* client_state_key;  // where the updater registers the channel's runtime
  const char* name;
};

// This row order, most stable first, is also the default search order.
constexpr ChannelEntry channel_entries[] = {
    {Channel::stable,
     L"Software\\Microsoft\\EdgeUpdate\\ClientState\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}",
     "stable"},
    {Channel::beta,
     L"Software\\Microsoft\\EdgeUpdate\\ClientState\\{2CD8A007-E189-409D-A2C8-9AF4EF3C72AA}",
     "beta"},
    {Channel::dev,
     L"Software\\Microsoft\\EdgeUpdate\\ClientState\\{0D50BFEC-CD6A-4F9A-964C-C7416E3ACB10}",
     "dev"},
    {Channel::canary,
     L"Software\\Microsoft\\EdgeUpdate\\ClientState\\{65C35B14-6C1D-4122-AC46-7148CC9D6497}",
     "canary"},
};

// Only defined for the four channels in the table; any other value indexes past its end.
const ChannelEntry& entry_of(Channel channel) {
  return channel_entries[static_cast<std::size_t>(channel)];
}

constexpr char download_advice[] =
    "install the WebView2 runtime from https://developer.microsoft.com/microsoft-edge/webview2/ "
    "(Windows 11 has it already), or set WEBVIEW2_BROWSER_EXECUTABLE_FOLDER to the folder of a "
    "fixed-version runtime";

// Strips spaces and tabs only, from both ends: L" 1\t" gives L"1".
std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  return text;
}

// False both for directories and for paths whose attributes cannot be read.
bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Everything before the last separator of either kind: "C:\a\b.exe" gives "C:\a", "C:\b.exe" gives
// "C:", and a bare "b.exe" gives an empty string.
std::wstring folder_of(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// The size limit of 3 leaves a drive root such as "C:\" whole, while "D:\rt\\" becomes "D:\rt".
std::wstring without_trailing_separators(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

// Only UNC paths and a drive letter followed by a separator count. Drive-relative "C:foo" and
// rooted "\foo" are treated as relative.
bool is_absolute(std::wstring_view path) {
  return path.starts_with(L"\\\\") || path.starts_with(L"//") ||
         (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'));
}

std::wstring full_path(const std::wstring& path) {
  std::wstring out(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(out.size()), out.data(), nullptr);
    // On failure the path is used exactly as given.
    if (length == 0) return path;
    // A length below the buffer size is the copied length, without its NUL. Otherwise it is the
    // size needed, NUL included, so the buffer grows to that size and the call repeats.
    if (length < out.size()) {
      out.resize(length);
      return out;
    }
    out.resize(length);
  }
}

// The runtime folder a channel's updater registered, in the 32-bit view where the (32-bit)
// updater writes it.
std::optional<std::wstring> registered_folder(HKEY root, const wchar_t* key_path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, key_path, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::optional<std::wstring> folder;
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer, to learn the type and the size in bytes. Only string types
  // are read further.
  if (RegQueryValueExW(key, L"EBWebView", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One wide character more than the reported size, so the text is NUL-terminated even if the
    // stored value has no NUL.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, L"EBWebView", nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                         &size) == ERROR_SUCCESS) {
      // The second query reports the bytes it actually wrote, which may be fewer than the buffer
      // holds.
      value.resize(std::min<std::size_t>(size / sizeof(wchar_t), value.size()));
      value.resize(std::wstring_view(value.c_str()).size());  // the stored NUL, if any
      if (type == REG_EXPAND_SZ) {
        // Called with a zero size, it returns the needed size including the NUL. If expansion
        // fails, the unexpanded text is kept.
        const DWORD needed = ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
        std::wstring expanded(needed, L'\0');
        if (needed != 0 && ExpandEnvironmentStringsW(value.c_str(), expanded.data(), needed) != 0) {
          expanded.resize(std::wstring_view(expanded.c_str()).size());
          value = std::move(expanded);
        }
      }
      // An empty value counts the same as a missing one.
      if (!value.empty()) folder = std::move(value);
    }
  }
  RegCloseKey(key);
  return folder;
}

// Joins the words as "a", "a and b", or "a, b and c". An empty list gives an empty string.
std::string listed(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i != 0) out += i + 1 == words.size() ? " and " : ", ";
    out += words[i];
  }
  return out;
}

// Creates the folder, and the folders above it, unless it exists.
DWORD create_folder(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return ERROR_SUCCESS;
  DWORD error = GetLastError();
  // A missing parent is created first, recursively, and then this folder is tried again.
  if (error == ERROR_PATH_NOT_FOUND) {
    const std::wstring parent = folder_of(path);
    // Stops when no shorter parent exists, for example at a bare drive, so the recursion always
    // ends.
    if (parent.empty() || parent.size() >= path.size()) return error;
    error = create_folder(parent);
    if (error != ERROR_SUCCESS) return error;
    if (CreateDirectoryW(path.c_str(), nullptr)) return ERROR_SUCCESS;
    error = GetLastError();
  }
  // An existing path counts as success only if it is a directory. A file with that name gives
  // ERROR_DIRECTORY.
  if (error != ERROR_ALREADY_EXISTS) return error;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
             ? ERROR_SUCCESS
             : ERROR_DIRECTORY;
}

// Creates the folder unless it exists, and writes and deletes a file in it. Nothing when that
// worked, else why not.
std::optional<std::string> unusable_because(const std::wstring& folder) {
  DWORD error = create_folder(folder);
  if (error == ERROR_SUCCESS) {
    // The process id keeps concurrent processes from colliding under CREATE_NEW. Delete-on-close
    // removes the file when CloseHandle runs.
    const std::wstring probe =
        folder + L"\\.tavrik-write-test-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error = GetLastError();
    } else {
      CloseHandle(file);
    }
  }
  if (error == ERROR_SUCCESS) return std::nullopt;
  return platform::system_error_text(static_cast<int>(error));
}

}  // namespace

// Takes exactly parts.size() dot-separated runs of decimal digits and nothing else. An empty part,
// as in "1..2", a sign, or trailing text all give nullopt. Leading zeros are accepted.
std::optional<RuntimeVersion> parse_runtime_version(std::wstring_view text) {
  RuntimeVersion version;
  for (std::size_t part = 0; part < version.parts.size(); ++part) {
    if (part != 0) {
      if (text.empty() || text.front() != L'.') return std::nullopt;
      text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9') {
      value = value * 10 + static_cast<std::uint64_t>(text[digits] - L'0');
      // Checked after each digit: the value is at most 4294967295 before the next digit is added,
      // so multiplying by 10 and adding 9 cannot wrap the 64-bit accumulator.
      if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    version.parts[part] = static_cast<std::uint32_t>(value);
    text.remove_prefix(digits);
  }
  if (!text.empty()) return std::nullopt;
  return version;
}

std::string to_string(const RuntimeVersion& version) {
  std::string out;
  for (const auto part : version.parts) {
    if (!out.empty()) out += '.';
    out += std::to_string(part);
  }
  return out;
}

RuntimeSettings RuntimeSettings::from_environment() {
  using win32::environment_text;
  return {environment_text(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER"),
          environment_text(L"WEBVIEW2_RELEASE_CHANNEL_PREFERENCE"),
          environment_text(L"WEBVIEW2_RELEASE_CHANNELS"),
          environment_text(L"WEBVIEW2_CHANNEL_SEARCH_KIND")};
}

std::vector<Channel> channel_search_order(const RuntimeSettings& settings) {
  // WEBVIEW2_RELEASE_CHANNELS: comma-separated channel numbers, 0 stable to 3 canary; entries
  // that are not one of them are passed over.
  bool wanted[4] = {false, false, false, false};
  bool any = false;
  std::wstring_view list = settings.release_channels;
  while (!list.empty()) {
    const auto comma = list.find(L',');
    const std::wstring_view item = trimmed(list.substr(0, comma));
    list = comma == std::wstring_view::npos ? std::wstring_view() : list.substr(comma + 1);
    // Only single digits 0 to 3 count. "1, 3" selects beta and canary, while "12" or "x" are
    // skipped. If no entry is valid, all four channels stay in.
    if (item.size() == 1 && item[0] >= L'0' && item[0] <= L'3') {
      wanted[item[0] - L'0'] = true;
      any = true;
    }
  }
  std::vector<Channel> order;
  for (const auto& entry : channel_entries) {
    if (!any || wanted[static_cast<std::size_t>(entry.channel)]) order.push_back(entry.channel);
  }
  // The newer WEBVIEW2_CHANNEL_SEARCH_KIND (1: least stable first) decides when it is set; the
  // older WEBVIEW2_RELEASE_CHANNEL_PREFERENCE (1: the same) otherwise.
  const std::wstring_view search_kind = trimmed(settings.channel_search_kind);
  // Any non-empty search kind takes over. A kind of "0" keeps the stable-first order even when the
  // preference is "1".
  const bool least_stable_first = !search_kind.empty()
                                      ? search_kind == L"1"
                                      : trimmed(settings.release_channel_preference) == L"1";
  // Reversing the table order puts canary first.
  if (least_stable_first) std::reverse(order.begin(), order.end());
  return order;
}

// Chosen at build time for the target architecture, so a 32-bit build looks for the x86 engine
// even on 64-bit Windows.
const wchar_t* engine_path_in_runtime() {
#if defined(__aarch64__) || defined(_M_ARM64)
  return L"EBWebView\\arm64\\EmbeddedBrowserWebView.dll";
#elif defined(__x86_64__) || defined(_M_X64)
  return L"EBWebView\\x64\\EmbeddedBrowserWebView.dll";
#else
  return L"EBWebView\\x86\\EmbeddedBrowserWebView.dll";
#endif
}

Result<Runtime> find_runtime(const RuntimeSettings& settings, const std::wstring& exe_path) {
  const std::string engine_name = to_utf8_lossy(engine_path_in_runtime());
  const std::wstring_view fixed = trimmed(settings.browser_executable_folder);
  if (!fixed.empty()) {
    std::wstring folder(fixed);
    // A relative folder is resolved against the exe's folder, not the current directory.
    if (!is_absolute(folder)) folder = folder_of(exe_path) + L"\\" + folder;
    // full_path resolves "." and ".." components before the engine is looked for.
    folder = without_trailing_separators(full_path(folder));
    const std::wstring engine = folder + L"\\" + engine_path_in_runtime();
    if (is_file(engine)) return Runtime{engine, RuntimeKind::fixed_version};
    return Error("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER names " + to_utf8_lossy(folder) +
                 ", which holds no " + engine_name +
                 "; set it to the folder of a fixed-version WebView2 runtime, or remove it to use "
                 "the installed runtime");
  }

  const std::vector<Channel> order = channel_search_order(settings);
  std::vector<std::string> channel_names;
  std::vector<std::string> passed_over;
  for (const Channel channel : order) {
    const ChannelEntry& entry = entry_of(channel);
    channel_names.emplace_back(entry.name);
    // Within a channel, the per-machine entry is tried before the per-user one. Channel order
    // always outranks this.
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      const auto registered = registered_folder(root, entry.client_state_key);
      if (!registered) continue;
      const std::wstring folder = without_trailing_separators(*registered);
      const std::string where =
          std::string(entry.name) +
          (root == HKEY_LOCAL_MACHINE ? " per machine at " : " per user at ") +
          to_utf8_lossy(folder);
      // The folder's last component is the runtime's version.
      const std::wstring name = folder.substr(folder.find_last_of(L"\\/") + 1);
      const auto version = parse_runtime_version(name);
      if (!version) {
        passed_over.push_back(where + " (no version in its name)");
        continue;
      }
      // Each rejection is recorded with the reason, so the final error can list every installation
      // it skipped.
      if (*version < minimum_runtime_version) {
        passed_over.push_back(where + " (version " + to_string(*version) + ", older than " +
                              to_string(minimum_runtime_version) + ")");
        continue;
      }
      const std::wstring engine = folder + L"\\" + engine_path_in_runtime();
      if (!is_file(engine)) {
        passed_over.push_back(where + " (no " + engine_name + ")");
        continue;
      }
      // The first usable runtime wins, and any later channels are not read.
      return Runtime{engine, RuntimeKind::installed};
    }
  }

  std::string message =
      "no usable WebView2 runtime: looked for WebView2Loader.dll beside " +
      to_utf8_lossy(exe_path) + ", and for the EBWebView value of the WebView2 runtime's " +
      listed(channel_names) + (channel_names.size() == 1 ? " channel" : " channels") +
      " under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER"
      "\\Software\\Microsoft\\EdgeUpdate\\ClientState (32-bit view)";
  // "found none" means no channel had a registry entry at all. Otherwise each skipped entry is
  // named with its reason.
  if (passed_over.empty()) {
    message += ", and found none";
  } else {
    message += ", and passed over " + listed(passed_over);
  }
  return Error(message + "; " + download_advice);
}

Result<UserDataFolder> choose_user_data_folder(const std::wstring& exe_path,
                                               const std::wstring& from_environment,
                                               const std::wstring& local_app_data) {
  // A non-empty environment value is returned as written, untrimmed and untested. Only the folder
  // beside the exe comes back with the flag set.
  if (!trimmed(from_environment).empty()) return UserDataFolder{from_environment, false};
  // "C:\t\app.exe" gives "C:\t\app.exe.WebView2".
  const std::wstring beside = exe_path + L".WebView2";
  const auto beside_fault = unusable_because(beside);
  if (!beside_fault) return UserDataFolder{beside, true};
  if (local_app_data.empty()) {
    return Error("WebView2 cannot keep its user data in " + to_utf8_lossy(beside) + " (" +
                 *beside_fault + ") and the user has no local application data folder");
  }
  const std::wstring fallback =
      without_trailing_separators(local_app_data) + L"\\tavrik_inspector\\WebView2";
  const auto fallback_fault = unusable_because(fallback);
  if (!fallback_fault) return UserDataFolder{fallback, false};
  return Error("WebView2 can keep its user data neither in " + to_utf8_lossy(beside) + " (" +
               *beside_fault + ") nor in " + to_utf8_lossy(fallback) + " (" + *fallback_fault +
               "); set WEBVIEW2_USER_DATA_FOLDER to a folder you can write");
}

}  // namespace tavrik::webview2
