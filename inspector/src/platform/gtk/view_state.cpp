/*
 * Hangs a ViewState on its web view as object data, finds it again by the same key, and loads
 * frontend addresses through it.
 */
#include "platform/gtk/view_state.hpp"

#include <string_view>

#include "platform/gtk/frontend_origin.hpp"
#include "platform/gtk/tabs.hpp"

namespace tavrik::shell::gtkhost {

namespace {

constexpr const char* view_state_key = "tavrik-view-state";

void forget_state(gpointer state) { delete static_cast<ViewState*>(state); }

}  // namespace

ViewState::~ViewState() {
  // The timer's callback holds a pointer to this state, so the source must not outlive it.
  if (follow_timer != 0) g_source_remove(follow_timer);
}

ViewState& attach_view_state(WebKitWebView* view, std::string scheme, RediscoveryRules rules,
                             BrowserLauncher launcher) {
  auto* state = new ViewState(view, std::move(scheme), std::move(rules), launcher);
  // GLib calls forget_state when the view is finalized or the key is set again, so the view owns
  // the state.
  g_object_set_data_full(G_OBJECT(view), view_state_key, state, forget_state);
  return *state;
}

ViewState* view_state_of(GObject* view) {
  return static_cast<ViewState*>(g_object_get_data(view, view_state_key));
}

bool shows_embedded_frontend(WebKitWebView* view) {
  const ViewState* state = view_state_of(G_OBJECT(view));
  const char* page = webkit_web_view_get_uri(view);
  return state != nullptr && page != nullptr &&
         std::string_view(page).starts_with(state->scheme + "://");
}

void load_frontend(ViewState& state, const std::string& address) {
  const std::string mapped = gtk::scheme_address_for(address, state.scheme).value_or(address);
  webkit_web_view_load_uri(state.view, mapped.c_str());
  // Only a single inspector's main view reports here, and it reports the address as given, not its
  // scheme form.
  if (state.tabs != nullptr && state.main == nullptr && state.tabs->targets() != nullptr) {
    state.tabs->targets()->main_frontend_opened(address);
  }
}

}  // namespace tavrik::shell::gtkhost
