// The local processes on Windows: the image and command line of a process, its TCP listeners
// from the system's table, and Node.js's debug handler, which Node.js publishes in a named file
// mapping and which, run as a thread inside the process, starts its inspector.
#include "platform/local_processes.hpp"

// winsock2.h must come before windows.h's older socket declarations are seen.
#include <winsock2.h>
#include <ws2tcpip.h>
// After windows.h, which they need.
#include <iphlpapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/system_error.hpp"
#include "tcp_listeners.hpp"
#include "win32_text.hpp"

namespace tavrik::local {

namespace {

Error last_error() { return Error(platform::system_error_text(static_cast<int>(GetLastError()))); }

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Some calls fail with INVALID_HANDLE_VALUE, others with null: both hold nothing.
Handle owned(HANDLE handle) { return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

struct ViewUnmapper {
  void operator()(const void* view) const { UnmapViewOfFile(view); }
};
using View = std::unique_ptr<const void, ViewUnmapper>;

// Process ids are 32-bit on Windows; anything else names no process.
std::optional<DWORD> windows_pid(std::int64_t pid) {
  if (pid < 0 || pid > static_cast<std::int64_t>(MAXDWORD)) return std::nullopt;
  return static_cast<DWORD>(pid);
}

// ASCII letters only: the names looked for are ASCII, and no locale may change the comparison.
bool same_name(std::wstring_view a, std::wstring_view b) {
  const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
  return std::ranges::equal(a, b, [&](wchar_t x, wchar_t y) { return lower(x) == lower(y); });
}

Runtime runtime_of_file(std::wstring_view path) {
  const auto slash = path.find_last_of(L"\\/");
  const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  if (same_name(name, L"node.exe") || same_name(name, L"nodejs.exe")) return Runtime::node;
  if (same_name(name, L"deno.exe")) return Runtime::deno;
  return Runtime::other;
}

std::optional<std::wstring> image_path(HANDLE process) {
  std::wstring path(MAX_PATH, L'\0');
  for (int tries = 0; tries < 4; ++tries) {
    DWORD size = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
      path.resize(size);
      return path;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    path.resize(path.size() * 4);  // long paths go up to 32767 units
  }
  return std::nullopt;
}

// NtQueryInformationProcess's answer for ProcessCommandLineInformation: a counted UTF-16 string
// whose characters follow it in the same buffer.
struct CountedText {
  USHORT length;  // in bytes
  USHORT maximum_length;
  PWSTR buffer;
};
using QueryInformationProcess = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
constexpr ULONG process_command_line_information = 60;
constexpr LONG status_info_length_mismatch = static_cast<LONG>(0xC0000004);
constexpr LONG status_buffer_too_small = static_cast<LONG>(0xC0000023);

QueryInformationProcess query_information_process() {
  // ntdll is in every process; only the function is looked up, since no import library is kept
  // for it.
  static const auto function = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll == nullptr ? nullptr
                            : reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
                                  GetProcAddress(ntdll, "NtQueryInformationProcess")));
  }();
  return function;
}

std::optional<std::wstring> command_line_of(HANDLE process) {
  const QueryInformationProcess query = query_information_process();
  if (query == nullptr) return std::nullopt;
  // Aligned for the counted string at its start.
  std::vector<ULONG_PTR> buffer(512);
  for (int tries = 0; tries < 4; ++tries) {
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR));
    ULONG needed = 0;
    const LONG status =
        query(process, process_command_line_information, buffer.data(), size, &needed);
    if (status == status_info_length_mismatch || status == status_buffer_too_small) {
      if (needed <= size) return std::nullopt;
      buffer.resize(needed / sizeof(ULONG_PTR) + 1);
      continue;
    }
    if (status < 0 || needed < sizeof(CountedText)) return std::nullopt;
    CountedText text;
    std::memcpy(&text, buffer.data(), sizeof text);
    if (text.length == 0) return std::wstring();
    // The characters must lie inside what was written, wherever the string says they are.
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const auto chars = reinterpret_cast<std::uintptr_t>(text.buffer);
    const std::uintptr_t end = begin + std::min(needed, size);
    if (chars < begin + sizeof text || chars > end || end - chars < text.length) {
      return std::nullopt;
    }
    std::wstring line(text.length / sizeof(wchar_t), L'\0');
    std::memcpy(line.data(), text.buffer, line.size() * sizeof(wchar_t));
    return line;
  }
  return std::nullopt;
}

// The debug handler's mapping, named as Node.js names it, in this session's namespace where
// Node.js makes it.
std::wstring debug_handler_name(DWORD pid) {
  return L"Local\\node-debug-handler-" + std::to_wstring(pid);
}

bool publishes_debug_handler(DWORD pid) {
  return owned(OpenFileMappingW(FILE_MAP_READ, FALSE, debug_handler_name(pid).c_str())) != nullptr;
}

// The IP Helper API is loaded only when a process is looked at: the tool's other runs never need
// it.
using ExtendedTcpTable = decltype(&GetExtendedTcpTable);

ExtendedTcpTable extended_tcp_table() {
  static const auto function = [] {
    const HMODULE library = LoadLibraryExW(L"iphlpapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return library == nullptr ? nullptr
                              : reinterpret_cast<ExtendedTcpTable>(reinterpret_cast<void*>(
                                    GetProcAddress(library, "GetExtendedTcpTable")));
  }();
  return function;
}

// The listeners' table of one address family, as the system gives it.
Result<std::vector<unsigned char>> listener_table(ULONG family, DWORD& code) {
  const ExtendedTcpTable read_table = extended_tcp_table();
  if (read_table == nullptr) {
    code = ERROR_PROC_NOT_FOUND;
    return Error("the IP Helper API (iphlpapi.dll) could not be loaded");
  }
  std::vector<unsigned char> table(16384);
  // The table may grow between the calls.
  for (int tries = 0; tries < 8; ++tries) {
    DWORD size = static_cast<DWORD>(table.size());
    code = read_table(table.data(), &size, TRUE, family, TCP_TABLE_OWNER_PID_LISTENER, 0);
    if (code == NO_ERROR) {
      table.resize(std::min<std::size_t>(size, table.size()));
      return table;
    }
    if (code != ERROR_INSUFFICIENT_BUFFER) {
      return Error(platform::system_error_text(static_cast<int>(code)));
    }
    table.resize(std::max<std::size_t>(size, table.size()) + 4096);
  }
  return Error("the TCP table kept growing while it was read");
}

std::string address_text(int family, const void* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (inet_ntop(family, address, text, sizeof text) == nullptr) return std::string();
  return text;
}

std::uint16_t host_port(DWORD network_port) {
  return ntohs(static_cast<u_short>(network_port & 0xFFFF));
}

// The rows of a table, read within both the count it gives and the bytes it has.
template <typename Table, typename Row>
std::vector<Row> rows_of(std::span<const unsigned char> table) {
  DWORD count = 0;
  if (table.size() < sizeof count) return {};
  std::memcpy(&count, table.data(), sizeof count);
  const std::size_t start = offsetof(Table, table);
  const std::size_t fits = table.size() < start ? 0 : (table.size() - start) / sizeof(Row);
  std::vector<Row> rows(std::min<std::size_t>(count, fits));
  if (!rows.empty()) std::memcpy(rows.data(), table.data() + start, rows.size() * sizeof(Row));
  return rows;
}

Result<std::vector<Listener>> listeners_of(DWORD pid) {
  DWORD code = 0;
  auto v4 = listener_table(AF_INET, code);
  if (!v4) return std::move(v4).error().context("read the IPv4 TCP listeners");
  auto v6 = listener_table(AF_INET6, code);
  // A system without IPv6 has no table for it, and so no IPv6 listeners.
  if (!v6 && code != ERROR_NOT_SUPPORTED) {
    return std::move(v6).error().context("read the IPv6 TCP listeners");
  }
  return listeners_in(
      pid, v4.value(),
      v6 ? std::span<const unsigned char>(v6.value()) : std::span<const unsigned char>());
}

}  // namespace

std::vector<Listener> listeners_in(std::uint32_t pid, std::span<const unsigned char> ipv4_table,
                                   std::span<const unsigned char> ipv6_table) {
  std::vector<Listener> found;
  for (const auto& row : rows_of<MIB_TCPTABLE_OWNER_PID, MIB_TCPROW_OWNER_PID>(ipv4_table)) {
    if (row.dwOwningPid != pid) continue;
    IN_ADDR address{};
    address.S_un.S_addr = row.dwLocalAddr;
    // A listener on every address is reached on loopback.
    if (address.S_un.S_addr == htonl(INADDR_ANY)) address.S_un.S_addr = htonl(INADDR_LOOPBACK);
    found.push_back({address_text(AF_INET, &address), host_port(row.dwLocalPort)});
  }
  for (const auto& row : rows_of<MIB_TCP6TABLE_OWNER_PID, MIB_TCP6ROW_OWNER_PID>(ipv6_table)) {
    if (row.dwOwningPid != pid) continue;
    IN6_ADDR address{};
    std::memcpy(&address, row.ucLocalAddr, sizeof address);
    if (IN6_IS_ADDR_UNSPECIFIED(&address)) address = in6addr_loopback;
    std::string host = address_text(AF_INET6, &address);
    // A link-local address is reached only through its interface.
    if (row.dwLocalScopeId != 0 && IN6_IS_ADDR_LINKLOCAL(&address)) {
      host += "%" + std::to_string(row.dwLocalScopeId);
    }
    found.push_back({std::move(host), host_port(row.dwLocalPort)});
  }
  return found;
}

namespace {

Look failed_look(LookFailure failure, std::string text = {}) {
  Look look;
  look.failure = failure;
  look.failure_text = std::move(text);
  return look;
}

Look failure_from_last_error() {
  const DWORD code = GetLastError();
  if (code == ERROR_INVALID_PARAMETER) return failed_look(LookFailure::no_such_process);
  if (code == ERROR_ACCESS_DENIED) return failed_look(LookFailure::permission_denied);
  return failed_look(LookFailure::other, platform::system_error_text(static_cast<int>(code)));
}

// The start address the debug handler's mapping holds, for a process of `pointer_size` bytes
// per pointer.
Result<std::uint64_t> published_handler(DWORD pid, std::size_t pointer_size) {
  const Handle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, debug_handler_name(pid).c_str()));
  if (mapping == nullptr) {
    return last_error().context("the process publishes no debug handler");
  }
  const View view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
  if (view == nullptr) return last_error().context("map the debug handler's address");
  // Anyone in the session can make a mapping of that name: it is read only within the size it
  // really has.
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(view.get(), &region, sizeof region) == 0) {
    return last_error().context("map the debug handler's address");
  }
  if (region.RegionSize < pointer_size) return Error("the debug handler's mapping is too small");
  if (pointer_size == sizeof(std::uint32_t)) {
    std::uint32_t address = 0;
    std::memcpy(&address, view.get(), sizeof address);
    return std::uint64_t{address};
  }
  std::uint64_t address = 0;
  std::memcpy(&address, view.get(), sizeof address);
  return address;
}

// Whether `address` is code of a module loaded in the process: a thread started anywhere else
// would bring the process down. The mapping's contents are anyone's to write.
Status is_module_code(HANDLE process, std::uint64_t address) {
  MEMORY_BASIC_INFORMATION region{};
  if (address == 0 ||
      VirtualQueryEx(process, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
                     &region, sizeof region) == 0) {
    return Error("the published debug handler's address is not in the process");
  }
  constexpr DWORD executable =
      PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  if (region.State != MEM_COMMIT || region.Type != MEM_IMAGE ||
      (region.Protect & executable) == 0 || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
    return Error("the published debug handler's address is not code of the process");
  }
  return success();
}

Status run_debug_handler(DWORD pid) {
  constexpr DWORD rights = PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                           PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ;
  const Handle process(OpenProcess(rights, FALSE, pid));
  if (process == nullptr) return last_error().context("open the process");
  DWORD exit_code = 0;
  if (!GetExitCodeProcess(process.get(), &exit_code)) return last_error();
  if (exit_code != STILL_ACTIVE) return Error("the process has ended");
  // A 32-bit process publishes a 32-bit address.
  BOOL emulated = FALSE;
  if (!IsWow64Process(process.get(), &emulated)) return last_error();
  BOOL self_emulated = FALSE;
  IsWow64Process(GetCurrentProcess(), &self_emulated);
  const std::size_t pointer_size =
      emulated && !self_emulated ? sizeof(std::uint32_t) : sizeof(void*);
  auto address = published_handler(pid, pointer_size);
  if (!address) return std::move(address).error();
  if (auto code = is_module_code(process.get(), address.value()); !code) return code;

  const auto start =
      reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<std::uintptr_t>(address.value()));
  const Handle thread(CreateRemoteThread(process.get(), nullptr, 0, start, nullptr, 0, nullptr));
  if (thread == nullptr) return last_error().context("start the debug handler in the process");
  // The handler only wakes Node.js's own thread, which opens the inspector later; a process that
  // does not run it soon (suspended, or hung) is not waited for any longer.
  constexpr DWORD handler_wait_ms = 5000;
  const DWORD waited = WaitForSingleObject(thread.get(), handler_wait_ms);
  if (waited == WAIT_TIMEOUT) return Error("the debug handler did not return within 5 seconds");
  if (waited != WAIT_OBJECT_0) return last_error().context("wait for the debug handler");
  return success();
}

}  // namespace

Look look_at(std::int64_t pid) {
  const auto id = windows_pid(pid);
  if (!id) return failed_look(LookFailure::no_such_process);
  const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *id));
  if (process == nullptr) return failure_from_last_error();
  // A process that has ended keeps its id while anyone holds a handle on it.
  DWORD exit_code = 0;
  if (!GetExitCodeProcess(process.get(), &exit_code)) return failure_from_last_error();
  if (exit_code != STILL_ACTIVE) return failed_look(LookFailure::no_such_process);

  Look look;
  look.facts.pid = pid;
  const auto image = image_path(process.get());
  if (image) look.facts.runtime = runtime_of_file(*image);
  if (auto line = command_line_of(process.get())) {
    look.facts.command_line = win32::to_utf8_lossy(*line);
  } else if (image) {
    look.facts.command_line = win32::to_utf8_lossy(*image);
  }
  auto listeners = listeners_of(*id);
  if (!listeners) {
    const Error& error = listeners.error();
    std::string text = error.message();
    for (const auto& cause : error.causes()) text += ": " + cause;
    return failed_look(LookFailure::other, std::move(text));
  }
  look.facts.listeners = std::move(listeners).value();
  look.facts.can_open_inspector = publishes_debug_handler(*id);
  return look;
}

Status open_inspector(std::int64_t pid) {
  const std::string context = "cannot open the inspector of process " + std::to_string(pid);
  const auto id = windows_pid(pid);
  if (!id) return Error("no such process").context(context);
  if (auto ran = run_debug_handler(*id); !ran) return std::move(ran).error().context(context);
  return success();
}

std::vector<ProcessFacts> node_and_deno_processes() {
  std::vector<ProcessFacts> found;
  const Handle snapshot = owned(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (snapshot == nullptr) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    const std::wstring_view name(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH));
    if (runtime_of_file(name) == Runtime::other) continue;
    // Gone since the snapshot, or not this user's: not listed.
    Look look = look_at(entry.th32ProcessID);
    if (look.failure == LookFailure::none) found.push_back(std::move(look.facts));
  }
  std::ranges::sort(found, {}, &ProcessFacts::pid);
  return found;
}

}  // namespace tavrik::local
