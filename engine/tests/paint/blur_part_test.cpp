// A part of a reduced blur made alone against the whole blur: the same
// bytes, on every kernel width; and how far a change of the input moves the
// reduced copy and its enlargement. The blur's code is compiled into this
// program (it is private to the engine).
#include "paint/blur_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// A picture that is hard on the reduction and the boxes: hard edges,
// saturated runs and noise, `channels` bytes a pixel, a few spare bytes a
// row.
struct Pixels {
  int width = 0, height = 0, channels = 0, stride = 0;
  std::vector<std::uint8_t> bytes;
  std::uint8_t* at(int x, int y) { return bytes.data() + std::size_t(y) * stride + std::size_t(x) * channels; }
};

Pixels makePixels(int width, int height, int channels, std::uint32_t seed) {
  Pixels p{width, height, channels, width * channels + 8, {}};
  p.bytes.assign(std::size_t(p.stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        seed = seed * 1103515245u + 12345u;
        const int band = (x / 9 + y / 6) % 3;
        p.at(x, y)[c] = band == 0 ? 255 : band == 1 ? 0 : std::uint8_t(seed >> 24);
      }
      // Premultiplied: no channel above alpha.
      if (channels == 4)
        for (int c = 0; c < 3; ++c) p.at(x, y)[c] = std::min(p.at(x, y)[c], p.at(x, y)[3]);
    }
  }
  return p;
}

struct Reduced {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> bytes;
  int stride() const { return width * channels; }
};

Reduced wholeBlur(const ReducedBlur& blur, const Pixels& in, TileMode tile, BlurKernels kernels) {
  Reduced r{blur.reducedWidth(), blur.reducedHeight(), in.channels, {}};
  r.bytes.assign(std::size_t(r.stride()) * r.height, 0);
  shrinkAndBlur(in.bytes.data(), in.stride, in.channels, blur, tile, r.bytes.data(), r.stride(), kernels);
  return r;
}

// The box's pixels of the enlargement (its blocks reach its lead's rows
// above it).
std::vector<std::uint8_t> enlarged(const ReducedBlur& blur, const Reduced& r) {
  const int rows = blur.height + blur.lead, rowBytes = blur.width * r.channels;
  std::vector<std::uint8_t> out(std::size_t(rowBytes) * rows);
  enlarge(r.bytes.data(), r.stride(), r.channels, blur.factor, out.data(), blur.width, rows, rowBytes);
  out.erase(out.begin(), out.begin() + std::ptrdiff_t(std::size_t(rowBytes) * blur.lead));
  return out;
}

bool inside(const BlurWindow& w, int x, int y) { return x >= w.x0 && x < w.x1 && y >= w.y0 && y < w.y1; }

// The sigmas of the app's glass (5, 12 and 18 logical pixels) at scales 1
// and 2, of its blurred pictures and shadows, and a few whose boxes are
// wide on the reduced copy; at the reduction the rasterizer takes for the
// box and at others; A8 as well as ARGB32; boxes whose sides are not
// whole blocks, their blocks counted from their top or from rows above it
// (a box cut by the window's top edge); clamped and faded edges.
struct Case {
  double sigmaX, sigmaY;
  int width, height, factor, channels;
  TileMode tile = TileMode::clamp;
  int lead = 0;
};
std::vector<Case> cases() {
  std::vector<Case> out;
  for (double sigma : {5.0, 10.0, 12.0, 18.0, 24.0, 36.0, 40.0, 6.0, 28.0}) {
    const int width = 611, height = 203;
    out.push_back({sigma, sigma, width, height, blurReduction(sigma, sigma, width, height), 4});
  }
  out.push_back({24, 24, 578, 181, 16, 4});  // the wide side bar at scale 2, with its band
  out.push_back({12, 12, 301, 97, 2, 4});
  out.push_back({12, 12, 301, 97, 1, 4});
  out.push_back({18, 7, 333, 150, 4, 4, TileMode::decal});
  out.push_back({11, 11, 257, 129, 4, 1});
  out.push_back({20, 0, 400, 64, 8, 4});
  out.push_back({12, 12, 301, 97, 2, 4, TileMode::clamp, 1});
  out.push_back({18, 18, 611, 203, 8, 4, TileMode::clamp, 5});
  out.push_back({24, 24, 578, 181, 16, 4, TileMode::clamp, 11});
  out.push_back({11, 11, 257, 129, 4, 1, TileMode::clamp, 3});
  return out;
}

class BlurPartTest : public ::testing::TestWithParam<BlurKernels> {
 protected:
  void SetUp() override {
    if (GetParam() != BlurKernels::scalar && resolveBlurKernels(GetParam()) != GetParam())
      GTEST_SKIP() << "this CPU or build cannot run these kernels";
  }
};

INSTANTIATE_TEST_SUITE_P(Widths, BlurPartTest,
                         ::testing::Values(BlurKernels::scalar, BlurKernels::vector16, BlurKernels::avx2),
                         [](const ::testing::TestParamInfo<BlurKernels>& info) {
                           return info.param == BlurKernels::scalar     ? "scalar"
                                  : info.param == BlurKernels::vector16 ? "vector16"
                                                                        : "avx2";
                         });

// Parts at the box's corners, along its sides, in its middle and the whole
// of it, blurred alone into a copy holding other bytes, give the whole
// blur's bytes there and leave the rest of the copy alone; they read only
// their input (everything else scrambled).
TEST_P(BlurPartTest, APartBlurredAloneIsTheWholeBlursPixels) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(testing::Message() << "sigma " << c.sigmaX << "×" << c.sigmaY << ", " << c.width << "×" << c.height
                                    << " by " << c.factor << " from " << c.lead << " above, " << c.channels
                                    << " channels");
    const ReducedBlur blur{c.width, c.height, c.factor, c.sigmaX, c.sigmaY, c.lead};
    const Pixels in = makePixels(c.width, c.height, c.channels, 7);
    const Reduced whole = wholeBlur(blur, in, c.tile, GetParam());
    const int sw = blur.reducedWidth(), sh = blur.reducedHeight();
    for (const BlurWindow part :
         {BlurWindow{0, 0, 3, 2}, BlurWindow{sw - 2, 0, sw, sh}, BlurWindow{sw / 3, sh / 2, sw / 2, sh / 2 + 1},
          BlurWindow{1, sh - 3, sw - 1, sh}, BlurWindow{0, 0, sw, sh}}) {
      SCOPED_TRACE(testing::Message() << "part " << part.x0 << "," << part.y0 << "–" << part.x1 << "," << part.y1);
      // Only what the part is made of is read.
      Pixels scrambled = makePixels(c.width, c.height, c.channels, 99);
      const int rx = reducedBoxReach(c.sigmaX, c.factor), ry = reducedBoxReach(c.sigmaY, c.factor);
      const BlurWindow input{std::max(0, (part.x0 - rx) * c.factor), std::max(0, (part.y0 - ry) * c.factor - c.lead),
                             std::min(c.width, (part.x1 + rx) * c.factor),
                             std::min(c.height, (part.y1 + ry) * c.factor - c.lead)};
      for (int y = input.y0; y < input.y1; ++y)
        std::copy_n(const_cast<Pixels&>(in).at(input.x0, y), (input.x1 - input.x0) * c.channels,
                    scrambled.at(input.x0, y));
      Reduced patched = whole;
      for (std::uint8_t& b : patched.bytes) b = std::uint8_t(~b);
      const Reduced before = patched;
      shrinkAndBlurPart(scrambled.bytes.data(), scrambled.stride, c.channels, blur, c.tile, part, patched.bytes.data(),
                        patched.stride(), GetParam());
      for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
          const std::size_t i = (std::size_t(y) * sw + x) * c.channels;
          const auto& expected = inside(part, x, y) ? whole : before;
          ASSERT_TRUE(std::equal(expected.bytes.begin() + std::ptrdiff_t(i),
                                 expected.bytes.begin() + std::ptrdiff_t(i + c.channels),
                                 patched.bytes.begin() + std::ptrdiff_t(i)))
              << "reduced pixel " << x << "," << y;
        }
      }
    }
  }
}

// A change of the input moves the reduced copy only within the part
// blurPartReached names and the enlargement only within its output; that
// part blurred again from the changed input makes the copy the changed
// input's whole blur, byte for byte; and no output pixel farther than
// blurChangeReach from a changed pixel moves.
TEST_P(BlurPartTest, AChangeMovesOnlyThePartItReaches) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(testing::Message() << "sigma " << c.sigmaX << "×" << c.sigmaY << ", " << c.width << "×" << c.height
                                    << " by " << c.factor << " from " << c.lead << " above, " << c.channels
                                    << " channels");
    const ReducedBlur blur{c.width, c.height, c.factor, c.sigmaX, c.sigmaY, c.lead};
    const Pixels before = makePixels(c.width, c.height, c.channels, 7);
    const Reduced kept = wholeBlur(blur, before, c.tile, GetParam());
    const std::vector<std::uint8_t> shown = enlarged(blur, kept);
    // A strip at the right edge (a list beside a side bar), a block inside,
    // one pixel, one pixel at the left edge.
    for (const BlurWindow changed : {BlurWindow{c.width - 37, 0, c.width, c.height},
                                     BlurWindow{c.width / 2 + 3, c.height / 3, c.width / 2 + 20, c.height / 3 + 11},
                                     BlurWindow{c.width / 2 + 5, c.height / 2 + 1, c.width / 2 + 6, c.height / 2 + 2},
                                     BlurWindow{0, c.height / 2, 1, c.height / 2 + 1}}) {
      SCOPED_TRACE(testing::Message() << "changed " << changed.x0 << "," << changed.y0 << "–" << changed.x1 << ","
                                      << changed.y1);
      Pixels after = before;
      for (int y = changed.y0; y < changed.y1; ++y)
        for (int x = changed.x0; x < changed.x1; ++x)
          for (int ch = 0; ch < c.channels; ++ch) after.at(x, y)[ch] = std::uint8_t(~after.at(x, y)[ch] & 0xF0);
      const Reduced whole = wholeBlur(blur, after, c.tile, GetParam());
      const std::vector<std::uint8_t> now = enlarged(blur, whole);
      const BlurPart part = blurPartReached(blur, changed);

      Reduced patched = kept;
      shrinkAndBlurPart(after.bytes.data(), after.stride, c.channels, blur, c.tile, part.reduced, patched.bytes.data(),
                        patched.stride(), GetParam());
      ASSERT_EQ(patched.bytes, whole.bytes);
      // Outside the part, the copy is what was kept.
      const int sw = blur.reducedWidth();
      for (int y = 0; y < blur.reducedHeight(); ++y) {
        for (int x = 0; x < sw; ++x) {
          if (inside(part.reduced, x, y)) continue;
          for (int ch = 0; ch < c.channels; ++ch) {
            ASSERT_EQ(whole.bytes[(std::size_t(y) * sw + x) * c.channels + ch],
                      kept.bytes[(std::size_t(y) * sw + x) * c.channels + ch])
                << "reduced pixel " << x << "," << y;
          }
        }
      }
      // Outside the output, and farther than the reach from the change, the
      // enlargement is what was shown.
      const int farX = blurChangeReach(c.sigmaX, c.factor), farY = blurChangeReach(c.sigmaY, c.factor);
      const BlurWindow near{changed.x0 - farX, changed.y0 - farY, changed.x1 + farX, changed.y1 + farY};
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          const bool moved = !std::equal(now.begin() + std::ptrdiff_t((std::size_t(y) * c.width + x) * c.channels),
                                         now.begin() + std::ptrdiff_t((std::size_t(y) * c.width + x + 1) * c.channels),
                                         shown.begin() + std::ptrdiff_t((std::size_t(y) * c.width + x) * c.channels));
          if (!moved) continue;
          ASSERT_TRUE(inside(part.output, x, y)) << "full-size pixel " << x << "," << y;
          // The reach holds away from the box's edges (repeated there).
          if (changed.x0 > 0) {
            ASSERT_TRUE(inside(near, x, y)) << "full-size pixel " << x << "," << y;
          }
        }
    }
  }
}

// The side bar's blur at scale 2 (σ 24 device pixels, reduced 16 times,
// boxes of 3): a change moves the output up to 71 device pixels away,
// inside the 73 its band reads.
TEST(BlurPartReachTest, TheSideBarsBlurMovesWithinItsBand) {
  EXPECT_EQ(reducedBoxReach(24, 16), 3);
  EXPECT_EQ(blurChangeReach(24, 16), 71);
  EXPECT_LT(blurChangeReach(24, 16), blurMargin(24) + 1);
  EXPECT_EQ(blurChangeReach(12, 1), reducedBoxReach(12, 1));
}

}  // namespace
}  // namespace engine
