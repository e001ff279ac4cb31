// The web view: one WebKit web context of its own with the frontend's schemes, the page scripts,
// and the view's behaviours (navigation, keys, clipboard, downloads, reload and follow).
#pragma once

#include <memory>

#include "platform/shell.hpp"

namespace tavrik::shell::gtkhost {

Result<std::unique_ptr<WebView>> build_webview(Window& window, const WebViewOptions& options);

}  // namespace tavrik::shell::gtkhost
