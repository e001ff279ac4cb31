// Every request under the custom protocol's origin answered from the protocol handler.
#pragma once

#include <string>

#include "com_object.hpp"
#include "error_chain.hpp"
#include "platform/shell.hpp"
#include "webview2.hpp"

namespace tavrik::shell::win32 {

// Registers the handler on the web view and filters the protocol's origin to it; `token` is
// what removes the handler again.
Status serve_protocol(webview2::ICoreWebView2& webview,
                      const tavrik::win32::ComPtr<webview2::ICoreWebView2Environment>& environment,
                      const std::string& protocol_name, ProtocolHandler handler,
                      webview2::EventRegistrationToken& token);

}  // namespace tavrik::shell::win32
