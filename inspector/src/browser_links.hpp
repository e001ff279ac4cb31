// A page's wish to open a new window ("Learn more", a help icon, a link printed in the console):
// what of it may go to the user's web browser. The window never opens pages of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

// Longer addresses are refused: no link of the frontend comes near it.
inline constexpr std::size_t browser_link_limit = 8192;

// The address to hand to the user's web browser, or nothing: only http and https (in any letter
// case) with a host, within browser_link_limit bytes, and only printable ASCII without spaces, so
// that nothing can pass for a second argument or an option of whatever opens it. The pages give
// addresses already encoded; an address that is not is refused rather than guessed at.
std::optional<std::string> browser_link(std::string_view uri);

}  // namespace tavrik
