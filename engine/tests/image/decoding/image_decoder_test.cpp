// Decoding PNG, JPEG and SVG to requested sizes; broken data.
#include "engine/image/image_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "build_path.h"
#include "engine/error.h"

namespace engine {
namespace {

// Reads the whole fixture file into bytes; if the file cannot be opened the stream reads nothing,
// so the result is an empty vector rather than an exception.
std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/engine/tests/image/inputs/" + name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies each character of the text into one byte, so an empty string gives an empty vector.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A target width of 0 keeps the natural size, and a smaller width keeps the aspect ratio: 40×20 to
// width 10 gives 10×5, and 64×32 to 16 gives 16×8. A larger width such as 80 leaves a raster
// picture at its natural 40×20, so decoding never upscales.
TEST(ImageDecoderTest, DecodesToTheRequestedWidthNeverLarger) {
  struct Case {
    const char* file;
    int targetWidth;
    int width, height;
  };
  for (Case c :
       {Case{"green_40x20.png", 0, 40, 20}, Case{"green_40x20.png", 10, 10, 5}, Case{"green_40x20.png", 80, 40, 20},
        Case{"gradient_64x32.jpg", 16, 16, 8}, Case{"gradient_64x32.jpg", 0, 64, 32}}) {
    // Labels any failure inside the loop with the file and target width of the case that failed.
    SCOPED_TRACE(std::string(c.file) + " → " + std::to_string(c.targetWidth));
    DecodeOptions options;
    options.targetWidth = c.targetWidth;
    Image image = ImageDecoder::decode(fixture(c.file), options);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
  }
}

TEST(ImageDecoderTest, KeepsColoursThroughDecodeAndScaling) {
  DecodeOptions half;
  half.targetWidth = 20;
  Image green = ImageDecoder::decode(fixture("green_40x20.png"), half);
  // The 40×20 picture decoded at width 20 is 20×10, so (10, 5) lies inside it. A uniform colour
  // averages to itself, so the check can be exact.
  EXPECT_EQ(green.pixelAt(10, 5), Color(0xFF00FF00));
  // The JPEG runs from red at the top to blue at the bottom.
  Image jpeg = ImageDecoder::decode(fixture("gradient_64x32.jpg"));
  // JPEG is lossy, so only loose bounds are checked: the top row is mostly red and the bottom row
  // mostly blue.
  EXPECT_GT(jpeg.pixelAt(32, 0).red(), 230);
  EXPECT_LT(jpeg.pixelAt(32, 0).blue(), 30);
  EXPECT_GT(jpeg.pixelAt(32, 31).blue(), 230);
}

TEST(ImageDecoderTest, BrokenDataIsAFormatError) {
  for (const char* name : {"truncated.png", "not_an_image.png"}) {
    SCOPED_TRACE(name);
    try {
      (void)ImageDecoder::decode(fixture(name));
      // Reached only if decode returns normally, turning silent acceptance of broken data into a
      // failure.
      FAIL() << "decoded";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format);
    }
  }
  // For empty input and for unclosed SVG markup only the exception type is checked; the kind is
  // not.
  EXPECT_THROW((void)ImageDecoder::decode(bytesOf("")), Error);
  EXPECT_THROW((void)ImageDecoder::decode(bytesOf("<svg><unclosed")), Error);
}

TEST(ImageDecoderTest, ProgressiveJpegsTranslucencyAndShrinkingByAreas) {
  // A progressive JPEG decodes like its baseline twin.
  Image progressive = ImageDecoder::decode(fixture("progressive_64x32.jpg"));
  Image baseline = ImageDecoder::decode(fixture("gradient_64x32.jpg"));
  ASSERT_EQ(progressive.width(), 64);
  ASSERT_EQ(progressive.height(), 32);
  // Blue is compared at the top, middle and bottom rows, allowing up to 8 levels of difference
  // between the two encodings.
  for (int y : {0, 16, 31}) EXPECT_NEAR(progressive.pixelAt(32, y).blue(), baseline.pixelAt(32, y).blue(), 8);
  DecodeOptions quarter;
  quarter.targetWidth = 16;
  // The 64×32 picture reduced to width 16 becomes 16×8, so (8, 7) is on the bottom row, at the
  // blue end of the gradient.
  Image small = ImageDecoder::decode(fixture("progressive_64x32.jpg"), quarter);
  EXPECT_EQ(small.width(), 16);
  EXPECT_EQ(small.height(), 8);
  EXPECT_GT(small.pixelAt(8, 7).blue(), 200);

  // Pixels come out premultiplied: half-transparent red.
  Image red = ImageDecoder::decode(fixture("half_red_4x1.png"));
  // The stored word holds premultiplied channels: alpha 0x7F and red 255 × 127 / 255 = 127 = 0x7F.
  EXPECT_EQ(red.pixels()[0], 0x7F7F0000u);
  // pixelAt divides the alpha back out, so the red channel reads 0xFF again.
  EXPECT_EQ(red.pixelAt(0, 0), Color(0x7FFF0000));

  // One-pixel black and white columns shrunk by half average to grey (a
  // nearest-neighbour scaler would keep one of the two).
  DecodeOptions half;
  half.targetWidth = 32;
  Image grey = ImageDecoder::decode(fixture("stripes_64x8.png"), half);
  ASSERT_EQ(grey.width(), 32);
  // Halving the width averages one black and one white column into each output column: (0 + 255) /
  // 2 ≈ 128, with ±1 allowed for rounding.
  for (int x : {0, 13, 31}) EXPECT_NEAR(grey.pixelAt(x, 2).red(), 128, 1) << x;
}

TEST(ImageDecoderTest, SvgRendersAtTheAskedSizeAndTakesTheTint) {
  auto svg = bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
                     R"(<circle cx="8" cy="8" r="8" fill="black"/></svg>)");
  // The format is recognised from the bytes themselves; no file name is involved.
  EXPECT_EQ(ImageDecoder::sniff(svg), ImageDecoder::Format::svg);
  Image natural = ImageDecoder::decode(svg);
  // Without options, the SVG renders at its declared width of 16.
  EXPECT_EQ(natural.width(), 16);

  DecodeOptions options;
  options.targetWidth = 48;
  options.targetHeight = 48;
  // The tint replaces the black fill, so the inside of the circle comes out white.
  options.tint = Color(0xFFFFFFFF);
  Image icon = ImageDecoder::decode(svg, options);
  // Unlike a raster picture, an SVG renders larger than its natural 16×16 when a larger target is
  // asked for.
  ASSERT_EQ(icon.width(), 48);
  ASSERT_EQ(icon.height(), 48);
  EXPECT_EQ(icon.pixelAt(24, 24), Color(0xFFFFFFFF));
  EXPECT_EQ(icon.pixelAt(1, 1).alpha(), 0);  // outside the circle

  options.tint = Color(0x80FF0000);  // a translucent tint keeps its alpha
  Color half = ImageDecoder::decode(svg, options).pixelAt(24, 24);
  // The tint's 0x80 alpha gives 128 at the centre; red reads 255 because pixelAt undoes the
  // premultiplication.
  EXPECT_NEAR(half.alpha(), 128, 1);
  EXPECT_EQ(half.red(), 255);
}

// A document may declare any size; sizes past the pixel limit (or not
// finite) are refused before they become pixel counts.
TEST(ImageDecoderTest, SvgSizesPastTheLimitsAreRefused) {
  struct Case {
    const char* why;
    const char* size;  // attributes of the <svg> element
    int targetWidth, targetHeight;
  };
  for (Case c : {Case{"tall, to width 200", R"(width="1" height="1000000000")", 200, 0},
                 Case{"wide, to height 200", R"(width="1000000000" height="1")", 0, 200},
                 Case{"huge at its own size", R"(width="100000" height="100000")", 0, 0},
                 Case{"beyond any int at its own size", R"(width="1e12" height="1")", 0, 0},
                 Case{"only a tall viewBox, to width 200", R"(viewBox="0 0 1 1000000000")", 200, 0}}) {
    SCOPED_TRACE(c.why);
    // Builds a self-closing <svg> element that carries only the case's size attributes, so nothing
    // is drawn.
    auto svg = bytesOf(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.size + "/>");
    DecodeOptions options;
    options.targetWidth = c.targetWidth;
    options.targetHeight = c.targetHeight;
    try {
      (void)ImageDecoder::decode(svg, options);
      FAIL() << "decoded";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format);
      // The message must contain "too large", which separates this refusal from other format
      // errors.
      EXPECT_NE(e.message().find("too large"), std::string::npos) << e.message();
    }
  }
  // Just inside the limits: a tall strip.
  auto strip = bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1000"/>)");
  DecodeOptions toWidth2;
  toWidth2.targetWidth = 2;
  // A 1×1000 document scaled to width 2 is scaled by 2 in both directions, giving a height of
  // 2000.
  EXPECT_EQ(ImageDecoder::decode(strip, toWidth2).height(), 2000);
}

// resize(image, width, height) averages the source area that each output pixel covers.
TEST(ImageDecoderTest, ResizeAveragesWhenShrinking) {
  Image stripes = Image::fromPixels(4, 1, {0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000});
  Image two = ImageDecoder::resize(stripes, 2, 1);
  // Four columns into two: each output pixel covers two columns of the same colour, so the colours
  // stay exact.
  EXPECT_EQ(two.pixelAt(0, 0), Color(0xFFFFFFFF));
  EXPECT_EQ(two.pixelAt(1, 0), Color(0xFF000000));
  Image one = ImageDecoder::resize(stripes, 1, 1);
  // All four columns into one: two white and two black average to 127.5, so about 128.
  EXPECT_NEAR(one.pixelAt(0, 0).red(), 128, 1);
  // Three rows into two: the middle row is split between both.
  Image rows = Image::fromPixels(1, 3, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF});
  Image halves = ImageDecoder::resize(rows, 1, 2);
  // Each output row covers 1.5 source rows. The first gets (255 × 1 + 0 × 0.5) / 1.5 = 170, and
  // the second gets the same by symmetry.
  EXPECT_NEAR(halves.pixelAt(0, 0).red(), 170, 1);
  EXPECT_NEAR(halves.pixelAt(0, 1).red(), 170, 1);
  // resize also grows a picture: at 8×2, the leftmost column stays white on both rows.
  Image grown = ImageDecoder::resize(stripes, 8, 2);
  EXPECT_EQ(grown.width(), 8);
  EXPECT_EQ(grown.pixelAt(0, 1), Color(0xFFFFFFFF));
}

}  // namespace
}  // namespace engine
