// A page's request for a new window: whatever the address, what goes to the user's web browser is
// the address itself, a web address with a host, one word of printable ASCII within the limit.
#include <cstdint>
#include <string_view>

#include "ascii.hpp"
#include "browser_links.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view uri = tavrik::fuzz::as_text(data, size);
  const auto link = tavrik::browser_link(uri);
  if (!link) return 0;
  TAVRIK_FUZZ_CHECK(*link == uri);
  TAVRIK_FUZZ_CHECK(link->size() <= tavrik::browser_link_limit);
  TAVRIK_FUZZ_CHECK(tavrik::ascii::starts_with_ignoring_case(*link, "http://") ||
                    tavrik::ascii::starts_with_ignoring_case(*link, "https://"));
  for (const char c : *link) TAVRIK_FUZZ_CHECK(c > ' ' && c <= '~');
  const std::string_view after = std::string_view(*link).substr(link->find("//") + 2);
  TAVRIK_FUZZ_CHECK(!after.empty() && after.front() != '/');
  return 0;
}
