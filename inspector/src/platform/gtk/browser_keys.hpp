// A browser's keys and wheel on the view: F5 and Ctrl+R find the target again; Ctrl with +, - and
// 0, or with the wheel, zoom, since the frontend's own zoom functions do nothing outside Chromium.
#pragma once

#include "platform/gtk/view_state.hpp"

namespace tavrik::shell::gtkhost {

// Ahead of the page, so that the keys act whatever has the focus inside it.
void add_browser_controls(ViewState& state);

}  // namespace tavrik::shell::gtkhost
