// blurImage: the rasterizer's blur applied once to an image's pixels.
#include "engine/paint/image_blur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"

namespace engine {
namespace {

constexpr Color kRed{0xFFFF0000};
constexpr Color kBlue{0xFF0000FF};

// Red on the left half, blue on the right.
Image halves(int width, int height) {
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[std::size_t(y) * width + x] = x < width / 2 ? 0xFFFF0000 : 0xFF0000FF;
  }
  return Image::fromPixels(width, height, std::move(pixels));
}

int channelDistance(Color a, Color b) {
  return std::max({std::abs(a.alpha() - b.alpha()), std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

TEST(ImageBlurTest, SoftensTheEdgeAndKeepsSizeScaleAndOpaqueBorders) {
  const Image source = halves(60, 20).withScale(2);
  const Image blurred = blurImage(source, 4, 4);
  ASSERT_EQ(blurred.width(), 60);
  ASSERT_EQ(blurred.height(), 20);
  EXPECT_EQ(blurred.scale(), 2);
  EXPECT_FALSE(blurred.sharesPixelsWith(source));
  // Across the edge the colours mix; far from it they stay.
  const Color atEdge = blurred.pixelAt(30, 10);
  EXPECT_GT(atEdge.red(), 60);
  EXPECT_GT(atEdge.blue(), 60);
  EXPECT_EQ(blurred.pixelAt(2, 10), kRed);
  EXPECT_EQ(blurred.pixelAt(57, 10), kBlue);
  // Clamp: the edge pixels repeat outward, so corners stay opaque.
  EXPECT_EQ(blurred.pixelAt(0, 0).alpha(), 255);
  EXPECT_EQ(blurred.pixelAt(59, 19).alpha(), 255);
  // The source is untouched.
  EXPECT_EQ(source.pixelAt(29, 10), kRed);
  EXPECT_EQ(source.pixelAt(30, 10), kBlue);
}

TEST(ImageBlurTest, DecalFadesTheBordersIntoTransparency) {
  const Image blurred = blurImage(Image::filled(40, 40, kRed), 4, 4, TileMode::decal);
  EXPECT_LT(blurred.pixelAt(0, 0).alpha(), 128);
  EXPECT_EQ(blurred.pixelAt(20, 20).alpha(), 255);
}

TEST(ImageBlurTest, TinySigmasAndEmptyImagesGiveTheImageItself) {
  const Image source = halves(10, 10);
  EXPECT_TRUE(blurImage(source, 0, 0).sharesPixelsWith(source));
  EXPECT_TRUE(blurImage(source, 0.2, 0.2).sharesPixelsWith(source));
  EXPECT_TRUE(blurImage(Image(), 5, 5).isEmpty());
}

// The blur made once looks like the one the rasterizer applies to a drawn
// image in every frame, small sigmas and large ones (run on a reduced copy).
TEST(ImageBlurTest, MatchesTheRasterizersImageFilter) {
  for (double sigma : {3.0, 11.0, 40.0}) {
    SCOPED_TRACE(sigma);
    const Image source = halves(400, 60);
    const Image once = blurImage(source, sigma, sigma);
    Canvas canvas;
    Paint paint;
    paint.imageFilter = ImageFilter::blur(sigma, sigma, TileMode::clamp);
    const Rect all = Rect::fromLTWH(0, 0, 400, 60);
    canvas.drawImageRect(source, all, all, paint);
    const Image perFrame = Rasterizer::toImage(canvas.finishRecording(), {400, 60}, 1, Color::transparent());
    for (int x = 100; x < 300; x += 7) {
      EXPECT_LE(channelDistance(once.pixelAt(x, 30), perFrame.pixelAt(x, 30)), 3) << "x = " << x;
    }
  }
}

}  // namespace
}  // namespace engine
