/*
 * Checks the one-line JSON report a preload writes for each process (pid, ppid, script, args and a
 * loopback WebSocket url), and splits the byte stream carrying those reports into lines.
 * parse_process_report refuses a report at its first missing, mistyped or out-of-range member.
 * ReportLines keeps a partial line across feed calls and drops any line longer than
 * max_report_bytes with a single error.
 */
#include "process_report.hpp"

#include <nlohmann/json.hpp>

#include "ascii.hpp"

namespace tavrik {

namespace {

using Json = nlohmann::json;

// Pids on Linux and Windows fit in 32 bits; anything else is not a process.
constexpr std::int64_t largest_pid = 0xFFFFFFFF;

Result<std::int64_t> read_pid(const Json& report, const char* name) {
  const auto member = report.find(name);
  if (member == report.end() || !member->is_number_integer()) {
    return Error(std::string("report has no integer ") + name);
  }
  // The reader keeps every non-negative number unsigned, so zero comes this way too.
  const bool in_range =
      member->is_number_unsigned()
          ? member->get<std::uint64_t>() >= 1 && member->get<std::uint64_t>() <= largest_pid
          : member->get<std::int64_t>() >= 1 && member->get<std::int64_t>() <= largest_pid;
  // The unsigned branch compares as uint64, so a number beyond the int64 range fails rather than
  // wrapping; zero and negatives fail the lower bound.
  if (!in_range) return Error(std::string("report's ") + name + " is not a process id");
  // Within 1 to largest_pid the signed read is exact.
  return member->get<std::int64_t>();
}

// "ws://127.0.0.1:PORT/ID": the preload opens on the loopback address only, with a port the
// system picked and Node.js's id of a UUID's characters.
Status check_url(std::string_view url) {
  constexpr std::string_view prefix = "ws://127.0.0.1:";
  if (!url.starts_with(prefix)) return Error("report's url is not on ws://127.0.0.1");
  std::string_view rest = url.substr(prefix.size());
  std::size_t digits = 0;
  std::uint32_t port = 0;
  // Reading up to six digits lets a sixth one mark the port as too long, while port stays at most
  // 999999 and cannot overflow.
  while (digits < rest.size() && digits < 6 && ascii::is_digit(rest[digits])) {
    port = port * 10 + static_cast<std::uint32_t>(rest[digits] - '0');
    ++digits;
  }
  if (digits == 0 || digits > 5 || rest[0] == '0' || port > 65535 || digits == rest.size() ||
      rest[digits] != '/') {
    return Error("report's url has no valid port");
  }
  const std::string_view id = rest.substr(digits + 1);
  if (id.empty() || id.size() > 64) return Error("report's url has no valid target id");
  for (const char c : id) {
    if (!ascii::is_digit(c) && !ascii::is_alpha(c) && c != '-') {
      return Error("report's url has no valid target id");
    }
  }
  return success();
}

}  // namespace

Result<ProcessReport> parse_process_report(std::string_view line) {
  // The bound is checked before anything is parsed.
  if (line.size() > max_report_bytes) return Error("report is longer than its bound");
  Json report;
  try {
    // The reader takes NUL for the end of its input; no JSON text holds one.
    if (line.find('\0') != std::string_view::npos) return Error("report is not valid JSON");
    report = Json::parse(line);
  } catch (const Json::exception&) {
    return Error("report is not valid JSON");
  }
  if (!report.is_object()) return Error("report is not a JSON object");
  ProcessReport out;
  auto pid = read_pid(report, "pid");
  if (!pid) return std::move(pid).error();
  auto ppid = read_pid(report, "ppid");
  if (!ppid) return std::move(ppid).error();
  out.pid = pid.value();
  out.ppid = ppid.value();

  const auto script = report.find("script");
  if (script == report.end() || !script->is_string()) return Error("report has no string script");
  out.script = script->get<std::string>();
  const auto arguments = report.find("args");
  if (arguments == report.end() || !arguments->is_array()) {
    return Error("report has no array args");
  }
  for (const auto& argument : *arguments) {
    if (!argument.is_string()) return Error("report's args are not all strings");
    out.arguments.push_back(argument.get<std::string>());
  }
  const auto url = report.find("url");
  if (url == report.end() || !url->is_string()) return Error("report has no string url");
  out.url = url->get<std::string>();
  if (auto checked = check_url(out.url); !checked) return std::move(checked).error();
  return out;
}

std::vector<Result<std::string>> ReportLines::feed(std::string_view bytes) {
  std::vector<Result<std::string>> lines;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!overlong_) {
      // Once a line passes the bound, one error is reported and the rest of that line, up to its
      // '\n', is skipped.
      if (partial_.size() + piece.size() > max_report_bytes) {
        overlong_ = true;
        partial_.clear();
        lines.push_back(
            Error("report is longer than " + std::to_string(max_report_bytes) + " bytes"));
      } else {
        partial_.append(piece);
      }
    }
    // Without a '\n' the piece stays in partial_ until a later feed ends the line.
    if (end == std::string_view::npos) break;
    // The line goes out without its '\n'; an empty line comes out as an empty string.
    if (!overlong_) lines.push_back(std::move(partial_));
    // Clearing puts the moved-from string into a known empty state for the next line.
    partial_.clear();
    overlong_ = false;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace tavrik
