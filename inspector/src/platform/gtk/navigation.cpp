#include "platform/gtk/navigation.hpp"

#include "platform/gtk/frontend_origin.hpp"
#include "platform/gtk/reload_and_follow.hpp"
#include "platform/gtk/signal_callback.hpp"

namespace tavrik::shell::gtkhost {

namespace {

// WebKit offers no way to rewrite a request in place, so a navigation to the embedded origin's
// http form is dropped and the mapped address loaded. A reload the page asks for ("Reconnect
// DevTools") finds the target again, as F5 does: the process behind the inspector may have
// restarted under a new address.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* state = static_cast<ViewState*>(data);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_RELOAD &&
      state->reload_owner().rules.reloads_find_again()) {
    webkit_policy_decision_ignore(decision);
    request_reload(state->reload_owner());
    return TRUE;
  }
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri == nullptr) return FALSE;
  if (!gtk::scheme_address_for(uri, state->scheme)) return FALSE;
  webkit_policy_decision_ignore(decision);
  state->rules.set_shown(uri);
  load_frontend(*state, uri);
  return TRUE;
}

}  // namespace

void handle_navigations(ViewState& state) {
  g_signal_connect(state.view, "decide-policy", callback(on_decide_policy), &state);
}

}  // namespace tavrik::shell::gtkhost
