#include "window_targets.hpp"

#include <utility>

namespace tavrik {

WindowTargets::WindowTargets(SessionOpener opener, TabsView& view)
    : opener_(std::move(opener)), view_(view) {}

WindowTargets::~WindowTargets() = default;

void WindowTargets::main_frontend_opened(std::string_view frontend_address) {
  const auto address = session_address_of(frontend_address);
  if (session_ != nullptr && address && *address == address_) return;
  end_session();
  if (!address) return;
  address_ = *address;
  session_ = opener_(address_, *this);
}

void WindowTargets::frontend_message(TabId tab, std::string_view text) {
  carry(tabs_.frontend_message(tab, text));
}

void WindowTargets::tab_closed(TabId tab) { carry(tabs_.tab_closed(tab)); }

void WindowTargets::opened() {
  opened_ = true;
  carry(tabs_.session_opened());
}

void WindowTargets::received(std::string_view text) {
  carry(tabs_.session_message(text));
  // An inspector without workers keeps no session of the tool's open: it would only hold the
  // process (Node.js waits for every session before it exits).
  if (tabs_.support() == WorkerSupport::absent) end_session();
}

void WindowTargets::closed() {
  // Only a session that was open tells of the process: one that never opened may be refused by
  // an inspector that is there all along.
  const bool was_open = opened_;
  end_session();
  if (was_open) view_.session_lost();
}

void WindowTargets::end_session() {
  // Gone first, so that nothing carried out below sends on it.
  std::unique_ptr<InspectorSession> session = std::move(session_);
  const bool was_open = std::exchange(opened_, false);
  if (was_open) carry(tabs_.session_closed());
}

void WindowTargets::carry(std::vector<TabStep> steps) {
  for (TabStep& step : steps) {
    if (auto* open = std::get_if<OpenTab>(&step)) {
      view_.open_tab(open->tab, open->title);
    } else if (auto* retitle = std::get_if<RetitleTab>(&step)) {
      view_.retitle_tab(retitle->tab, retitle->title);
    } else if (auto* deliver = std::get_if<DeliverToTab>(&step)) {
      view_.deliver(deliver->tab, deliver->message);
    } else if (auto* send = std::get_if<SendOnSession>(&step); send && session_ != nullptr) {
      session_->send(send->text);
    }
  }
}

}  // namespace tavrik
