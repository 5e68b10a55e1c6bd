// The blurred backdrops kept between frames: a blur whose box changes from
// frame to frame (a card cut by the window's edge while a list scrolls)
// carries on in its site's entry, made anew from its own input each time.
#include "paint/backdrop_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Premultiplied ARGB32 rows of `width` × `height`, each byte `value`.
std::vector<std::uint8_t> rows(int width, int height, std::uint8_t value) {
  return std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, value);
}

TEST(BackdropCache, ASiteWhoseBoxChangesIsMadeAnewFromItsOwnInputAndKeptAgain) {
  BackdropCache cache;
  const int site = 0;
  int made = 0;
  // The copy a make leaves: the first byte of its input and the box's height.
  auto blur = [&](int height, std::uint8_t value) {
    const std::vector<std::uint8_t> input = rows(40, height, value);
    const BackdropCache::Key key{0, 0, 40, height, 3, 3, 4, &site, 7};
    const auto& out = cache.blurred(key, input.data(), 40 * 4, [&](std::vector<std::uint8_t>& copy) {
      ++made;
      copy.assign(2, 0);
      copy[0] = input[0];
      copy[1] = std::uint8_t(height);
    });
    cache.endFrame();
    return std::vector<std::uint8_t>(out);
  };
  struct Frame {
    int height;
    std::uint8_t value;
    bool makes;
  };
  // Grows and shrinks as a cut card does; a box seen again with the same
  // input comes from its copy.
  const Frame frames[] = {{20, 1, true}, {20, 1, false}, {60, 1, true}, {60, 1, false},
                          {10, 2, true}, {10, 2, false}, {20, 2, true}};
  for (const Frame& f : frames) {
    const int before = made;
    EXPECT_EQ(blur(f.height, f.value), (std::vector<std::uint8_t>{f.value, std::uint8_t(f.height)}))
        << "a box of " << f.height << " rows";
    EXPECT_EQ(made - before, f.makes ? 1 : 0) << "a box of " << f.height << " rows";
    ASSERT_TRUE(cache.has(&site, 7));
    const auto kept = cache.keptFor(&site, 7);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->key.height(), f.height);
    cache.endFrame();
  }
}

}  // namespace
}  // namespace engine
