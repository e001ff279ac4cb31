/*
 * Accepts an address for the user's browser only when it is an http or https URL with a host, and
 * returns it unchanged.
 */
#include "browser_links.hpp"

#include "ascii.hpp"

namespace tavrik {

std::optional<std::string> browser_link(std::string_view uri) {
  if (uri.empty() || uri.size() > browser_link_limit) return std::nullopt;
  for (const char c : uri) {
    // This refuses control bytes, space, DEL and every byte above 0x7E whether char is signed or
    // not.
    if (c <= ' ' || c > '~') return std::nullopt;
  }
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = uri.substr(0, colon);
  if (!ascii::iequals(scheme, "http") && !ascii::iequals(scheme, "https")) return std::nullopt;
  const std::string_view rest = uri.substr(colon + 1);
  // An authority with a host: "//" and then something that is not already the path.
  if (!rest.starts_with("//") || rest.size() == 2) return std::nullopt;
  const char first = rest[2];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') {
    return std::nullopt;
  }
  return std::string(uri);
}

}  // namespace tavrik
