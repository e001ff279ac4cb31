#include "worker_transport.hpp"

#include <nlohmann/json.hpp>

#include "worker_transport_text.hpp"

namespace tavrik {

std::string worker_transport_script(std::string_view post_message) {
  constexpr std::string_view placeholder = "{{post_message}}";
  std::string script(script_texts::worker_transport);
  script.replace(script.find(placeholder), placeholder.size(), post_message);
  return script;
}

std::string dispatch_script(std::string_view message) {
  // A JSON string is a JavaScript string literal; bytes that are not UTF-8 become U+FFFD rather
  // than failing (the relay passes only what parsed as JSON, which is UTF-8 already).
  const std::string literal = nlohmann::json(std::string(message))
                                  .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "InspectorFrontendAPI.dispatchMessage(" + literal + ")";
}

}  // namespace tavrik
