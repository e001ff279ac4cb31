/*
 * Finds the part of the image that can be given back in whole pages, after checking that the body
 * lies within it.
 */
#include "platform/gtk/served_pages.hpp"

namespace tavrik::gtk {

std::optional<PageRange> pages_to_give_back(std::span<const std::uint8_t> body,
                                            std::span<const std::uint8_t> image,
                                            std::size_t page_size) {
  // Addresses as numbers: the body may come from anywhere, not only from the image.
  const auto body_begin = reinterpret_cast<std::uintptr_t>(body.data());
  const auto image_begin = reinterpret_cast<std::uintptr_t>(image.data());
  // Each subtraction runs only once the test before it has ruled out wrap-around.
  if (page_size == 0 || body.empty() || body_begin < image_begin ||
      body_begin - image_begin > image.size() ||
      body.size() > image.size() - (body_begin - image_begin)) {
    return std::nullopt;
  }
  // Start rounds up and end rounds down: with 4096-byte pages, an image at 5000 of 20000 bytes
  // gives 8192 to 24576.
  const std::uintptr_t first = (image_begin + page_size - 1) / page_size * page_size;
  const std::uintptr_t end = (image_begin + image.size()) / page_size * page_size;
  if (end <= first) return std::nullopt;
  return PageRange{first, end - first};
}

}  // namespace tavrik::gtk
