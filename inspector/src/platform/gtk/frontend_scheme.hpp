// The embedded frontend's scheme: every request answered from the protocol handler, the bodies
// read in place from the executable's constant data.
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "platform/shell.hpp"

namespace tavrik::shell::gtkhost {

// A scheme of the frontend's: secure, so that its pages are a secure context; CORS-enabled, so that
// its module scripts and fetches load.
void register_frontend_scheme(WebKitWebContext* context, const std::string& name,
                              WebKitURISchemeRequestCallback answer, gpointer data,
                              GDestroyNotify forget);

// The scheme of the options' protocol, answered by its handler.
void serve_embedded_frontend(WebKitWebContext* context, const WebViewOptions& options);

}  // namespace tavrik::shell::gtkhost
