// The pictures the app names: each is in the bundle where the engine's asset
// bundle looks, decodes, and has the shape the views rely on (the marks are
// one colour with holes, so a tint keeps them legible; the two default
// covers are the light and the dark one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/asset_bundle.h"
#include "engine/image/image_decoder.h"

namespace quibs {
namespace {

using engine::Color;
using engine::Image;

Image decodeAsset(const std::string& name, const engine::DecodeOptions& options = {}) {
  const engine::AssetBundle bundle(engine::AssetBundle::defaultRoot());
  const std::vector<std::uint8_t> bytes = bundle.load(name);
  return engine::ImageDecoder::decode(bytes, options);
}

// A mark at 96 × 96: its colours, and which of its pixels are clear.
struct MarkCase {
  const char* name;
  // Points (in the 48-unit drawing) that must be covered and clear.
  std::vector<std::pair<double, double>> covered;
  std::vector<std::pair<double, double>> clear;
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class MarkAssetTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkAssetTest, IsOneInkColourWithClearHoles) {
  const MarkCase& c = GetParam();
  ASSERT_EQ(engine::ImageDecoder::sniff(engine::AssetBundle(engine::AssetBundle::defaultRoot()).load(c.name)),
            engine::ImageDecoder::Format::svg);
  const Image image = decodeAsset(c.name, {.targetWidth = 96, .targetHeight = 96});
  ASSERT_EQ(image.width(), 96);
  ASSERT_EQ(image.height(), 96);
  for (const auto& [x, y] : c.covered) {
    EXPECT_EQ(image.pixelAt(int(x * 2), int(y * 2)), Color(0xFF0D0D0F)) << "covered at " << x << "," << y;
  }
  for (const auto& [x, y] : c.clear) {
    EXPECT_EQ(image.pixelAt(int(x * 2), int(y * 2)).alpha(), 0) << "clear at " << x << "," << y;
  }
  // Nothing but the ink: every pixel is the ink at some coverage.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color p = image.pixelAt(x, y);
      if (p.alpha() < 0x80) continue;  // edges round their colour channels
      ASSERT_LE(std::abs(p.red() - 0x0D) + std::abs(p.green() - 0x0D) + std::abs(p.blue() - 0x0F), 6)
          << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkAssetTest,
    ::testing::Values(
        // The bubble (also between two bars of its wave), the tail below; the
        // tallest bar cut out, the corners clear.
        MarkCase{"assets/images/logo_new.svg", {{8, 12}, {40, 30}, {24, 21}, {11, 40}}, {{21, 21}, {2, 2}, {46, 46}}},
        // The rounded square with the bubble cut out and the wave's tallest
        // bar standing in it.
        MarkCase{"assets/images/icon.svg", {{3, 24}, {24, 3}, {22, 21.5}}, {{12, 18}, {24, 21.5}, {0.5, 0.5}}},
        // The disc with the plane's two facets cut out.
        MarkCase{"assets/icons/telegram.svg", {{6, 24}, {24, 42}}, {{18, 23}, {27, 28}, {2, 2}}}),
    [](const auto& info) {
      const std::string name = info.param.name;
      return name.substr(name.rfind('/') + 1, name.rfind('.') - name.rfind('/') - 1);
    });

// The mean brightness (0–255) of a picture.
double meanLevel(const Image& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color p = image.pixelAt(x, y);
      sum += (p.red() + p.green() + p.blue()) / 3.0;
    }
  }
  return sum / (double(image.width()) * image.height());
}

TEST(DefaultArtwork, IsASquareLightCoverAndADarkOne) {
  const Image light = decodeAsset("assets/images/default_artwork.jpg");
  const Image dark = decodeAsset("assets/images/default_artwork_inversed.jpg");
  for (const Image* image : {&light, &dark}) {
    EXPECT_EQ(image->width(), 512);
    EXPECT_EQ(image->height(), 512);
    EXPECT_TRUE(image->pixelAt(0, 0).isOpaque());
  }
  EXPECT_GT(meanLevel(light), 200);
  EXPECT_LT(meanLevel(dark), 50);
  // The mark shows in the middle (its bubble at 8,12 of 48 units, the mark
  // 208 px across from 152,152): darker than the light cover above it,
  // lighter than the dark one.
  EXPECT_LT(light.pixelAt(187, 204).red(), light.pixelAt(256, 40).red() - 8);
  EXPECT_GT(dark.pixelAt(187, 204).red(), dark.pixelAt(256, 40).red() + 8);
}

}  // namespace
}  // namespace quibs
