// PNG encoding of frames and captures.
#include "engine/paint/png_encoder.h"

#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/image/image_decoder.h"
#include "engine/paint/canvas.h"

namespace engine {
namespace {

TEST(PngEncoderTest, RoundTripsPixelsIncludingTranslucency) {
  // Each decoded pixel must equal its source exactly, including the half-translucent and the fully
  // transparent ones.
  std::vector<std::uint32_t> px = {0xFFFF0000, 0x80004000, 0x00000000, 0xFF00FF00};
  Image image = Image::fromPixels(2, 2, px);
  auto bytes = encodePng(image);
  ASSERT_FALSE(bytes.empty());
  Image back = ImageDecoder::decode(bytes);
  ASSERT_EQ(back.width(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(back.pixelAt(x, y), image.pixelAt(x, y)) << x << "," << y;
}

TEST(PngEncoderTest, CaptureRendersAtTheRatioRoundedUp) {
  Canvas canvas;
  canvas.drawRect(Rect::fromLTWH(0, 0, 10, 10), Paint::fill(Color(0xFF123456)));
  // 10 x 5.5 logical at ratio 3.6 is 36 x 19.8 device pixels, rounded up to 36 x 20; the rect
  // fills the whole frame, so the middle pixel (18,10) takes its colour.
  auto bytes = capturePng(canvas.finishRecording(), {10, 5.5}, 3.6);
  Image back = ImageDecoder::decode(bytes);
  EXPECT_EQ(back.width(), 36);
  EXPECT_EQ(back.height(), 20);
  EXPECT_EQ(back.pixelAt(18, 10), Color(0xFF123456));
}

TEST(PngEncoderTest, EmptyImageGivesNoBytesAndWriteFails) {
  // With no pixels, encodePng returns no bytes, and writePngFile throws Error instead of writing a
  // file.
  EXPECT_TRUE(encodePng(Image()).empty());
  EXPECT_THROW(writePngFile(Image(), "unused.png"), Error);
}

}  // namespace
}  // namespace engine
