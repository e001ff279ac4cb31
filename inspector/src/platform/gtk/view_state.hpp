// What a web view keeps for its later navigations and for finding its frontend again. Owned by
// the view (object data), so that it lives exactly as long as the view.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "platform/shell.hpp"
#include "rediscovery.hpp"

namespace tavrik::shell::gtkhost {

class GtkTabs;

struct ViewState {
  ViewState(WebKitWebView* of_view, std::string frontend_scheme, RediscoveryRules view_rules,
            BrowserLauncher launcher)
      : view(of_view),
        scheme(std::move(frontend_scheme)),
        rules(std::move(view_rules)),
        open_in_browser(launcher) {}
  ~ViewState();
  ViewState(const ViewState&) = delete;
  ViewState& operator=(const ViewState&) = delete;

  WebKitWebView* view;  // not owned: the state belongs to it
  std::string scheme;   // the embedded frontend's
  RediscoveryRules rules;
  guint follow_timer = 0;
  BrowserLauncher open_in_browser;  // never null
  GtkTabs* tabs = nullptr;          // the window's tabs, once there are any
  // A worker's tab: the main target's state, whose rules a reload in the worker's tab follows
  // (the worker belongs to that process). Null in the main target's own view.
  ViewState* main = nullptr;

  // The state whose rules decide reloads for this view.
  ViewState& reload_owner() { return main != nullptr ? *main : *this; }
};

// Gives the view its state, which it then owns.
ViewState& attach_view_state(WebKitWebView* view, std::string scheme, RediscoveryRules rules,
                             BrowserLauncher launcher);
// The view's state, or null for a view without one.
ViewState* view_state_of(GObject* view);

// Whether the view shows the embedded frontend (its page is under the frontend's scheme), the only
// page that gets the host's clipboard and local files.
bool shows_embedded_frontend(WebKitWebView* view);

// Opens a frontend address in the main target's view, the embedded origin's http form as its
// scheme form, and tells the window's targets.
void load_frontend(ViewState& state, const std::string& address);

}  // namespace tavrik::shell::gtkhost
