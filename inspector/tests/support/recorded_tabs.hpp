// A window's tabs as the tests see them: every step a host would carry out, written as a line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "window_targets.hpp"

namespace tavrik::testing {

template <typename View>
struct RecordedTabs : View {
  RecordedTabs() = default;
  RecordedTabs(const RecordedTabs&) = delete;
  RecordedTabs& operator=(const RecordedTabs&) = delete;
  virtual ~RecordedTabs() = default;

  std::vector<std::string> lines;
  void open_tab(TabId tab, const std::string& title) override {
    lines.push_back("open " + std::to_string(tab) + " " + title);
  }
  void retitle_tab(TabId tab, const std::string& title) override {
    lines.push_back("title " + std::to_string(tab) + " " + title);
  }
  void deliver(TabId tab, const std::string& message) override {
    lines.push_back("deliver " + std::to_string(tab) + " " + message);
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

}  // namespace tavrik::testing
