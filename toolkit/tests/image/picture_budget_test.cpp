// The binding's picture cache: its budget follows the view it draws in.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "engine/image/image_cache.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// One mebibyte; the budget bounds in the cases are whole multiples of it.
constexpr std::size_t kMiB = std::size_t(1) << 20;

TEST(PictureBudget, FourScreensOfDevicePixelsWithinItsBounds) {
  struct Case {
    Size size;
    double ratio;
    std::size_t bytes;
  };
  // The expected values are four screens of 4-byte device pixels, clamped. 1280 × 720 × 4 × 4 is
  // 14,745,600 bytes. 430 × 900 gives 6,192,000, raised to the 8 MiB floor. At ratio 2 the device
  // size is 2560 × 1440, or 58,982,400 bytes, cut to the 32 MiB ceiling. A zero size also gets the
  // floor.
  const Case cases[] = {
      {{1280, 720}, 1, 1280 * 720 * 4 * 4},  // 14.7 MB
      {{430, 900}, 1, 8 * kMiB},             // 6.2 MB: the least
      {{1280, 720}, 2, 32 * kMiB},           // 59 MB: the most
      {{0, 0}, 1, 8 * kMiB},
  };
  for (const Case& c : cases) {
    engine::ViewMetrics metrics;
    metrics.size = c.size;
    metrics.pixelRatio = c.ratio;
    EXPECT_EQ(pictureBudget(metrics), c.bytes) << c.size.width << "×" << c.size.height << " at " << c.ratio;
  }
}

// The binding's own cache is resized on each change of window size or pixel ratio. A cache set
// through setImageCache keeps its configured limit when the window changes.
TEST(PictureBudget, TheBindingsOwnCacheFollowsTheWindowAndASetOneKeepsItsOwn) {
  ViewTester tester;
  tester.setWindowSize({1280, 720});
  engine::ImageCache& cache = tester.binding().imageCache();
  EXPECT_EQ(cache.maxBytes(), pictureBudget(tester.binding().platform().metrics()));
  tester.setPixelRatio(2);
  EXPECT_EQ(cache.maxBytes(), 32 * kMiB);
  tester.setPixelRatio(1);
  tester.setWindowSize({430, 900});
  EXPECT_EQ(cache.maxBytes(), 8 * kMiB);

  engine::ImageCache::Config config;
  config.maxBytes = 3 * kMiB;
  tester.binding().setImageCache(std::make_unique<engine::ImageCache>(std::move(config)));
  tester.setWindowSize({1280, 720});
  EXPECT_EQ(tester.binding().imageCache().maxBytes(), 3 * kMiB);
}

}  // namespace
}  // namespace toolkit
