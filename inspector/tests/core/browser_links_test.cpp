/*
 * Checks browser_link against a table of addresses and against its length limit. Per the table, a
 * link goes to the browser only when it is an http or https address, in any case, with a nonempty
 * host, and contains no blank, control byte or byte above ASCII; a link that goes is returned
 * exactly as given. The length test builds an address of exactly browser_link_limit bytes and one
 * a byte longer, so the limit itself is allowed.
 */
#include "browser_links.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrik {
namespace {

TEST(BrowserLink, OnlyWebAddressesWithAHostGoToTheBrowser) {
  struct Case {
    std::string uri;
    bool goes;
  };
  const std::vector<Case> cases = {
      // The frontend's own links.
      {"https://developer.chrome.com/docs/devtools/", true},
      {"http://127.0.0.1:8080/app.js?x=1#L3", true},
      {"HTTPS://Example.org/a%20b", true},
      {"https://[::1]:9229/json", true},
      {"https://user@example.org/", true},
      // Anything the browser or the system would open another way.
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"devtools://localhost/js_app.html", false},
      {"http://devtools.localhost/js_app.html", true},  // a web address like any other
      {"data:text/html,<p>x</p>", false},
      {"mailto:a@example.org", false},
      {"ftp://example.org/", false},
      {"about:blank", false},
      {"", false},
      {"example.org", false},
      {"//example.org/", false},
      {"httpx://example.org/", false},
      {"http:example.org", false},
      {"http://", false},
      {"http:///path", false},
      {"http://?q", false},
      {"http://#f", false},
      // What a launcher could take for more than one address.
      {"https://example.org/a b", false},
      {"https://example.org/\tx", false},
      {"https://example.org/\nx", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/\x7f", false},
      {"https://ex\xC3\xA4mple.org/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    const std::optional<std::string> link = browser_link(c.uri);
    EXPECT_EQ(link.has_value(), c.goes);
    if (link) {
      // A link that goes is compared whole with its input, so browser_link may not normalise case,
      // escapes or the host.
      EXPECT_EQ(*link, c.uri);
    }
  }
}

TEST(BrowserLink, LengthIsBoundedAtTheLimit) {
  const std::string base = "https://example.org/";
  // The address is padded with 'a' to exactly browser_link_limit bytes; it must pass, and the same
  // address one byte longer must fail.
  const std::string at_limit = base + std::string(browser_link_limit - base.size(), 'a');
  EXPECT_TRUE(browser_link(at_limit).has_value());
  EXPECT_FALSE(browser_link(at_limit + "a").has_value());
}

}  // namespace
}  // namespace tavrik
