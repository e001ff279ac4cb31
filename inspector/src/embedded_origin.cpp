/*
 * Joins plain http, the devtools scheme name and ".localhost" into one origin.
 */
#include "embedded_origin.hpp"

#include "devtools_protocol.hpp"

namespace tavrik {

std::string embedded_origin() {
  std::string origin = "http://";
  origin += devtools_scheme_name;
  origin += ".localhost";
  return origin;
}

}  // namespace tavrik
