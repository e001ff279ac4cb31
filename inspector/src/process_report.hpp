// What a Node.js process of a run tells the tool over the run's private channel: one line of JSON
// per process, written by the preload script. The channel is an input like any other: every line
// is bounded and every field checked before the tool acts on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "error_chain.hpp"

namespace tavrik {

// A pipe writes this much at once, whole, so reports of processes writing together never mix.
inline constexpr std::size_t max_report_bytes = 4096;

struct ProcessReport {
  std::int64_t pid = 0;
  std::int64_t ppid = 0;
  std::string script;  // the main script's path as the process resolved it; empty for none
  std::vector<std::string> arguments;
  std::string url;  // its inspector's WebSocket address, on 127.0.0.1
};

// One line, without its line feed.
Result<ProcessReport> parse_process_report(std::string_view line);

// Cuts the channel's bytes into lines. A line over the bound is dropped up to its end and
// reported once as an error, so a writer that goes wrong cannot make the tool hold its bytes.
class ReportLines {
 public:
  std::vector<Result<std::string>> feed(std::string_view bytes);

 private:
  std::string partial_;
  bool overlong_ = false;
};

}  // namespace tavrik
