// Text the embedded frontend copies after a round trip to the inspector, which WebKit's rule (a
// write only during a user's gesture) would refuse: the page's bridge script hands it to the host.
#pragma once

#include <webkit/webkit.h>

namespace tavrik::shell::gtkhost {

void connect_clipboard_bridge(WebKitUserContentManager* content, WebKitWebView* view);

}  // namespace tavrik::shell::gtkhost
