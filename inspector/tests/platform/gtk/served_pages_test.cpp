// The Linux host's rule for the memory pages a served body gives back.
#include "platform/gtk/served_pages.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tavrik::gtk {
namespace {

TEST(ServedPages, TheImagesWholePagesOnceABodyFromItIsRead) {
  constexpr std::size_t page = 16;
  alignas(page) static const std::array<std::uint8_t, 8 * page> data{};
  const auto base = reinterpret_cast<std::uintptr_t>(data.data());
  const std::span<const std::uint8_t> all(data);
  struct Case {
    std::span<const std::uint8_t> image;
    std::span<const std::uint8_t> body;
    std::optional<PageRange> pages;  // offsets from the data's start
  };
  const Case cases[] = {
      {all, all, PageRange{0, 8 * page}},
      {all, all.subspan(3, 5), PageRange{0, 8 * page}},             // a body of a few bytes
      {all, all.subspan(8 * page - 1, 1), PageRange{0, 8 * page}},  // the image's last byte
      {all.subspan(3, 6 * page), all.subspan(page, page), PageRange{page, 5 * page}},  // ends stay
      {all.subspan(3, page), all.subspan(5, 2), std::nullopt},               // no whole page
      {all, all.subspan(page, 0), std::nullopt},                             // an empty body
      {all.first(4 * page), all.subspan(2 * page, 4 * page), std::nullopt},  // past the image
      {all.subspan(page), all.first(2 * page), std::nullopt},                // before the image
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.body.data() - data.data()) + "+" + std::to_string(c.body.size()));
    auto found = pages_to_give_back(c.body, c.image, page);
    if (found) found->begin -= base;
    EXPECT_EQ(found, c.pages);
  }
  // A body from elsewhere (a text of the program's own) gives nothing back.
  static const std::array<std::uint8_t, 4 * page> other{};
  EXPECT_EQ(pages_to_give_back(other, all, page), std::nullopt);
  EXPECT_EQ(pages_to_give_back(all, all, 0), std::nullopt);
}

}  // namespace
}  // namespace tavrik::gtk
