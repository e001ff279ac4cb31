#include "rediscovery.hpp"

#include <utility>

namespace tavrik {

RediscoveryRules::RediscoveryRules(Rediscovery lookups, std::string shown)
    : lookups_(std::move(lookups)), shown_(std::move(shown)) {}

RediscoveryStep RediscoveryRules::start(LookKind kind) {
  running_ = kind;
  return RediscoveryStep{std::nullopt, kind};
}

RediscoveryStep RediscoveryRules::open(std::string address) {
  shown_ = address;
  return RediscoveryStep{std::move(address), std::nullopt};
}

RediscoveryStep RediscoveryRules::reload_requested() {
  if (!reloads_find_again()) return {};
  if (running_) {
    // A follow look cannot stand in for a reload: a reload opens the page even when unchanged.
    if (*running_ != LookKind::reload) reload_waiting_ = true;
    return {};
  }
  return start(LookKind::reload);
}

RediscoveryStep RediscoveryRules::follow_tick() {
  if (!follows() || running_ || reload_waiting_) return {};
  return start(LookKind::follow);
}

RediscoveryStep RediscoveryRules::target_lost() {
  if (!follows() || !reloads_find_again() || running_ || reload_waiting_) return {};
  return start(LookKind::catch_up);
}

RediscoveryStep RediscoveryRules::look_finished(const Result<std::string>& found) {
  if (!running_) return {};
  const LookKind kind = *running_;
  running_.reset();
  const bool was_absent = absent_;
  // A page opened while nothing answered must be opened again once something does.
  absent_ = !found.ok();
  if (kind == LookKind::reload) {
    // Found: open the target as it is now. Not found: reload what was shown, which then says that
    // its connection is gone and offers to reconnect.
    return open(found ? found.value() : shown_);
  }
  if (reload_waiting_) {
    reload_waiting_ = false;
    return start(LookKind::reload);
  }
  if (found && (found.value() != shown_ || was_absent)) return open(found.value());
  return {};
}

}  // namespace tavrik
