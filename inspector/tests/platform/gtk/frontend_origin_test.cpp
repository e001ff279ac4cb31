// The Linux host's rule for where the frontend address loads in the web view.
#include "platform/gtk/frontend_origin.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrik::gtk {
namespace {

TEST(SchemeAddress, MapsTheEmbeddedOriginKeepingPathQueryAndFragment) {
  struct Case {
    std::string address;
    std::optional<std::string> mapped;
  };
  const std::vector<Case> cases = {
      // The launcher's address, unchanged past the authority.
      {"http://devtools.localhost/js_app.html?ws=127.0.0.1:9229/ab-cd&experiments=true&v8only=true",
       "devtools://localhost/js_app.html?ws=127.0.0.1:9229/ab-cd&experiments=true&v8only=true"},
      {"http://devtools.localhost/panels/sources/sources.js#x",
       "devtools://localhost/panels/sources/sources.js#x"},
      // No path, or a query straight after the host: the origin's root.
      {"http://devtools.localhost", "devtools://localhost/"},
      {"http://devtools.localhost?ws=a", "devtools://localhost/?ws=a"},
      // Any host under the scheme's label, any port or user info, any letter case.
      {"http://devtools.example:8080/a%20b/../c", "devtools://localhost/a%20b/../c"},
      {"HTTP://DevTools.LocalHost/js_app.html", "devtools://localhost/js_app.html"},
      {"http://user:pw@devtools.localhost/x", "devtools://localhost/x"},
      // Elsewhere: loads as it is.
      {"http://127.0.0.1:8080/js_app.html?ws=x", std::nullopt},
      {"https://devtools.localhost/js_app.html", std::nullopt},
      {"http://devtools/js_app.html", std::nullopt},
      {"http://devtoolsx.localhost/", std::nullopt},
      {"http://devtools.x@evil.example/js_app.html", std::nullopt},
      {"http://evil.example/?u=http://devtools.localhost/", std::nullopt},
      {"devtools://localhost/js_app.html", std::nullopt},
      {"http:", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scheme_address_for(c.address, "devtools"), c.mapped) << c.address;
  }
}

}  // namespace
}  // namespace tavrik::gtk
