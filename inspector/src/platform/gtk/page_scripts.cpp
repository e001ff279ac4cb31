/*
 * Collects the scripts the web view runs in the page: the engine fixes first, then the host
 * bridges, each with its {{name}} placeholders replaced by the host's names. Both lists are built
 * once, on first use, and live for the rest of the process.
 */
#include "platform/gtk/page_scripts.hpp"

#include "devtools_protocol.hpp"
#include "platform/gtk/page_script_texts.hpp"

namespace tavrik::gtk {

const std::vector<PageScript>& engine_fixes() {
  static const std::vector<PageScript> fixes{
      {"insert_rule_fix", script_texts::insert_rule_fix},
      {"shadow_selection_fix", script_texts::shadow_selection_fix},
      {"editor_layout_fix", script_texts::editor_layout_fix},
      {"stale_shadow_style_fix", script_texts::stale_shadow_style_fix},
  };
  return fixes;
}

const std::vector<PageScript>& host_bridges() {
  static const std::vector<PageScript> bridges{
      {"clipboard_bridge", script_texts::clipboard_bridge},
      {"local_file_fetch", script_texts::local_file_fetch},
  };
  return bridges;
}

// Copies the text between placeholders, then each placeholder's value: with the name "scheme" set
// to "x", "a{{scheme}}b" becomes "axb". A {{ without a }} or an unknown name is an error, and "{{
// scheme }}" does not match, since nothing is trimmed. Inserted values are never scanned again.
// When a name is listed twice, the last entry wins.
Result<std::string> fill_names(std::string_view script, const std::vector<ScriptName>& names) {
  std::string filled;
  filled.reserve(script.size());
  std::size_t at = 0;
  while (true) {
    const std::size_t open = script.find("{{", at);
    // When no {{ is left, open is npos, so substr copies the rest of the script before the return
    // below.
    filled.append(script.substr(at, open - at));
    if (open == std::string_view::npos) return filled;
    const std::size_t close = script.find("}}", open + 2);
    if (close == std::string_view::npos) return Error("a {{ without its }} in a page script");
    const std::string_view placeholder = script.substr(open + 2, close - open - 2);
    const ScriptName* name = nullptr;
    for (const ScriptName& candidate : names) {
      if (candidate.placeholder == placeholder) name = &candidate;
    }
    if (name == nullptr) {
      return Error("no value for {{" + std::string(placeholder) + "}} in a page script");
    }
    filled.append(name->value);
    at = close + 2;
  }
}

// Fails at the first script that cannot be filled, with that script's name added to the error; on
// success the result keeps the order of the two lists.
Result<std::vector<std::string>> page_scripts() {
  const std::vector<ScriptName> names{
      {"devtools_scheme", devtools_scheme_name},
      {"clipboard_handler", clipboard_handler_name},
      {"local_file_scheme", local_file_scheme},
  };
  std::vector<std::string> scripts;
  for (const auto* group : {&engine_fixes(), &host_bridges()}) {
    for (const PageScript& script : *group) {
      auto filled = fill_names(script.text, names);
      if (!filled) {
        return std::move(filled).error().context("page script " + std::string(script.name));
      }
      scripts.push_back(std::move(filled).value());
    }
  }
  return scripts;
}

}  // namespace tavrik::gtk
