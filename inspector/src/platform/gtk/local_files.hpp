// The local files the embedded frontend may read (source maps and the sources they name), served
// under a scheme of their own, since the web view loads no file: URL for a page of another scheme.
#pragma once

#include <webkit/webkit.h>

namespace tavrik::shell::gtkhost {

void serve_local_files(WebKitWebContext* context);

}  // namespace tavrik::shell::gtkhost
