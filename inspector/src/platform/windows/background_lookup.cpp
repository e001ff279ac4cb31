#include "background_lookup.hpp"

#include <utility>

namespace tavrik::shell::win32 {

// What the worker and the view share; the worker posts to the window only while the view is
// still there to take the answer.
struct BackgroundLookup::Shared {
  FrontendLookup lookup;
  UINT message = 0;
  SRWLOCK lock = SRWLOCK_INIT;
  HWND window = nullptr;                     // under the lock; cleared when the view goes
  std::optional<Result<std::string>> found;  // under the lock
};

DWORD WINAPI BackgroundLookup::run(void* context) {
  const std::unique_ptr<std::shared_ptr<Shared>> held(
      static_cast<std::shared_ptr<Shared>*>(context));
  Shared& shared = **held;
  auto found = shared.lookup();
  AcquireSRWLockExclusive(&shared.lock);
  shared.found = std::move(found);
  if (shared.window != nullptr) PostMessageW(shared.window, shared.message, 0, 0);
  ReleaseSRWLockExclusive(&shared.lock);
  return 0;
}

std::unique_ptr<BackgroundLookup> BackgroundLookup::start(const FrontendLookup& lookup, HWND window,
                                                          UINT message) {
  auto shared = std::make_shared<Shared>();
  shared->lookup = lookup;
  shared->message = message;
  shared->window = window;
  auto* context = new std::shared_ptr<Shared>(shared);
  if (!QueueUserWorkItem(run, context, WT_EXECUTELONGFUNCTION)) {
    delete context;
    return nullptr;
  }
  return std::unique_ptr<BackgroundLookup>(new BackgroundLookup(std::move(shared)));
}

BackgroundLookup::~BackgroundLookup() {
  AcquireSRWLockExclusive(&shared_->lock);
  shared_->window = nullptr;
  ReleaseSRWLockExclusive(&shared_->lock);
}

std::optional<Result<std::string>> BackgroundLookup::take_answer() {
  AcquireSRWLockExclusive(&shared_->lock);
  std::optional<Result<std::string>> found = std::move(shared_->found);
  shared_->found.reset();
  ReleaseSRWLockExclusive(&shared_->lock);
  return found;
}

}  // namespace tavrik::shell::win32
