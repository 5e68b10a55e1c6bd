#include "player/bars_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"

namespace quibs {
namespace {

using toolkit::Color;
using toolkit::Size;

constexpr Color kInk{0xFF0D0D0F};

TEST(BarsGeometryTest, BlocksAndGapsScaleWithTheCanvas) {
  const struct {
    const char* name;
    Size size;
    double k;
    double block, pitch, base;
    int maxBlocks;
  } cases[] = {
      // c = 0.024·h, q = 1.6·c, y0 = k·h, D = ⌊(y0 − 0.06·h) / q⌋.
      {"300 high, framed", {300, 300}, kFramedBarBase, 7.2, 11.52, 258, 20},
      {"300 high, hero", {300, 300}, kHeroBarBase, 7.2, 11.52, 210, 16},
      // Blocks never get lower than 3.
      {"100 high, framed", {100, 100}, kFramedBarBase, 3, 4.8, 86, 16},
      {"100 high, hero", {100, 100}, kHeroBarBase, 3, 4.8, 70, 13},
      // Even where no block fits, a bar has one.
      {"no height", {100, 0}, kFramedBarBase, 3, 4.8, 0, 1},
  };
  for (const auto& c : cases) {
    const BarsGeometry g = BarsGeometry::of(c.size, 20, c.k);
    EXPECT_DOUBLE_EQ(g.block, c.block) << c.name;
    EXPECT_DOUBLE_EQ(g.pitch, c.pitch) << c.name;
    EXPECT_DOUBLE_EQ(g.base, c.base) << c.name;
    EXPECT_EQ(g.maxBlocks, c.maxBlocks) << c.name;
    // The top of the highest block stays 0.06·h or more from the top.
    if (c.size.height > 0) {
      EXPECT_GE(g.blockRect(0, g.maxBlocks).top + 1e-9, 0.06 * c.size.height) << c.name;
    }
  }
}

TEST(BarsGeometryTest, OuterGapsEqualTheInnerOnes) {
  const BarsGeometry g = BarsGeometry::of({200, 100}, 20, kFramedBarBase);
  EXPECT_DOUBLE_EQ(g.gap, 4.4);
  EXPECT_DOUBLE_EQ(g.barWidth, (200 - 21 * 4.4) / 20);
  EXPECT_DOUBLE_EQ(g.barLeft(0), g.gap);
  EXPECT_NEAR(200 - (g.barLeft(19) + g.barWidth), g.gap, 1e-9);
  EXPECT_NEAR(g.barLeft(1) - (g.barLeft(0) + g.barWidth), g.gap, 1e-9);
}

TEST(BarsGeometryTest, TheLowestBlockEndsAboveTheBaseLine) {
  const BarsGeometry g = BarsGeometry::of({300, 300}, 20, kFramedBarBase);
  EXPECT_NEAR(g.blockRect(0, 1).bottom, g.base - 0.6 * g.block, 1e-9);
  EXPECT_NEAR(g.blockRect(0, 1).top - g.blockRect(0, 2).top, g.pitch, 1e-9);
  EXPECT_NEAR(g.blockRect(0, 1).height(), g.block, 1e-9);
}

TEST(BarsGeometryTest, AnAmplitudeIsAShareOfTheMostBlocksRoundedHalfUp) {
  const BarsGeometry g = BarsGeometry::of({300, 300}, 20, kFramedBarBase);  // D = 20
  ASSERT_EQ(g.maxBlocks, 20);
  const struct {
    double amplitude;
    int blocks;
  } cases[] = {
      {0, 1},     {0.02, 1},   // 0.4 rounds to 0, and a bar is never empty
      {0.125, 3}, {0.375, 8},  // 2.5 and 7.5: halves round up
      {0.5, 10},  {0.52, 10}, {1, 20}, {2.5, 20}, {-1, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(g.blocksFor(c.amplitude), c.blocks) << c.amplitude;
}

// The picture the painter makes of `amplitudes` on a canvas of `size`.
engine::Picture paintBars(std::vector<double> amplitudes, Size size, double k = kFramedBarBase) {
  auto values = std::make_shared<BarAmplitudes>();
  values->update(amplitudes);
  engine::Canvas canvas;
  BarsPainter(values, kInk, k).paint(canvas, size);
  return canvas.finishRecording();
}

// The runs of ink met going up the image's column x from the bottom.
int inkRunsInColumn(const engine::Image& image, int x) {
  int runs = 0;
  bool inside = false;
  for (int y = image.height() - 1; y >= 0; --y) {
    const std::uint32_t pixel = image.pixels()[y * image.width() + x];
    const bool ink = (pixel >> 24) > 0x80;
    if (ink && !inside) ++runs;
    inside = ink;
  }
  return runs;
}

TEST(BarsPainterTest, DrawsEachBarAsItsStackOfBlocks) {
  const Size size{300, 300};  // D = 20
  const std::vector<double> amplitudes{0, 0.5, 1, 0.25};
  const engine::Image image = engine::Rasterizer::toImage(paintBars(amplitudes, size), size, 1);
  const BarsGeometry g = BarsGeometry::of(size, amplitudes.size(), kFramedBarBase);
  const int expected[] = {1, 10, 20, 5};
  for (std::size_t i = 0; i < amplitudes.size(); ++i) {
    const int middle = static_cast<int>(g.barLeft(i) + g.barWidth / 2);
    EXPECT_EQ(inkRunsInColumn(image, middle), expected[i]) << "bar " << i;
  }
  // Nothing in the gaps between bars.
  EXPECT_EQ(inkRunsInColumn(image, static_cast<int>(g.barLeft(1) - g.gap / 2)), 0);
}

TEST(BarsPainterTest, DrawsNothingWithoutBarsOrWithoutRoomForThem) {
  EXPECT_TRUE(paintBars({}, {300, 300}).isEmpty());
  // 50 bars leave no width after their 51 gaps of 0.022·w.
  EXPECT_TRUE(paintBars(std::vector<double>(50, 1.0), {300, 300}).isEmpty());
  EXPECT_FALSE(paintBars(std::vector<double>(20, 1.0), {300, 300}).isEmpty());
}

TEST(BarsPainterTest, RepaintsWhenItsAmplitudesChangeAndOnlyThen) {
  auto values = std::make_shared<BarAmplitudes>();
  const BarsPainter painter(values, kInk, kFramedBarBase);
  ASSERT_EQ(painter.repaint(), values.get());
  int notified = 0;
  const engine::ListenerHandle listening = values->addListener([&] { ++notified; });
  std::vector<double> next{0.1, 0.2};
  values->update(next);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(painter.amplitudes(), (std::vector<double>{0.1, 0.2}));
  std::vector<double> same{0.1, 0.2};
  values->update(same);
  EXPECT_EQ(notified, 1) << "the same amplitudes again";
  // A new painter repaints only for a new look or new amplitudes.
  EXPECT_FALSE(BarsPainter(values, kInk, kFramedBarBase).shouldRepaint(painter));
  EXPECT_TRUE(BarsPainter(values, Color(0xFFFFFFFF), kFramedBarBase).shouldRepaint(painter));
  EXPECT_TRUE(BarsPainter(values, kInk, kHeroBarBase).shouldRepaint(painter));
  EXPECT_TRUE(BarsPainter(std::make_shared<BarAmplitudes>(), kInk, kFramedBarBase).shouldRepaint(painter));
}

}  // namespace
}  // namespace quibs
