// The way a worker's frontend talks to the window instead of a WebSocket: the script each host puts
// into a worker's page, and the call that hands the page one message.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

// The page of a worker's frontend: the embedded frontend as the main target gets it, with no
// socket named.
inline constexpr std::string_view worker_frontend_page =
    "/js_app.html?experiments=true&v8only=true";

// The script for a worker's page, run before the page's own; `post_message` is the host's
// statement that sends the string `message` to the window.
std::string worker_transport_script(std::string_view post_message);

// A script that hands `message` (the worker's text, any bytes) to the frontend of the page.
std::string dispatch_script(std::string_view message);

}  // namespace tavrik
