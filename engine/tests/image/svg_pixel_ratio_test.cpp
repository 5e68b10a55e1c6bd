// SVG rendered for a display's pixel ratio: sharp pixels, the same logical
// size; rasters are left as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "build_path.h"
#include "engine/image/image_decoder.h"
#include "engine/image/image_request.h"

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/engine/tests/image/inputs/" + name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 24 × 16, a black bar over its left half.
const std::string kIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16" viewBox="0 0 24 16">)"
                          R"(<rect x="0" y="0" width="12" height="16" fill="black"/></svg>)";

// Each case gives the ratio, a logical target width (0 for none), the expected pixel size and
// scale; at 1.25 with target 10 the logical 10 × 6.667 becomes 12.5 × 8.33 pixels, expected as 13
// × 9.
TEST(SvgPixelRatioTest, RendersAtTheRatioAndCarriesItAsTheScale) {
  struct Case {
    double ratio;
    int targetWidth;
    int width, height;  // pixels
    double scale;
  };
  // Zero, negative and NaN ratios are expected to decode like ratio 1: 24 × 16 at scale 1.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (Case c : {Case{1, 0, 24, 16, 1}, Case{2, 0, 48, 32, 2}, Case{1.5, 0, 36, 24, 1.5}, Case{3, 0, 72, 48, 3},
                 Case{2, 12, 24, 16, 2}, Case{1.25, 10, 13, 9, 1.25},
                 // Nonsense ratios read as 1.
                 Case{0, 0, 24, 16, 1}, Case{-2, 0, 24, 16, 1}, Case{nan, 0, 24, 16, 1}}) {
    SCOPED_TRACE("ratio " + std::to_string(c.ratio) + ", target " + std::to_string(c.targetWidth));
    DecodeOptions options;
    options.pixelRatio = c.ratio;
    options.targetWidth = c.targetWidth;
    const Image image = ImageDecoder::decode(bytesOf(kIcon), options);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    // Pixel width divided by scale stays the document's 24 logical pixels, so layout sees one size
    // at every ratio.
    EXPECT_EQ(image.scale(), c.scale);
  }
}

TEST(SvgPixelRatioTest, TheDrawingIsScaledNotCropped) {
  DecodeOptions options;
  options.pixelRatio = 2;
  const Image image = ImageDecoder::decode(bytesOf(kIcon), options);
  // The bar covers the left half of the doubled picture.
  EXPECT_EQ(image.pixelAt(1, 1).alpha(), 255);
  // At ratio 2 the 12-wide bar spans pixels 0 to 23; (22, 30) lies inside it near the bottom, (25,
  // 1) just past its right edge.
  EXPECT_EQ(image.pixelAt(22, 30).alpha(), 255);
  EXPECT_EQ(image.pixelAt(25, 1).alpha(), 0);
  EXPECT_EQ(image.pixelAt(47, 31).alpha(), 0);
}

// Tinting is expected to recolour the drawn pixels without undoing the doubling or dropping the
// scale.
TEST(SvgPixelRatioTest, TintKeepsTheScale) {
  DecodeOptions options;
  options.pixelRatio = 2;
  options.tint = Color(0xFFFF0000);
  const Image image = ImageDecoder::decode(bytesOf(kIcon), options);
  EXPECT_EQ(image.width(), 48);
  EXPECT_EQ(image.scale(), 2);
  EXPECT_EQ(image.pixelAt(2, 2), Color(0xFFFF0000));
}

// A PNG keeps its own 40 × 20 pixels and scale 1 even when a ratio of 2 is asked for.
TEST(SvgPixelRatioTest, RastersIgnoreTheRatio) {
  DecodeOptions options;
  options.pixelRatio = 2;
  const Image image = ImageDecoder::decode(fixture("green_40x20.png"), options);
  EXPECT_EQ(image.width(), 40);
  EXPECT_EQ(image.height(), 20);
  EXPECT_EQ(image.scale(), 1);
}

TEST(SvgPixelRatioTest, EachRatioIsItsOwnCacheEntry) {
  ImageRequest one{ImageSource::asset("logo.svg"), {}};
  ImageRequest two = one;
  two.options.pixelRatio = 2;
  ImageRequest twoAgain = two;
  // Keys differ by ratio, so a picture drawn for one ratio is never handed back for another, while
  // equal requests share one key.
  EXPECT_NE(one.key(), two.key());
  EXPECT_EQ(two.key(), twoAgain.key());
  EXPECT_EQ(one.key(), ImageRequest({ImageSource::asset("logo.svg"), {}}).key());
}

}  // namespace
}  // namespace engine
