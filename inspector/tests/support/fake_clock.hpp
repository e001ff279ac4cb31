// A clock whose time moves only when something sleeps on it, for rules that wait and retry.
#pragma once

#include <chrono>
#include <vector>

#include "discovery.hpp"

namespace tavrik::testing {

class FakeClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point now() override {
    ++readings;
    return current;
  }
  void sleep_for(std::chrono::milliseconds duration) override {
    sleeps.push_back(duration);
    current += duration;
  }
  std::chrono::steady_clock::time_point current{};
  int readings = 0;
  std::vector<std::chrono::milliseconds> sleeps;
};

}  // namespace tavrik::testing
