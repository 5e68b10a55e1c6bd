// The same display lists drawn by the Linux rasterizer (cairo) and the
// Windows one (Direct2D) agree within each scene's tolerance.
//
// The Linux build draws the scenes and holds them to the reference pictures
// in references/ (QUIBS_WRITE_PARITY=1 writes them anew from cairo); the
// Windows build under Wine draws the same scenes and compares them with the
// references. Direct2D under Wine does not antialias shapes, so Windows
// draws at twice the size and reduces by area averages before comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "build_path.h"
#include "engine/image/image_decoder.h"
#include "engine/paint/png_encoder.h"
#include "engine/paint/rasterizer.h"
#include "paint/parity/parity_scenes.h"

namespace engine::parity {
namespace {

std::string referencePath(const std::string& name) {
  return quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/engine/tests/paint/parity/references/" + name + ".png";
}

Image draw(const Scene& scene) {
  Canvas canvas;
  scene.draw(canvas);
#if defined(_WIN32)
  Image big = Rasterizer::toImage(canvas.finishRecording(), scene.size, 2);
  return ImageDecoder::resize(big, Rasterizer::devicePixels(scene.size.width, 1),
                              Rasterizer::devicePixels(scene.size.height, 1));
#else
  return Rasterizer::toImage(canvas.finishRecording(), scene.size, 1);
#endif
}

struct Difference {
  double differing = 0;  // share of pixels
  double mean = 0;       // per channel, of 255
  int largest = 0;
};

Difference compare(const Image& a, const Image& b, int channel) {
  Difference d;
  long long sum = 0, over = 0;
  const int w = a.width(), h = a.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = a.pixels()[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      const std::uint32_t q = b.pixels()[std::size_t(y) * std::size_t(w) + std::size_t(x)];
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const int diff = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        sum += diff;
        most = std::max(most, diff);
      }
      d.largest = std::max(d.largest, most);
      if (most > channel) ++over;
    }
  }
  d.differing = double(over) / (double(w) * h);
  d.mean = double(sum) / (4.0 * w * h);
  return d;
}

TEST(RasterParityTest, ScenesMatchTheReferencesWithinTheirTolerance) {
  // References are written on Linux only, from cairo.
  [[maybe_unused]] const bool write = std::getenv("QUIBS_WRITE_PARITY") != nullptr;
  for (const Scene& scene : scenes()) {
    SCOPED_TRACE(scene.name);
    const Image drawn = draw(scene);
#if !defined(_WIN32)
    if (write) writePngFile(drawn, referencePath(scene.name));
#endif
    std::ifstream in(referencePath(scene.name), std::ios::binary);
    ASSERT_TRUE(in) << "no reference; QUIBS_WRITE_PARITY=1 on Linux writes it";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Image reference = ImageDecoder::decode(bytes);
    ASSERT_EQ(drawn.width(), reference.width());
    ASSERT_EQ(drawn.height(), reference.height());
#if defined(_WIN32)
    const Tolerance t = scene.tolerance;
    // QUIBS_PARITY_OUT=<folder>: the Windows pictures kept there for a look.
    if (const char* keep = std::getenv("QUIBS_PARITY_OUT")) {
      writePngFile(drawn, std::string(keep) + "/" + scene.name + ".png");
    }
#else
    // cairo against its own pictures: only the PNG round trip's rounding.
    const Tolerance t{2, 0, 0.1};
#endif
    const Difference d = compare(drawn, reference, t.channel);
    if (std::getenv("QUIBS_PARITY_OUT")) {
      std::printf("%s: differing %.4f, mean %.3f, largest %d\n", scene.name.c_str(), d.differing, d.mean, d.largest);
    }
    EXPECT_LE(d.differing, t.differing) << "largest difference " << d.largest << ", mean " << d.mean;
    EXPECT_LE(d.mean, t.mean) << "share differing " << d.differing;
  }
}

}  // namespace
}  // namespace engine::parity
