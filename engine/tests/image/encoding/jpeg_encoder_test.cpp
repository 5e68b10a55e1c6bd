// JPEG encoding read back by the decoder; cropping.
#include "engine/image/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "engine/error.h"
#include "engine/image/image_decoder.h"
#if defined(_WIN32)
#include "support/wine.h"
#endif

namespace engine {
namespace {

// Left half red, right half blue, a green band along the top.
Image halves(int width, int height) {
  // The size is computed in std::size_t so that width × height cannot overflow int.
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The band covers the top height / 8 rows. For 48 rows that is rows 0 to 5, and the red and
      // blue split falls at x = width / 2.
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = y < height / 8  ? 0xFF00FF00u
                                                                     : x < width / 2 ? 0xFFFF0000u
                                                                                     : 0xFF0000FFu;
    }
  }
  return Image::fromPixels(width, height, std::move(pixels));
}

bool closeTo(Color a, Color b) {
  // Alpha is ignored, and each colour channel may differ by up to 23 to allow for JPEG loss.
  return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

TEST(JpegEncoderTest, EncodesAPictureTheDecoderReadsBackAtItsSizeAndColours) {
  const Image picture = halves(64, 48);
  const std::vector<std::uint8_t> jpeg = encodeJpeg(picture, 90);
  // Makes sure there are some bytes at all before sniffing and decoding them.
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(ImageDecoder::sniff(jpeg), ImageDecoder::Format::jpeg);
  const Image back = ImageDecoder::decode(jpeg);
  ASSERT_EQ(back.width(), 64);
  ASSERT_EQ(back.height(), 48);
  // At 64×48 the band ends at row 6. (10, 30) is in the red half, (50, 30) in the blue half, and
  // (30, 1) in the green band.
  EXPECT_TRUE(closeTo(back.pixelAt(10, 30), Color(0xFFFF0000)));
  EXPECT_TRUE(closeTo(back.pixelAt(50, 30), Color(0xFF0000FF)));
  EXPECT_TRUE(closeTo(back.pixelAt(30, 1), Color(0xFF00FF00)));
}

TEST(JpegEncoderTest, QualityIsClampedAndLowerQualityIsSmaller) {
  const Image picture = ImageDecoder::resize(halves(16, 16), 200, 200);  // smooth edges to compress
  const std::size_t best = encodeJpeg(picture, 100).size();
  // A quality above 100 gives exactly the size of quality 100, so it is clamped to 100; likewise
  // -3 is clamped to 1.
  EXPECT_EQ(encodeJpeg(picture, 500).size(), best);
  EXPECT_EQ(encodeJpeg(picture, -3).size(), encodeJpeg(picture, 1).size());
#if defined(_WIN32)
  // Wine's JPEG encoder ignores the quality option (Windows' follows it).
  if (testing::underWine()) return;
#endif
  // A lower quality must give fewer bytes than the best quality.
  EXPECT_LT(encodeJpeg(picture, 10).size(), best);
}

TEST(JpegEncoderTest, AnEmptyPictureIsAFormatError) {
  try {
    (void)encodeJpeg(Image{}, 90);
    FAIL() << "encoded";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::format);
  }
}

TEST(ImageCropTest, TakesTheRectangleAndRefusesOneOutsideThePicture) {
  const Image picture = halves(40, 16);
  // The arguments are left, top, width and height. The band of the 16-row picture covers rows 0
  // and 1, so starting at top 2 and left 20 yields only blue.
  const Image right = ImageDecoder::crop(picture, 20, 2, 20, 14);
  ASSERT_EQ(right.width(), 20);
  ASSERT_EQ(right.height(), 14);
  EXPECT_EQ(right.pixelAt(0, 0), Color(0xFF0000FF));
  EXPECT_EQ(right.pixelAt(19, 13), Color(0xFF0000FF));
  // A rectangle equal to the whole picture is accepted.
  EXPECT_EQ(ImageDecoder::crop(picture, 0, 0, 40, 16).width(), 40);
  // Refused rectangles: 21 + 20 exceeds the width of 40, 1 + 16 exceeds the height of 16, a
  // negative left, a zero width and a negative height.
  for (auto [l, t, w, h] : {std::array{21, 0, 20, 16}, std::array{0, 1, 40, 16}, std::array{-1, 0, 10, 10},
                            std::array{0, 0, 0, 5}, std::array{0, 0, 5, -1}}) {
    SCOPED_TRACE(std::to_string(l) + "," + std::to_string(t) + " " + std::to_string(w) + "x" + std::to_string(h));
    // Bad rectangles throw std::invalid_argument, not engine::Error.
    EXPECT_THROW((void)ImageDecoder::crop(picture, l, t, w, h), std::invalid_argument);
  }
}

}  // namespace
}  // namespace engine
