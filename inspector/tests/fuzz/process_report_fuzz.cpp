// The channel a run's processes report on: the input's bytes arrive in pieces (the first byte
// picks their size), are cut into lines and each line is read as a report. Every line handed on is
// within the bound, and every report read has pids in range and a loopback inspector address; a
// report read, written out again, reads the same.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "process_report.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = tavrik::fuzz::as_text(data, size);
  std::size_t piece = 1;
  if (!input.empty()) {
    piece = static_cast<unsigned char>(input.front()) + 1;
    input.remove_prefix(1);
  }
  tavrik::ReportLines lines;
  while (!input.empty()) {
    const std::string_view bytes = input.substr(0, piece);
    input.remove_prefix(bytes.size());
    for (auto& line : lines.feed(bytes)) {
      if (!line) continue;
      TAVRIK_FUZZ_CHECK(line.value().size() <= tavrik::max_report_bytes);
      TAVRIK_FUZZ_CHECK(line.value().find('\n') == std::string::npos);
      const auto report = tavrik::parse_process_report(line.value());
      if (!report) continue;
      const tavrik::ProcessReport& read = report.value();
      TAVRIK_FUZZ_CHECK(read.pid >= 1 && read.pid <= 0xFFFFFFFF);
      TAVRIK_FUZZ_CHECK(read.ppid >= 1 && read.ppid <= 0xFFFFFFFF);
      TAVRIK_FUZZ_CHECK(read.url.starts_with("ws://127.0.0.1:"));
      const nlohmann::json again = {{"pid", read.pid},
                                    {"ppid", read.ppid},
                                    {"script", read.script},
                                    {"args", read.arguments},
                                    {"url", read.url}};
      const auto reread = tavrik::parse_process_report(again.dump());
      TAVRIK_FUZZ_CHECK(reread.ok());
      TAVRIK_FUZZ_CHECK(reread.value().pid == read.pid && reread.value().script == read.script &&
                        reread.value().arguments == read.arguments &&
                        reread.value().url == read.url);
    }
  }
  return 0;
}
