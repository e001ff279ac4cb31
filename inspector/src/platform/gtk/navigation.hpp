// The view's main-frame navigations: the embedded origin's http form goes to the scheme form, and
// the page's own reload finds the target again.
#pragma once

#include "platform/gtk/view_state.hpp"

namespace tavrik::shell::gtkhost {

void handle_navigations(ViewState& state);

}  // namespace tavrik::shell::gtkhost
