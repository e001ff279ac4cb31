// Pages the frontend asks to open in a new window ("Learn more", the help icons, a link printed
// in the console): a web address goes to the user's web browser, anything else nowhere. The
// window itself never opens a second page.
#pragma once

#include <string>

#include "platform/gtk/view_state.hpp"

namespace tavrik::shell::gtkhost {

// Opens a link in the user's web browser, through the desktop's handler for web addresses.
void launch_in_browser(const std::string& link);

void open_new_windows_in_browser(ViewState& state);

}  // namespace tavrik::shell::gtkhost
