// The scripts this host puts into the frontend's pages before their own: fixes for what the
// frontend expects of Chromium and WebKit does otherwise, and bridges to the host. They are data
// files (page_scripts/*.js), built into the tool; names they share with the host are filled in
// from the constants here, so that the two cannot drift apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "error_chain.hpp"

namespace tavrik::gtk {

// The name of the host's message handler for clipboard writes (window.webkit.messageHandlers).
inline constexpr std::string_view clipboard_handler_name = "tavrikClipboard";
// The name of the host's message handler for what a worker's frontend sends.
inline constexpr std::string_view worker_handler_name = "tavrikWorker";

// The scheme under which the host serves the embedded frontend the local files it may read.
inline constexpr std::string_view local_file_scheme = "devtools-file";

struct PageScript {
  std::string_view name;  // the file's name without ".js"
  std::string_view text;  // with its {{names}} still in place
};

// Each fix of the frontend for this engine, then each bridge to the host, in the order they run.
const std::vector<PageScript>& engine_fixes();
const std::vector<PageScript>& host_bridges();

struct ScriptName {
  std::string_view placeholder;  // as written between {{ and }}
  std::string_view value;
};

// The script with every {{placeholder}} replaced; a placeholder not among `names`, or one left
// open, is an error.
Result<std::string> fill_names(std::string_view script, const std::vector<ScriptName>& names);

// Every fix and bridge with the host's names filled in, ready to be put into a page.
Result<std::vector<std::string>> page_scripts();

}  // namespace tavrik::gtk
