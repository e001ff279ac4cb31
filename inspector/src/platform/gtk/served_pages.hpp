// The memory pages of the executable's frontend files to give back once the web view has read a
// body from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tavrik::gtk {

struct PageRange {
  std::uintptr_t begin = 0;
  std::size_t length = 0;

  bool operator==(const PageRange&) const = default;
};

// The whole pages of `image` when `body` lies inside it; nothing when the body lies elsewhere
// (or is empty), or when the image holds no whole page. The whole image and not only the body's
// pages: the kernel maps a file's neighbouring pages along with each one touched, so the files
// read after a body would map much of it again.
std::optional<PageRange> pages_to_give_back(std::span<const std::uint8_t> body,
                                            std::span<const std::uint8_t> image,
                                            std::size_t page_size);

}  // namespace tavrik::gtk
