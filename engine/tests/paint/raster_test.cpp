// Rasterized pictures checked at known pixels.
#include "engine/paint/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/paint/layer.h"

#if defined(_WIN32)
#include "support/wine.h"
#endif

namespace engine {
namespace {

constexpr Color kRed{0xFFFF0000};
constexpr Color kBlue{0xFF0000FF};
constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kBlack{0xFF000000};

Image render(Canvas& canvas, Size size, double ratio = 1, Color background = Color::transparent()) {
  return Rasterizer::toImage(canvas.finishRecording(), size, ratio, background);
}

TEST(RasterTest, FillsRectAtPixelRatio) {
  Canvas canvas;
  canvas.drawRect(Rect::fromLTWH(10, 10, 10, 10), Paint::fill(kRed));
  Image image = render(canvas, {40, 30}, 2);
  ASSERT_EQ(image.width(), 80);
  ASSERT_EQ(image.height(), 60);
  EXPECT_EQ(image.pixelAt(21, 21), kRed);
  EXPECT_EQ(image.pixelAt(39, 39), kRed);
  EXPECT_EQ(image.pixelAt(19, 19), Color::transparent());
  EXPECT_EQ(image.pixelAt(41, 41), Color::transparent());
}

TEST(RasterTest, PixelSizeRoundsUp) {
  EXPECT_EQ(Rasterizer::devicePixels(300, 3.6), 1080);
  EXPECT_EQ(Rasterizer::devicePixels(533.3333333333334, 3.6), 1920);
  EXPECT_EQ(Rasterizer::devicePixels(10.1, 1), 11);
  EXPECT_EQ(Rasterizer::devicePixels(0, 2), 1);
}

TEST(RasterTest, ClipRectAndRoundedClipLimitPainting) {
  Canvas canvas;
  canvas.save();
  canvas.clipRect(Rect::fromLTWH(0, 0, 20, 40));
  canvas.drawPaint(Paint::fill(kBlue));
  canvas.restore();
  canvas.clipRRect(RRect::fromRectAndRadius(Rect::fromLTWH(20, 0, 20, 40), Radius::circular(10)));
  canvas.drawPaint(Paint::fill(kRed));
  Image image = render(canvas, {40, 40});
  EXPECT_EQ(image.pixelAt(5, 5), kBlue);
  EXPECT_EQ(image.pixelAt(30, 20), kRed);
  EXPECT_EQ(image.pixelAt(20, 0), Color::transparent());  // the rounded corner
  EXPECT_EQ(image.pixelAt(39, 39), Color::transparent());
}

TEST(RasterTest, SuperellipseClipCutsCornersButKeepsSides) {
  Canvas canvas;
  Path shape;
  shape.addRoundedSuperellipse(Rect::fromLTWH(0, 0, 100, 100), 28);
  canvas.clipPath(shape);
  canvas.drawPaint(Paint::fill(kRed));
  Image image = render(canvas, {100, 100});
  EXPECT_EQ(image.pixelAt(1, 1).alpha(), 0);
  EXPECT_EQ(image.pixelAt(50, 1), kRed);
  EXPECT_EQ(image.pixelAt(1, 50), kRed);
  EXPECT_EQ(image.pixelAt(50, 50), kRed);
}

TEST(RasterTest, TransformsMoveScaleAndRotate) {
  Canvas canvas;
  canvas.save();
  canvas.translate(20, 10);
  canvas.scale(2, 2);
  canvas.drawRect(Rect::fromLTWH(0, 0, 5, 5), Paint::fill(kRed));  // → 20..30, 10..20
  canvas.restore();
  canvas.translate(50, 50);
  canvas.rotate(std::numbers::pi / 2);
  canvas.drawRect(Rect::fromLTWH(0, 0, 10, 4), Paint::fill(kBlue));  // → x 46..50, y 50..60
  Image image = render(canvas, {64, 64});
  EXPECT_EQ(image.pixelAt(25, 15), kRed);
  EXPECT_EQ(image.pixelAt(31, 15), Color::transparent());
  EXPECT_EQ(image.pixelAt(48, 55), kBlue);
  EXPECT_EQ(image.pixelAt(55, 52), Color::transparent());
}

TEST(RasterTest, OpacityLayerCompositesItsContentOnce) {
  Canvas canvas;
  canvas.saveLayer(std::nullopt, Paint::withOpacity(0.5));
  canvas.drawRect(Rect::fromLTWH(0, 0, 20, 20), Paint::fill(kRed));
  canvas.drawRect(Rect::fromLTWH(10, 0, 20, 20), Paint::fill(kRed));
  canvas.restore();
  Image image = render(canvas, {40, 20});
  // The overlap is as translucent as the rest: one layer at 50%.
  EXPECT_NEAR(image.pixelAt(15, 10).alpha(), 128, 1);
  EXPECT_NEAR(image.pixelAt(5, 10).alpha(), 128, 1);
  EXPECT_EQ(image.pixelAt(35, 10).alpha(), 0);
}

// A group opened without bounds is cut to what its operations draw: a
// shadow's soft fringe, a mitered stroke's corners and edges between
// pixels, moved by fractions, come out as in a group as large as the frame.
TEST(RasterTest, GroupWithoutBoundsKeepsAllItsContentDraws) {
  auto draw = [](std::optional<Rect> bounds) {
    Canvas canvas;
    canvas.translate(3.3, 2.7);
    canvas.saveLayer(bounds ? std::optional<Rect>(bounds->shift({-3.3, -2.7})) : std::nullopt, Paint::withOpacity(0.6));
    Paint shadow = Paint::fill(kBlack);
    shadow.maskBlurSigma = 5;
    canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(20.4, 18.6, 30, 24), Radius::circular(6)), shadow);
    Paint stroke = Paint::fill(kBlue);
    stroke.style = PaintStyle::stroke;
    stroke.strokeWidth = 5;
    Path corner;
    corner.moveTo(60.2, 50.5);
    corner.lineTo(75.7, 20.1);
    corner.lineTo(90.3, 50.9);
    canvas.drawPath(corner, stroke);
    canvas.drawRect(Rect::fromLTWH(10.5, 55.25, 17.3, 9.6), Paint::fill(kRed));
    canvas.restore();
    return render(canvas, {110, 80}, 2, kWhite);
  };
  const Image cut = draw(std::nullopt);
  const Image whole = draw(Rect::fromLTWH(0, 0, 110, 80));
  ASSERT_EQ(cut.width(), whole.width());
  for (int y = 0; y < cut.height(); ++y) {
    for (int x = 0; x < cut.width(); ++x) ASSERT_EQ(cut.pixelAt(x, y), whole.pixelAt(x, y)) << x << "," << y;
  }
}

TEST(RasterTest, BoxShadowBlurSpreadsAroundTheShape) {
  Canvas canvas;
  Paint shadow = Paint::fill(kBlack);
  shadow.maskBlurSigma = 4;
  canvas.drawRect(Rect::fromLTWH(30, 30, 40, 40), shadow);
  Image image = render(canvas, {100, 100});
  EXPECT_GT(image.pixelAt(50, 50).alpha(), 250);        // deep inside: solid
  EXPECT_NEAR(image.pixelAt(30, 50).alpha(), 128, 12);  // on the edge: half
  EXPECT_GT(image.pixelAt(25, 50).alpha(), 5);          // outside: soft spread
  EXPECT_LT(image.pixelAt(25, 50).alpha(), 128);
  EXPECT_EQ(image.pixelAt(10, 50).alpha(), 0);  // beyond 3σ: nothing
}

TEST(RasterTest, BackdropBlurSoftensOnlyInsideTheClip) {
  Canvas canvas;
  canvas.drawRect(Rect::fromLTWH(0, 0, 50, 100), Paint::fill(kWhite));
  canvas.drawRect(Rect::fromLTWH(50, 0, 50, 100), Paint::fill(kBlack));
  canvas.save();
  canvas.clipRect(Rect::fromLTWH(25, 0, 50, 50));
  canvas.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(6, 6));
  canvas.restore();
  canvas.restore();
  Image image = render(canvas, {100, 100});
  // Inside the pane, the white/black edge is blurred into greys.
  int insideLeft = image.pixelAt(47, 25).red();
  int insideRight = image.pixelAt(53, 25).red();
  EXPECT_LT(insideLeft, 250);
  EXPECT_GT(insideLeft, 128);
  EXPECT_GT(insideRight, 5);
  EXPECT_LT(insideRight, 128);
  // Below the pane the edge stays sharp.
  EXPECT_EQ(image.pixelAt(49, 75), kWhite);
  EXPECT_EQ(image.pixelAt(50, 75), kBlack);
}

// Drawing under a rounded clip that blends with what lies below (another
// blend mode than source over, a backdrop blur, here from a layer the
// window's rasterizer draws in place) sees the pixels below the clip, as
// under a rectangle: white on the left half, black on the right.
TEST(RasterTest, DrawingUnderARoundedClipSeesThePixelsBelow) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    // Inside the clip, just left and right of the middle.
    std::function<void(Color left, Color right)> expect;
  };
  const std::shared_ptr<Layer> pane = Layer::create();
  pane->setPicture([] {
    Canvas c;
    c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(6, 6));
    c.restore();
    return c.finishRecording();
  }());
  const Case cases[] = {
      {"cleared", [](Canvas& c) { c.drawColor(Color::transparent(), BlendMode::clear); },
       [](Color left, Color right) {
         EXPECT_EQ(left.alpha(), 0);
         EXPECT_EQ(right.alpha(), 0);
       }},
      {"multiplied", [](Canvas& c) { c.drawColor(kBlue, BlendMode::multiply); },
       [](Color left, Color right) {
         EXPECT_EQ(left, kBlue);
         EXPECT_EQ(right, kBlack);
       }},
      {"a backdrop in a layer", [&](Canvas& c) { c.drawLayer(pane); },
       [](Color left, Color right) {
         EXPECT_LT(left.red(), 250);
         EXPECT_GT(left.red(), 128);
         EXPECT_GT(right.red(), 5);
         EXPECT_LT(right.red(), 128);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas canvas;
    canvas.drawRect(Rect::fromLTWH(0, 0, 50, 100), Paint::fill(kWhite));
    canvas.drawRect(Rect::fromLTWH(50, 0, 50, 100), Paint::fill(kBlack));
    canvas.save();
    canvas.clipRRect(RRect::fromRectAndRadius(Rect::fromLTWH(20, 20, 60, 60), Radius::circular(12)));
    k.draw(canvas);
    canvas.restore();
    Rasterizer rasterizer;
    const Image image = rasterizer.renderFrame(canvas.finishRecording(), {100, 100}, 1, Color::transparent()).image;
    k.expect(image.pixelAt(47, 50), image.pixelAt(53, 50));
    // Outside the clip's rounded corner the ground stays.
    EXPECT_EQ(image.pixelAt(21, 21), kWhite);
  }
}

// A backdrop blur under a clip that is not a pixel-aligned rectangle: where
// the clip covers a pixel whole the pixel is the blur (as under the clip's
// bounding rectangle), where it covers none the pixel stays, and between
// the two mix by the coverage (the clip's shape filled alone). The part
// covered whole is found from the clips' outlines; concave and turned clips
// are covered pixel by pixel.
TEST(RasterTest, BackdropBlurMixesByTheClipsCoverage) {
#if defined(_WIN32)
  // Wine's Direct2D draws clips and shapes without antialiasing.
  if (testing::underWine()) GTEST_SKIP() << "no antialiased clip edges under Wine";
#endif
  const Size size{140, 110};
  auto scene = [](Canvas& c) {
    for (int i = 0; i < 14; ++i)
      c.drawRect(Rect::fromLTWH(i * 10, 0, 10, 110), Paint::fill(Color(0xFF000000u | (0x1F3FAAu * (i + 3)))));
    for (int j = 0; j < 5; ++j) c.drawRect(Rect::fromLTWH(0, j * 22 + 4, 140, 5), Paint::fill(kWhite));
  };
  Path superellipse;
  superellipse.addRoundedSuperellipse(Rect{15, 10, 125, 95}, 30);
  Path ring;  // concave: a hole in the middle
  ring.addRRect(RRect::fromRectAndRadius(Rect{10, 10, 130, 100}, {20, 20}));
  ring.addRect(Rect{40, 35, 100, 75});
  ring.setFillType(FillType::evenOdd);
  Path notch;  // concave: a V cut into the top, between corners that are inside
  notch.addPolygon({{10, 10}, {60, 10}, {70, 50}, {80, 10}, {130, 10}, {130, 100}, {10, 100}}, true);
  Path diamond;
  diamond.addPolygon({{70, 5}, {135, 55}, {70, 105}, {5, 55}}, true);
  struct Case {
    const char* name;
    Path outline;
    Rect bounds;          // whole pixels
    bool turned = false;  // drawn under a quarter turn
    double ratio = 1;
  };
  Path rrect;
  rrect.addRRect(RRect::fromRectAndRadius(Rect{20, 15, 120, 90}, {16, 16}));
  Path turnedRRect;
  turnedRRect.addRRect(RRect::fromRectAndRadius(Rect{20, 15, 100, 90}, {16, 16}));
  for (const Case& c : {
           Case{"rounded rectangle", rrect, Rect{20, 15, 120, 90}},
           Case{"superellipse", superellipse, Rect{15, 10, 125, 95}},
           Case{"superellipse at twice the pixels", superellipse, Rect{15, 10, 125, 95}, false, 2},
           Case{"ring", ring, Rect{10, 10, 130, 100}},
           Case{"notched", notch, Rect{10, 10, 130, 100}},
           Case{"diamond", diamond, Rect{5, 5, 135, 105}},
           Case{"turned", turnedRRect, Rect{20, 15, 100, 90}, true},
       }) {
    SCOPED_TRACE(c.name);
    // The scene, then a backdrop blur under `clip`.
    auto draw = [&](auto clip) {
      Canvas canvas;
      scene(canvas);
      canvas.save();
      if (c.turned) {  // the outline's x becomes y: the picture turned a quarter
        canvas.translate(140, 0);
        canvas.rotate(std::numbers::pi / 2);
      }
      clip(canvas);
      canvas.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(5, 5));
      canvas.restore();
      canvas.restore();
      return render(canvas, size, c.ratio);
    };
    Canvas plain;
    scene(plain);
    const Image original = render(plain, size, c.ratio);
    const Image clipped = draw([&](Canvas& canvas) { canvas.clipPath(c.outline); });
    const Image blurred = draw([&](Canvas& canvas) { canvas.clipRect(c.bounds); });
    Canvas shape;
    if (c.turned) {
      shape.translate(140, 0);
      shape.rotate(std::numbers::pi / 2);
    }
    shape.drawPath(c.outline, Paint::fill(kWhite));
    const Image coverage = render(shape, size, c.ratio);
    int worst = 0, edge = 0;
    for (int y = 0; y < clipped.height(); ++y) {
      for (int x = 0; x < clipped.width(); ++x) {
        const int m = coverage.pixelAt(x, y).alpha();
        if (m > 0 && m < 255) ++edge;
        const Color a = clipped.pixelAt(x, y), o = original.pixelAt(x, y), b = blurred.pixelAt(x, y);
        for (auto channel : {&Color::red, &Color::green, &Color::blue}) {
          const int expected = ((b.*channel)() * m + (o.*channel)() * (255 - m) + 127) / 255;
          worst = std::max(worst, std::abs((a.*channel)() - expected));
        }
      }
    }
    EXPECT_GT(edge, 0);  // the clip's edge is antialiased somewhere
    EXPECT_LE(worst, 1) << "off the mix by the clip's coverage";
  }
}

TEST(RasterTest, BlurredImageClampKeepsEdgesOpaqueDecalFadesThem) {
  Image solid = Image::filled(20, 20, kRed);
  for (TileMode tile : {TileMode::clamp, TileMode::decal}) {
    Canvas canvas;
    Paint paint;
    paint.imageFilter = ImageFilter::blur(3, 3, tile);
    canvas.drawImage(solid, {20, 20}, paint);
    Image image = render(canvas, {60, 60});
    if (tile == TileMode::clamp) {
      EXPECT_EQ(image.pixelAt(20, 20), kRed);
      EXPECT_EQ(image.pixelAt(18, 30).alpha(), 0);  // stays inside the image
    } else {
      EXPECT_LT(image.pixelAt(20, 20).alpha(), 200);
      EXPECT_GT(image.pixelAt(18, 30).alpha(), 0);  // spreads beyond it
    }
    EXPECT_EQ(image.pixelAt(30, 30), kRed);
  }
}

TEST(RasterTest, BlurredLayerWithClampStaysOpaqueToItsEdges) {
  // A picture blurred once into a layer of its own size (a blurred cover).
  std::vector<std::uint32_t> px(40 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) px[std::size_t(y * 40 + x)] = x < 20 ? 0xFFFF0000 : 0xFF0000FF;
  Image halves = Image::fromPixels(40, 40, px);
  Canvas canvas;
  Paint layer;
  layer.imageFilter = ImageFilter::blur(11, 11, TileMode::clamp);
  canvas.saveLayer(Rect::fromLTWH(0, 0, 40, 40), layer);
  canvas.drawImage(halves, {0, 0});
  canvas.restore();
  Image image = render(canvas, {40, 40});
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}, {20, 20}}) {
    EXPECT_EQ(image.pixelAt(x, y).alpha(), 255) << x << "," << y;
  }
  EXPECT_GT(image.pixelAt(0, 20).red(), image.pixelAt(0, 20).blue());
  EXPECT_NEAR(image.pixelAt(20, 20).red(), image.pixelAt(19, 20).blue(), 40);  // mixed in the middle
  EXPECT_GT(image.pixelAt(20, 20).red(), 60);
  EXPECT_GT(image.pixelAt(20, 20).blue(), 60);
}

TEST(RasterTest, ColorMatrixTurnsALayerGrey) {
  // Luminance weights in every colour row: a greyscale filter.
  std::array<float, 20> grey{};
  for (int row = 0; row < 3; ++row) {
    grey[std::size_t(row * 5 + 0)] = 0.2126f;
    grey[std::size_t(row * 5 + 1)] = 0.7152f;
    grey[std::size_t(row * 5 + 2)] = 0.0722f;
  }
  grey[18] = 1;
  Canvas canvas;
  Paint layer;
  layer.colorFilter = ColorFilter::colorMatrix(grey);
  canvas.saveLayer(std::nullopt, layer);
  canvas.drawRect(Rect::fromLTWH(0, 0, 10, 10), Paint::fill(Color(0xFF00FF00)));
  canvas.restore();
  Color c = render(canvas, {10, 10}).pixelAt(5, 5);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  EXPECT_NEAR(c.green(), 182, 1);
}

// A picture alone in a rounded clip (a cover, a thumbnail) looks as it does
// with more drawn in the clip after it: in part, scaled up and down, sharp
// and smoothed, translucent, at both pixel ratios.
TEST(RasterTest, APictureAloneInARoundedClipIsDrawnAsWithMoreInTheClip) {
  std::vector<std::uint32_t> px(64 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x)
      px[std::size_t(y) * 64 + std::size_t(x)] = 0xFF000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5);
  }
  const Image picture = Image::fromPixels(64, 48, px);
  struct Case {
    Rect src, dst;
    FilterQuality quality;
    double opacity;
  };
  const Case cases[] = {
      {Rect::fromLTWH(0, 0, 64, 48), Rect::fromLTWH(10, 10, 80, 60), FilterQuality::medium, 1},
      {Rect::fromLTWH(8, 4, 40, 30), Rect::fromLTWH(6, 12, 88, 70), FilterQuality::none, 1},
      {Rect::fromLTWH(0, 0, 64, 48), Rect::fromLTWH(20, 20, 24, 18), FilterQuality::high, 0.6},
  };
  for (const Case& k : cases) {
    for (const double ratio : {1.0, 2.0}) {
      SCOPED_TRACE(::testing::Message() << "to " << k.dst.left << "," << k.dst.top << " at " << ratio);
      auto draw = [&](bool more) {
        Canvas canvas;
        canvas.drawRect(Rect::fromLTWH(0, 0, 100, 100), Paint::fill(kWhite));
        canvas.save();
        canvas.clipRRect(RRect::fromRectAndRadius(Rect::fromLTWH(8, 8, 84, 84), Radius::circular(20)));
        Paint paint;
        paint.filterQuality = k.quality;
        paint.color = Color(0xFF000000).withAlpha(int(std::lround(k.opacity * 255)));
        canvas.drawImageRect(picture, k.src, k.dst, paint);
        if (more) canvas.drawRect(Rect::fromLTWH(0, 0, 100, 100), Paint::fill(Color::transparent()));
        canvas.restore();
        return render(canvas, {100, 100}, ratio);
      };
      const Image alone = draw(false), followed = draw(true);
      int worst = 0;
      for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
          const Color a = alone.pixelAt(x, y), b = followed.pixelAt(x, y);
          worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                            std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
        }
      }
      EXPECT_LE(worst, 2);
    }
  }
}

TEST(RasterTest, ImageIsScaledIntoItsDestination) {
  std::vector<std::uint32_t> px = {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000};
  Image checker = Image::fromPixels(2, 2, px);
  Canvas canvas;
  Paint nearest;
  nearest.filterQuality = FilterQuality::none;
  canvas.drawImageRect(checker, Rect::fromLTWH(0, 0, 2, 2), Rect::fromLTWH(0, 0, 40, 40), nearest);
  Image image = render(canvas, {40, 40});
  EXPECT_EQ(image.pixelAt(5, 5), kRed);
  EXPECT_EQ(image.pixelAt(35, 5), kBlue);
  EXPECT_EQ(image.pixelAt(5, 35), kBlue);
  EXPECT_EQ(image.pixelAt(35, 35), kRed);
}

TEST(RasterTest, ColorFilterTintsAnImage) {
  Image gray = Image::filled(10, 10, Color(0x80404040));
  Canvas canvas;
  Paint paint;
  paint.colorFilter = ColorFilter::tint(kBlue);
  canvas.drawImage(gray, {0, 0}, paint);
  Image image = render(canvas, {10, 10});
  Color c = image.pixelAt(5, 5);
  EXPECT_NEAR(c.alpha(), 128, 1);
  EXPECT_EQ(c.red(), 0);
  EXPECT_GT(c.blue(), 250);
}

TEST(RasterTest, LinearGradientRunsBetweenItsPoints) {
  Canvas canvas;
  Paint paint;
  paint.shader = std::make_shared<Gradient>(Gradient::linear({0, 0}, {100, 0}, {kBlack, kWhite}));
  canvas.drawRect(Rect::fromLTWH(0, 0, 100, 10), paint);
  Image image = render(canvas, {100, 10});
  EXPECT_LT(image.pixelAt(2, 5).red(), 10);
  EXPECT_NEAR(image.pixelAt(50, 5).red(), 128, 3);
  EXPECT_GT(image.pixelAt(97, 5).red(), 245);
}

TEST(RasterTest, RoundCapsReachPastTheLineEnds) {
  Canvas canvas;
  Paint paint = Paint::stroke(kRed, 10);
  paint.strokeCap = StrokeCap::round;
  canvas.drawLine({20, 20}, {40, 20}, paint);
  Paint butt = Paint::stroke(kBlue, 10);
  canvas.drawLine({20, 40}, {40, 40}, butt);
  Image image = render(canvas, {60, 60});
#if defined(_WIN32)
  // Wine's Direct2D draws every line end flat (Windows draws the caps).
  if (!testing::underWine()) {
    EXPECT_EQ(image.pixelAt(16, 20), kRed);
  }
#else
  EXPECT_EQ(image.pixelAt(16, 20), kRed);
#endif
  EXPECT_EQ(image.pixelAt(16, 40), Color::transparent());
  EXPECT_EQ(image.pixelAt(30, 44), kBlue);
}

TEST(RasterTest, ArcsAndCirclesFillTheirShape) {
  Canvas canvas;
  canvas.drawCircle({20, 20}, 10, Paint::fill(kRed));
  // A quarter pie: from 0 (right) to π/2 (down), clockwise.
  canvas.drawArc(Rect::fromLTWH(40, 0, 40, 40), 0, std::numbers::pi / 2, UseCenter::yes, Paint::fill(kBlue));
  Image image = render(canvas, {80, 40});
  EXPECT_EQ(image.pixelAt(20, 20), kRed);
  EXPECT_EQ(image.pixelAt(11, 11).alpha(), 0);
  EXPECT_EQ(image.pixelAt(65, 25), kBlue);  // lower right quarter
  EXPECT_EQ(image.pixelAt(55, 15).alpha(), 0);
}

TEST(RasterTest, BorderBetweenTwoRoundedRects) {
  Canvas canvas;
  RRect outer = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 40, 40), Radius::circular(8));
  canvas.drawDRRect(outer, outer.deflate(4), Paint::fill(kRed));
  Image image = render(canvas, {40, 40});
  EXPECT_EQ(image.pixelAt(20, 1), kRed);
  EXPECT_EQ(image.pixelAt(20, 20).alpha(), 0);
}

TEST(RasterTest, RasterizerReusesItsBufferOnlyWhenTheFrameWasReleased) {
  Canvas canvas;
  canvas.drawRect(Rect::fromLTWH(0, 0, 4, 4), Paint::fill(kRed));
  Picture picture = canvas.finishRecording();
  Rasterizer rasterizer;
  Image first = rasterizer.render(picture, {8, 8}, 1);
  Image second = rasterizer.render(picture, {8, 8}, 1);
  EXPECT_FALSE(first.sharesPixelsWith(second));  // first is still held
  EXPECT_EQ(first.pixelAt(1, 1), kRed);
  first = Image();
  Image third = rasterizer.render(picture, {8, 8}, 1, kBlue);
  EXPECT_EQ(third.pixelAt(6, 6), kBlue);
  EXPECT_EQ(second.pixelAt(6, 6), Color::transparent());
}

TEST(RasterTest, NestedPictureReplaysWithTheOuterTransform) {
  Canvas inner;
  inner.drawRect(Rect::fromLTWH(0, 0, 5, 5), Paint::fill(kRed));
  Picture child = inner.finishRecording();
  Canvas outer;
  outer.translate(10, 10);
  outer.drawPicture(child);
  Image image = render(outer, {20, 20});
  EXPECT_EQ(image.pixelAt(12, 12), kRed);
  EXPECT_EQ(image.pixelAt(2, 2).alpha(), 0);
}

}  // namespace
}  // namespace engine
