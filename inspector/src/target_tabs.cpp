/*
 * Turns the worker relay's steps into actions on a window's tabs. Every public handler passes the
 * relay's output through carry. carry keeps tabs_ (each worker tab shown, by id, ended ones
 * included) and live_ (each running worker's path, mapped to its tab) in step. Tab ids come from
 * ++last_tab_, so the first worker tab is 1 and ids are never reused. Labels are built by
 * worker_tab_title, and the tool's session address is read from the frontend's query.
 */
#include "target_tabs.hpp"

#include <utility>

#include "utf8.hpp"

namespace tavrik {

namespace {

// Characters a tab label shows before it is cut; about what a tab strip shows of a title.
constexpr std::size_t title_characters = 60;
// Appended after the cut, so an ended label can run past title_characters by this mark.
constexpr std::string_view ended_mark = " (ended)";

// Takes one decoded character. Single bytes up to 0x20, space included, and 0x7F count, as do
// U+0080 to U+009F and the two separators.
bool is_space_or_control(std::string_view character) {
  if (character.size() == 1) {
    const auto byte = static_cast<unsigned char>(character[0]);
    return byte <= 0x20 || byte == 0x7f;
  }
  // C1 controls, and the line and paragraph separators that would break a label.
  return character == "\xC2\x85" ||
         (character.size() == 2 && character[0] == '\xC2' &&
          static_cast<unsigned char>(character[1]) < 0xA0) ||
         character == "\xE2\x80\xA8" || character == "\xE2\x80\xA9";
}

// The value of a query parameter `name` of `address`, as far as the frontend reads it: up to the
// next '&' or '#'.
std::optional<std::string_view> query_value(std::string_view address, std::string_view name) {
  const std::size_t query = address.find('?');
  if (query == std::string_view::npos) return std::nullopt;
  std::string_view rest = address.substr(query + 1);
  rest = rest.substr(0, rest.find('#'));
  while (!rest.empty()) {
    const std::size_t end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    // The name must be followed by '='. For "x?a=1&ws=h:9229/p#f" the name "ws" gives "h:9229/p",
    // while "ws=" gives an empty value and a bare "ws" gives none. No percent-decoding is done.
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
      return pair.substr(name.size() + 1);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace

// Invalid bytes and space or control characters only set a pending space. It is written just
// before the next visible character, so runs collapse to one space and leading or trailing runs
// vanish.
std::string worker_tab_title(std::string_view title, bool ended) {
  std::string label;
  std::size_t characters = 0;
  bool space = false;
  while (!title.empty()) {
    std::size_t length = utf8_sequence_length(title);
    const bool valid = length != 0;
    if (!valid) length = 1;
    const std::string_view character = title.substr(0, length);
    title.remove_prefix(length);
    if (!valid || is_space_or_control(character)) {
      space = !label.empty();
      continue;
    }
    // A space held back counts only with the character after it.
    if (characters + (space ? 2 : 1) > title_characters) {
      label += "\xE2\x80\xA6";  // an ellipsis: the title goes on
      break;
    }
    if (space) {
      label += ' ';
      ++characters;
      space = false;
    }
    label += character;
    ++characters;
  }
  // A title that is all spaces, controls or invalid bytes is labelled "worker".
  if (label.empty()) label = "worker";
  if (ended) label += ended_mark;
  return label;
}

// Tries ws before wss, and a rejected ws value still lets wss be tried. Every byte must be from
// 0x21 to 0x7E, so spaces and non-ASCII bytes are refused, whether char is signed or not.
std::optional<std::string> session_address_of(std::string_view frontend_address) {
  constexpr std::size_t longest = 2048;
  for (const auto& [name, scheme] : {std::pair{"ws", "ws://"}, std::pair{"wss", "wss://"}}) {
    const auto value = query_value(frontend_address, name);
    if (!value || value->empty() || value->size() > longest) continue;
    bool plain = true;
    for (const char c : *value) plain = plain && c > 0x20 && c < 0x7f;
    if (plain) return scheme + std::string(*value);
  }
  return std::nullopt;
}

TargetTabs::TargetTabs(RelayLimits limits, RelayRole role) : relay_(limits, role), role_(role) {}

std::vector<TabStep> TargetTabs::session_opened() {
  // The relay's enable command always goes first. Only a relay carrying the process also asks to
  // be told when the process waits to disconnect.
  std::vector<TabStep> steps{SendOnSession{relay_.start()}};
  if (role_ == RelayRole::carries_process) {
    steps.push_back(SendOnSession{relay_.notify_when_waiting_for_disconnect()});
  }
  return steps;
}

std::vector<TabStep> TargetTabs::session_message(std::string_view text) {
  std::vector<TabStep> steps;
  auto relayed = relay_.from_inspector(text);
  if (relayed) carry(std::move(relayed).value(), steps);
  return steps;
}

std::vector<TabStep> TargetTabs::session_closed() {
  std::vector<TabStep> steps;
  carry(relay_.inspector_gone(), steps);
  return steps;
}

std::vector<TabStep> TargetTabs::frontend_message(TabId tab, std::string_view text) {
  if (tab == main_tab && role_ == RelayRole::carries_process) {
    auto checked = relay_.to_worker({}, text);
    if (!checked) return {};
    return {SendOnSession{std::move(checked).value()}};
  }
  const auto found = tabs_.find(tab);
  // Ended tabs have an empty path. Without carries_process, main_tab is not in tabs_ either, so
  // its messages are dropped here.
  if (found == tabs_.end() || found->second.path.empty()) return {};
  auto wrapped = relay_.to_worker(found->second.path, text);
  if (!wrapped) return {};  // a message the frontend should not have sent: its worker goes on
  return {SendOnSession{std::move(wrapped).value()}};
}

std::vector<TabStep> TargetTabs::tab_closed(TabId tab) {
  std::vector<TabStep> steps;
  const auto found = tabs_.find(tab);
  if (found == tabs_.end()) return steps;
  // Copied because carry, handling this worker's WorkerEnded, clears the path in this same map
  // entry.
  const WorkerPath path = found->second.path;
  if (!path.empty()) {
    auto relayed = relay_.detach(path);
    if (relayed) carry(std::move(relayed).value(), steps);
  }
  // The closed tab's own retitle is of no use any more; its nested workers' tabs stay.
  std::erase_if(steps, [tab](const TabStep& step) {
    const auto* retitle = std::get_if<RetitleTab>(&step);
    return retitle != nullptr && retitle->tab == tab;
  });
  tabs_.erase(tab);
  return steps;
}

// False for main_tab and for tabs already closed, since neither is in tabs_.
bool TargetTabs::ended(TabId tab) const {
  const auto found = tabs_.find(tab);
  return found != tabs_.end() && found->second.path.empty();
}

std::optional<TabId> TargetTabs::tab_of(const WorkerPath& path) const {
  const auto found = live_.find(path);
  if (found == live_.end()) return std::nullopt;
  return found->second;
}

void TargetTabs::carry(std::vector<RelayStep> relayed, std::vector<TabStep>& steps) {
  for (RelayStep& step : relayed) {
    if (auto* started = std::get_if<WorkerStarted>(&step)) {
      const TabId tab = ++last_tab_;
      tabs_[tab] = Tab{started->path, started->title};
      live_[started->path] = tab;
      steps.push_back(OpenTab{tab, worker_tab_title(started->title, false)});
    } else if (auto* ended = std::get_if<WorkerEnded>(&step)) {
      // An end for a path with no live tab, such as one never shown, produces nothing.
      const auto tab = tab_of(ended->path);
      if (!tab) continue;
      live_.erase(ended->path);
      Tab& shown = tabs_[*tab];
      shown.path.clear();
      steps.push_back(RetitleTab{*tab, worker_tab_title(shown.title, true)});
    } else if (auto* message = std::get_if<ToWorkerFrontend>(&step)) {
      // An empty path is the main target itself, which relays in the carries_process role.
      if (message->path.empty()) {
        steps.push_back(DeliverToTab{main_tab, std::move(message->message)});
      } else if (const auto tab = tab_of(message->path)) {
        steps.push_back(DeliverToTab{*tab, std::move(message->message)});
      }
    } else if (auto* send = std::get_if<SendToInspector>(&step)) {
      steps.push_back(SendOnSession{std::move(send->text)});
    } else if (std::holds_alternative<ProcessFinished>(step)) {
      steps.push_back(EndSession{});
    }
    // A refused worker is never shown: the relay has already let it run and detached from it.
  }
}

}  // namespace tavrik
