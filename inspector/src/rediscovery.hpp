// Finding the frontend again on the same inspector: what a user's reload and following the
// inspector decide, whatever window host carries the decisions out. The host runs each look away
// from its event loop (a look blocks on the inspector) and reports its answer back here.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "error_chain.hpp"

namespace tavrik {

// One way of finding the frontend address again. Each call blocks while it talks to the inspector.
using FrontendLookup = std::function<Result<std::string>()>;

struct Rediscovery {
  // The whole discovery, retries included: run for F5 / Ctrl+R and for the page's own reload.
  // Empty: a reload reloads the page as it is.
  FrontendLookup full;
  // One attempt, no retry: run about once a second while the window follows the inspector. Empty:
  // nothing is watched and no timer runs.
  FrontendLookup once;
};

// How often a following window looks at the inspector.
inline constexpr int follow_interval_ms = 1000;

enum class LookKind {
  reload,    // the user's reload: the whole discovery
  follow,    // one attempt of following
  catch_up,  // following, the target's session just closed: the whole discovery, its retries
             // catching a restarting process as soon as it listens; opens only what changed
};

// What the host does after an event, in this order: open an address, then start a look.
struct RediscoveryStep {
  std::optional<std::string> open;
  std::optional<LookKind> start_look;

  bool operator==(const RediscoveryStep&) const = default;
};

// The rules of one view's frontend: one look at a time, a reload asked for during a follow look
// carried out when that look ends, a changed address (or one back after an absence) opened.
class RediscoveryRules {
 public:
  RediscoveryRules(Rediscovery lookups, std::string shown);

  // Whether a reload is the host's to replace by a look. If not, the web view reloads by itself.
  bool reloads_find_again() const { return static_cast<bool>(lookups_.full); }
  // Whether the host runs a timer that calls follow_tick every follow_interval_ms.
  bool follows() const { return static_cast<bool>(lookups_.once); }

  // F5, Ctrl+R or the page's own reload. The host consumes the key whenever reloads_find_again.
  RediscoveryStep reload_requested();
  // The follow timer fired.
  RediscoveryStep follow_tick();
  // The window's own session on the target closed: the process ended or is restarting. While
  // following, a look starts at once instead of at the next tick.
  RediscoveryStep target_lost();
  // The look last started has its answer. An error also stands for a look that could not start.
  RediscoveryStep look_finished(const Result<std::string>& found);

  // The lookup to run for a look the rules started.
  const FrontendLookup& lookup_for(LookKind kind) const {
    return kind == LookKind::follow ? lookups_.once : lookups_.full;
  }
  // The frontend address shown, in its composed form; the host tells of pages it opened itself.
  const std::string& shown() const { return shown_; }
  void set_shown(std::string address) { shown_ = std::move(address); }
  bool looking() const { return running_.has_value(); }

 private:
  RediscoveryStep start(LookKind kind);
  RediscoveryStep open(std::string address);

  Rediscovery lookups_;
  std::string shown_;
  std::optional<LookKind> running_;
  bool reload_waiting_ = false;  // asked for while a follow look ran
  bool absent_ = false;          // the last look found no inspector
};

}  // namespace tavrik
