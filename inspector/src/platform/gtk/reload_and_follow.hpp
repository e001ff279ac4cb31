// Carries out what the rediscovery rules decide for a view: each look runs on a worker thread,
// since it blocks on the inspector, and its answer comes back to the main thread.
#pragma once

#include "platform/gtk/view_state.hpp"

namespace tavrik::shell::gtkhost {

// F5, Ctrl+R or the page's own reload, when the rules replace reloads by a look.
void request_reload(ViewState& state);

// The window's own session on the target closed: while following, look for it at once.
void follow_lost_target(ViewState& state);

// A look at the inspector about once a second, one at a time, when the rules follow it.
void start_following(ViewState& state);

}  // namespace tavrik::shell::gtkhost
