// Where the web views serve the embedded frontend, for the main target's page and the workers'.
#pragma once

#include <string>

namespace tavrik {

// "http://devtools.localhost": the origin under which the web view serves the embedded frontend.
std::string embedded_origin();

}  // namespace tavrik
