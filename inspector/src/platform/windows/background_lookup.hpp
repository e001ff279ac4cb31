// One lookup of the frontend address run on a thread-pool thread, because it blocks on the
// inspector (for seconds when it is down), with its answer posted back to the window.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "error_chain.hpp"
#include "rediscovery.hpp"

namespace tavrik::shell::win32 {

class BackgroundLookup {
 public:
  // Starts the lookup; `message` is posted to `window` once the answer is in. Null when no
  // thread could be had.
  static std::unique_ptr<BackgroundLookup> start(const FrontendLookup& lookup, HWND window,
                                                 UINT message);
  // The answer may still come: it is dropped, and nothing is posted any more.
  ~BackgroundLookup();
  BackgroundLookup(const BackgroundLookup&) = delete;
  BackgroundLookup& operator=(const BackgroundLookup&) = delete;

  // The answer, once the message came; empty before.
  std::optional<Result<std::string>> take_answer();

 private:
  struct Shared;
  explicit BackgroundLookup(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  static DWORD WINAPI run(void* context);
  std::shared_ptr<Shared> shared_;
};

}  // namespace tavrik::shell::win32
