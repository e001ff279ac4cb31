// The tool's own WebSocket session on the inspector, beside the frontend's, through libsoup (which
// WebKitGTK loads anyway). Everything it reports arrives on the main loop.
#pragma once

#include <memory>
#include <string>

#include "window_targets.hpp"

namespace tavrik::shell::gtkhost {

std::unique_ptr<InspectorSession> open_inspector_session(const std::string& address,
                                                         SessionListener& listener);

}  // namespace tavrik::shell::gtkhost
