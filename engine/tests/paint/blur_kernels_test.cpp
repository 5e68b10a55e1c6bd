// The blur's vector kernels (each width) against its plain ones, enlarging
// into a part of a frame under a coverage mask, and the reduced blur against
// an exact Gaussian. The blur's code is compiled into this program (it is
// private to the engine).
#include "paint/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// Pixels with the values that break kernels: runs of 0 and 255 (sums at
// their largest), hard edges, and noise; `pad` bytes after each row.
struct Frame {
  int width = 0, height = 0, channels = 0, stride = 0;
  std::vector<std::uint8_t> bytes;
  std::uint8_t* data() { return bytes.data(); }
};

constexpr std::uint8_t kPadding = 0xA5;

Frame makeFrame(int width, int height, int channels, int pad = 12) {
  Frame f{width, height, channels, width * channels + pad, {}};
  f.bytes.assign(std::size_t(f.stride) * height, kPadding);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * channels; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int px = x / channels;
      std::uint8_t v = (px / 7 + y / 5) % 3 == 0 ? 255 : (px / 7 + y / 5) % 3 == 1 ? 0 : std::uint8_t(seed >> 24);
      f.bytes[std::size_t(y) * f.stride + x] = v;
    }
  }
  return f;
}

// The largest difference of one channel between two frames, and whether
// the bytes past each row were left alone.
int maxDifference(const Frame& a, const Frame& b) {
  int worst = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width * a.channels; ++x)
      worst =
          std::max(worst, std::abs(a.bytes[std::size_t(y) * a.stride + x] - b.bytes[std::size_t(y) * b.stride + x]));
  return worst;
}
bool paddingIntact(const Frame& f) {
  for (int y = 0; y < f.height; ++y)
    for (int x = f.width * f.channels; x < f.stride; ++x)
      if (f.bytes[std::size_t(y) * f.stride + x] != kPadding) return false;
  return true;
}

// Both kernels do the same arithmetic (sums, truncation and rounding), so
// they agree exactly; any difference is a fault in one of them.
constexpr int kKernelTolerance = 0;

// What `vector` runs is the widest width this CPU has, chosen once.
TEST(BlurKernelsTest, VectorRunsTheWidestKernelsThisCpuHas) {
  EXPECT_EQ(resolveBlurKernels(BlurKernels::scalar), BlurKernels::scalar);
  const BlurKernels widest = resolveBlurKernels(BlurKernels::vector);
  EXPECT_NE(widest, BlurKernels::vector);
  // AVX2 where it runs; elsewhere asking for it gives the same fallback.
  EXPECT_EQ(resolveBlurKernels(BlurKernels::avx2), widest);
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
  EXPECT_EQ(resolveBlurKernels(BlurKernels::vector16), BlurKernels::vector16);
  EXPECT_EQ(widest, __builtin_cpu_supports("avx2") ? BlurKernels::avx2 : BlurKernels::vector16);
#endif
}

// Each vector width against the plain code: 16-byte vectors, 32-byte ones
// (skipped where the CPU has no AVX2) and what `vector` picks here.
class BlurWidthTest : public ::testing::TestWithParam<BlurKernels> {
 protected:
  void SetUp() override {
    const BlurKernels kernels = GetParam();
    if (kernels != BlurKernels::vector && resolveBlurKernels(kernels) != kernels)
      GTEST_SKIP() << "this CPU or build cannot run the " << widthName(kernels)
                   << " kernels (32-byte ones need AVX2); the widths it has are tested";
  }

 public:
  static const char* widthName(BlurKernels kernels) {
    switch (kernels) {
      case BlurKernels::vector16:
        return "vector16";
      case BlurKernels::avx2:
        return "avx2";
      case BlurKernels::vector:
        return "vector";
      case BlurKernels::scalar:
        break;
    }
    return "scalar";
  }
};

INSTANTIATE_TEST_SUITE_P(Widths, BlurWidthTest,
                         ::testing::Values(BlurKernels::vector16, BlurKernels::avx2, BlurKernels::vector),
                         [](const ::testing::TestParamInfo<BlurKernels>& info) {
                           return std::string(BlurWidthTest::widthName(info.param));
                         });

struct BlurCase {
  const char* name;
  int width, height, channels;
  double sigmaX, sigmaY;
  TileMode tile;
  int factor;  // the reduction the case is meant to reach
};

TEST_P(BlurWidthTest, VectorKernelsMatchThePlainOnes) {
  for (const BlurCase& c : {
           BlurCase{"one pixel", 1, 1, 4, 3, 3, TileMode::clamp, 1},
           BlurCase{"small, not reduced", 17, 9, 4, 2, 2, TileMode::decal, 1},
           BlurCase{"odd, halved", 37, 23, 4, 3, 3, TileMode::clamp, 2},
           BlurCase{"odd, by 4", 101, 67, 4, 6, 6, TileMode::decal, 4},
           BlurCase{"wide odd rows, by 8", 515, 41, 4, 12, 12, TileMode::clamp, 8},
           BlurCase{"by 16", 333, 150, 4, 40, 40, TileMode::clamp, 16},
           BlurCase{"one axis", 129, 65, 4, 12, 0, TileMode::clamp, 8},
           BlurCase{"tall strip", 7, 400, 4, 20, 20, TileMode::clamp, 1},
           BlurCase{"A8, odd, by 4", 77, 45, 1, 9, 9, TileMode::decal, 4},
           BlurCase{"A8, by 16", 300, 200, 1, 30, 30, TileMode::clamp, 16},
           // Rows are blurred across in groups of 4 or 8 (ARGB32) and 16 or
           // 32 (A8), by vector width: heights that leave a part group, and
           // rows shorter than a vector.
           BlurCase{"part row group, halved, decal", 45, 27, 4, 3, 3, TileMode::decal, 2},
           BlurCase{"A8, part row group, not reduced", 50, 37, 1, 2, 2, TileMode::clamp, 1},
           BlurCase{"A8, groups of 32 rows and a part one", 40, 75, 1, 2, 2, TileMode::decal, 1},
           BlurCase{"narrower than a vector", 3, 40, 4, 2, 2, TileMode::decal, 1},
           BlurCase{"one 32-byte vector wide, whole groups", 8, 24, 4, 2, 2, TileMode::clamp, 1},
           // Halving takes 8 pixel pairs at a time on 32-byte vectors.
           BlurCase{"halved, whole vectors and a pair", 34, 19, 4, 3, 3, TileMode::decal, 2},
           BlurCase{"only down", 64, 80, 4, 0, 9, TileMode::decal, 4},
           // Tall frames are blurred down in strips of columns (the last one
           // narrower, ending in a part vector).
           BlurCase{"tall, down in strips", 100, 600, 4, 2, 2, TileMode::clamp, 1},
           BlurCase{"A8, tall, down in strips", 300, 520, 1, 2, 2, TileMode::decal, 1},
           // Halved copies whose boxes would be 3, 3 and 3 (the halved
           // cases above too) take one seven-tap pass per axis, in bands of
           // reduced rows (here several and a part one), and are enlarged
           // by averages; other halved blurs keep the boxes.
           BlurCase{"seven taps, bands and a part band", 90, 150, 4, 3, 3, TileMode::clamp, 2},
           BlurCase{"seven taps, A8, odd, decal", 71, 37, 1, 2.95, 3.05, TileMode::decal, 2},
           BlurCase{"seven taps, rows narrower than a 32-byte vector", 13, 40, 4, 3, 3, TileMode::decal, 2},
           BlurCase{"seven taps, A8 rows narrower than a vector", 11, 20, 1, 3, 3, TileMode::clamp, 2},
           BlurCase{"halved, boxes of 3, 3 and 5", 37, 23, 4, 3.8, 3.8, TileMode::clamp, 2},
           BlurCase{"halved, boxes of 3 beyond the seven taps' sigmas", 37, 23, 4, 2.85, 3.15, TileMode::clamp, 2},
           BlurCase{"halved, one axis keeps the boxes", 40, 30, 4, 3, 0, TileMode::decal, 2},
           // Boxes up to 201 pixels wide run on vectors, wider ones plain.
           BlurCase{"boxes near the vector limit", 5, 300, 4, 60, 60, TileMode::clamp, 1},
           BlurCase{"boxes past the vector limit", 6, 700, 4, 140, 140, TileMode::decal, 1},
           BlurCase{"A8, boxes past the vector limit", 3, 600, 1, 130, 130, TileMode::clamp, 1},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(blurReduction(c.sigmaX, c.sigmaY, c.width, c.height), c.factor);
    Frame vector = makeFrame(c.width, c.height, c.channels);
    Frame scalar = vector;
    gaussianBlur(vector.data(), c.width, c.height, vector.stride, c.channels, c.sigmaX, c.sigmaY, c.tile, GetParam());
    gaussianBlur(scalar.data(), c.width, c.height, scalar.stride, c.channels, c.sigmaX, c.sigmaY, c.tile,
                 BlurKernels::scalar);
    EXPECT_LE(maxDifference(vector, scalar), kKernelTolerance);
    EXPECT_TRUE(paddingIntact(vector));
    EXPECT_TRUE(paddingIntact(scalar));
  }
}

// Reducing alone (no blur on the copy): ARGB32 blocks of 4, 8 and 16 are
// averaged eight at a time straight from the rows on 32-byte vectors, the
// rest through column sums; both agree with the plain code exactly, blocks
// counted from rows above the box too (its first row of blocks then a part
// one).
TEST_P(BlurWidthTest, ReducingMatchesThePlainCode) {
  struct Case {
    const char* name;
    int width, height, channels, factor;
    int lead = 0;
  };
  for (const Case& c :
       {Case{"by 4, eight blocks exactly", 32, 8, 4, 4},
        Case{"by 4, blocks over and a part block, part row group", 141, 23, 4, 4},
        Case{"by 8, fewer than eight blocks", 60, 16, 4, 8}, Case{"by 8, sixteen blocks and a part one", 133, 19, 4, 8},
        Case{"by 16, eight blocks and a part one", 139, 40, 4, 16}, Case{"A8 by 4", 141, 23, 1, 4},
        Case{"halved, from a row above", 141, 23, 4, 2, 1}, Case{"by 8, from five rows above", 133, 19, 4, 8, 5},
        Case{"by 16, from fifteen rows above", 139, 40, 4, 16, 15},
        Case{"A8 by 4, from three rows above", 141, 23, 1, 4, 3}}) {
    SCOPED_TRACE(c.name);
    const ReducedBlur box{c.width, c.height, c.factor, 0, 0, c.lead};
    const int sw = box.reducedWidth(), sh = box.reducedHeight();
    const Frame source = makeFrame(c.width, c.height, c.channels);
    std::vector<std::uint8_t> vector(std::size_t(sw) * sh * c.channels), scalar(vector.size());
    shrinkAndBlur(source.bytes.data(), source.stride, c.channels, box, TileMode::clamp, vector.data(), sw * c.channels,
                  GetParam());
    shrinkAndBlur(source.bytes.data(), source.stride, c.channels, box, TileMode::clamp, scalar.data(), sw * c.channels,
                  BlurKernels::scalar);
    EXPECT_EQ(vector, scalar);
    // A block's average, rounded to the nearest: the first block's first
    // channel, over the box's rows it holds.
    const int rows = c.factor - c.lead, n = rows * c.factor;
    int sum = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < c.factor; ++x)
        sum += source.bytes[std::size_t(y) * source.stride + std::size_t(x) * c.channels];
    EXPECT_EQ(vector[0], (sum + n / 2) / n);
  }
}

// A reduced copy enlarged into a window of a frame: where the coverage is
// full the window shows the enlargement, where it is none the frame keeps
// its pixels, in between the two mix; the bytes around are never written.
TEST_P(BlurWidthTest, EnlargingIntoAWindowFollowsTheCoverage) {
  struct Case {
    const char* name;
    int width, height, channels, factor;
    BlurWindow window;
  };
  for (const Case& c :
       {Case{"by 4, odd window", 99, 61, 4, 4, {13, 7, 80, 50}},
        Case{"by 16, to the edges", 200, 120, 4, 16, {0, 0, 200, 120}},
        Case{"halved, odd window", 150, 40, 4, 2, {7, 3, 141, 38}}, Case{"A8 by 2", 45, 33, 1, 2, {3, 4, 44, 33}},
        Case{"not reduced", 30, 20, 4, 1, {5, 5, 25, 15}}}) {
    SCOPED_TRACE(c.name);
    const int sw = (c.width + c.factor - 1) / c.factor, sh = (c.height + c.factor - 1) / c.factor;
    Frame source = makeFrame(c.width, c.height, c.channels);
    std::vector<std::uint8_t> copy(std::size_t(sw) * sh * c.channels);
    shrinkAndBlur(source.data(), c.width, c.height, source.stride, c.channels, c.factor, 6, 6, TileMode::clamp,
                  copy.data(), sw * c.channels);
    Frame full = makeFrame(c.width, c.height, c.channels);
    enlarge(copy.data(), sw * c.channels, c.channels, c.factor, full.data(), c.width, c.height, full.stride,
            BlurKernels::scalar);

    const int ww = c.window.x1 - c.window.x0, wh = c.window.y1 - c.window.y0;
    // Coverage in bands of three rows: none, full (rows mixed together,
    // across the pairs of reduced rows they fall between), ramps up across
    // a row, and rows that start covered and fade out (a clip's right
    // edge).
    std::vector<std::uint8_t> coverage(std::size_t(ww) * wh);
    for (int y = 0; y < wh; ++y) {
      for (int x = 0; x < ww; ++x) {
        const std::uint8_t ramp = std::uint8_t(x * 255 / std::max(1, ww - 1));
        const std::uint8_t kinds[4] = {0, 255, ramp, std::uint8_t(x < ww / 2 ? 255 : 255 - ramp)};
        coverage[std::size_t(y) * ww + x] = kinds[(y / 3) % 4];
      }
    }

    Frame background = makeFrame(c.width, c.height, c.channels);
    for (int y = 0; y < c.height; ++y)  // differs from the enlargement
      for (int x = 0; x < c.width * c.channels; ++x) {
        std::uint8_t& b = background.bytes[std::size_t(y) * background.stride + x];
        b = std::uint8_t(255 - b);
      }
    Frame vector = background, scalar = background;
    for (BlurKernels kernels : {GetParam(), BlurKernels::scalar}) {
      Frame& out = kernels == BlurKernels::scalar ? scalar : vector;
      const std::size_t at = std::size_t(c.window.y0) * out.stride + std::size_t(c.window.x0) * c.channels;
      enlargeInto(copy.data(), sw * c.channels, c.channels, c.factor, c.width, c.height, c.window, out.data() + at,
                  out.stride, coverage.data(), ww, kernels);
    }
    EXPECT_LE(maxDifference(vector, scalar), kKernelTolerance);
    EXPECT_TRUE(paddingIntact(vector));
    int worst = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = x >= c.window.x0 && x < c.window.x1 && y >= c.window.y0 && y < c.window.y1;
        const int m = inside ? coverage[std::size_t(y - c.window.y0) * ww + (x - c.window.x0)] : 0;
        for (int ch = 0; ch < c.channels; ++ch) {
          const std::size_t i = std::size_t(y) * full.stride + std::size_t(x) * c.channels + ch;
          const double expected = (full.bytes[i] * m + background.bytes[i] * (255 - m)) / 255.0;
          worst = std::max(worst, int(std::ceil(std::abs(vector.bytes[i] - expected) - 0.5)));
          if (m == 0 || m == 255) {
            ASSERT_EQ(vector.bytes[i], std::uint8_t(std::lround(expected))) << x << "," << y;
          }
        }
      }
    }
    EXPECT_LE(worst, 0);  // the mix is rounded to the nearest value
  }
}

// What reducing changes: block averages and the bilinear enlargement spread
// the picture too, and the blur on the copy makes up only the rest. On a
// separable picture of edges and thin lines the result stays within a few
// levels of an exact Gaussian (clamped edges) at every reduction.
TEST(BlurKernelsTest, ReducedBlurStaysCloseToAnExactGaussian) {
  auto pattern = [](int n, int i) { return (i > n / 3 && i < 2 * n / 3) || std::abs(i - 5 * n / 6) < 2 ? 255.0 : 0.0; };
  auto exact1d = [&](int n, double sigma) {
    const int r = int(std::ceil(4 * sigma));
    std::vector<double> kernel(std::size_t(2 * r + 1));
    std::vector<double> out(static_cast<std::size_t>(n));
    double sum = 0;
    for (int i = -r; i <= r; ++i) sum += kernel[std::size_t(i + r)] = std::exp(-i * i / (2 * sigma * sigma));
    for (int x = 0; x < n; ++x) {
      double a = 0;
      for (int i = -r; i <= r; ++i) a += kernel[std::size_t(i + r)] * pattern(n, std::clamp(x + i, 0, n - 1));
      out[std::size_t(x)] = a / sum;
    }
    return out;
  };
  // The device sigmas of the app's glass (5, 12, 18 and twice those),
  // blurred pictures (11, 40, 22, 80) and shadows (about 6 and 14, 28 at
  // twice), sigmas whose boxes on the reduced copy miss by the most, and the
  // seven-tap kernel of small blurs at the ends of its sigmas (ARGB32 too,
  // whose enlargement truncates), A8 unless said.
  struct Case {
    double sigma;
    int channels = 1;
  };
  for (const Case& c : {Case{3.0},  Case{5.0},  Case{6.0},  Case{10.0},    Case{11.0},   Case{12.0},   Case{14.0},
                        Case{18.0}, Case{20.0}, Case{22.0}, Case{24.0},    Case{28.0},   Case{36.0},   Case{40.0},
                        Case{80.0}, Case{2.93}, Case{3.04}, Case{2.93, 4}, Case{3.0, 4}, Case{3.04, 4}}) {
    const double sigma = c.sigma;
    SCOPED_TRACE(testing::Message() << "sigma " << sigma << ", " << c.channels << " channels");
    // Wide enough that the clamped edges do not meet across the picture.
    const int width = std::max(480, int(24 * sigma)), height = std::max(200, int(10 * sigma));
    ASSERT_GT(blurReduction(sigma, sigma, width, height), 1);
    const int stride = width * c.channels;
    Frame frame{width, height, c.channels, stride, std::vector<std::uint8_t>(std::size_t(stride) * height)};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < stride; ++x)
        frame.bytes[std::size_t(y) * stride + x] =
            std::uint8_t(pattern(width, x / c.channels) * pattern(height, y) / 255);
    gaussianBlur(frame.data(), width, height, stride, c.channels, sigma, sigma, TileMode::clamp);
    const auto ex = exact1d(width, sigma), ey = exact1d(height, sigma);
    double worst = 0, total = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < stride; ++x) {
        const double e = std::abs(frame.bytes[std::size_t(y) * stride + x] -
                                  ex[std::size_t(x / c.channels)] * ey[std::size_t(y)] / 255);
        worst = std::max(worst, e);
        total += e;
      }
    }
    EXPECT_LE(worst, 12);
    EXPECT_LE(total / stride / height, 1.5);
  }
}

TEST(BlurKernelsTest, ReducedSigmaLeavesRoomForWhatReducingSpreads) {
  EXPECT_EQ(reducedSigma(0.2, 4), 0);
  EXPECT_EQ(reducedSigma(5, 1), 5);
  // 20 at 1/8: 20² − (64 − 1)/12 − 64/6 = 384.08..., over 8.
  EXPECT_NEAR(reducedSigma(20, 8), std::sqrt(400 - 63.0 / 12 - 64.0 / 6) / 8, 1e-12);
  EXPECT_LT(reducedSigma(3, 2), 1.5);
  EXPECT_GT(reducedSigma(3, 2), 1.3);
}

}  // namespace
}  // namespace engine
