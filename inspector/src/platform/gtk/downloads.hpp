// Where the frontend's downloads (saved profiles, heap snapshots) go: a save dialog asks, instead
// of WebKit writing every download silently into the downloads folder.
#pragma once

#include <webkit/webkit.h>

namespace tavrik::shell::gtkhost {

void ask_where_downloads_go(WebKitWebView* view);
// The network session is shared and outlives the view: its downloads are no longer the view's.
void stop_asking_for(WebKitWebView* view);

}  // namespace tavrik::shell::gtkhost
