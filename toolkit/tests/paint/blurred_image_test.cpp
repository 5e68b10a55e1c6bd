// BlurredImage: blurred once into pixels and kept; blurred again only when
// what the pixels depend on changes.
#include "toolkit/paint/blurred_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/paint/png_encoder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

constexpr Color kRed{0xFFFF0000};
constexpr Color kBlue{0xFF0000FF};

// 64 × 32: red on the left half, blue on the right.
engine::ImageSource halvesPng() {
  std::vector<std::uint32_t> pixels(64 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) pixels[std::size_t(y) * 64 + x] = x < 32 ? 0xFFFF0000 : 0xFF0000FF;
  }
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
      engine::encodePng(engine::Image::fromPixels(64, 32, std::move(pixels))));
  return engine::ImageSource::memory(bytes, "halves");
}

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 3) {
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.alpha(), expected.alpha()) && close(actual.red(), expected.red()) &&
      close(actual.green(), expected.green()) && close(actual.blue(), expected.blue())) {
    return ::testing::AssertionSuccess();
  }
  char text[80];
  std::snprintf(text, sizeof text, "0x%08X is not 0x%08X", actual.value, expected.value);
  return ::testing::AssertionFailure() << text;
}

struct Look {
  double sigma = 11;
  Size box{200, 100};
  std::optional<Color> overlay;
  BoxFit fit = BoxFit::cover;
};

ViewRef blurred(const engine::ImageSource& source, const Look& look) {
  return Align{
      .alignment = Alignment::topLeft(),
      .child = SizedBox{
          .width = look.box.width,
          .height = look.box.height,
          .child = BlurredImage{
              .source = source, .sigma = look.sigma, .fit = look.fit, .overlay = look.overlay, .key = "blurred"}}};
}

class BlurredImageTest : public ::testing::Test {
 protected:
  // The pixels the view draws (empty while loading).
  engine::Image shown() const {
    auto found = tester_.findAll(find::byType<RawImage>());
    return found.empty() ? engine::Image() : found.front()->view()->as<RawImage>()->image;
  }
  void showAndLoad(const Look& look) {
    tester_.pumpView(blurred(source_, look));
    ASSERT_TRUE(tester_.runUntil([&] {
      tester_.pump();
      return !shown().isEmpty();
    }));
  }
  std::uint64_t blurs() const { return BlurredImage::debugBlurCount() - blursBefore_; }

  engine::ImageSource source_ = halvesPng();
  ViewTester tester_;
  std::uint64_t blursBefore_ = BlurredImage::debugBlurCount();
};

TEST_F(BlurredImageTest, BlursOnceAcrossRebuildsAndFrames) {
  showAndLoad({});
  EXPECT_EQ(blurs(), 1u);
  const engine::Image first = shown();
  for (int i = 0; i < 30; ++i) {
    // A new but equal view each frame: rebuilt, laid out, painted.
    tester_.pumpView(blurred(source_, {}), std::chrono::milliseconds(16));
  }
  EXPECT_EQ(blurs(), 1u);
  EXPECT_TRUE(shown().sharesPixelsWith(first));
}

TEST_F(BlurredImageTest, ThePictureIsBlurredAcrossItsEdgeAndOpaqueToItsBorders) {
  showAndLoad({.sigma = 11});
  EXPECT_EQ(tester_.sizeOf(find::byKey(Key("blurred"))), (Size{200, 100}));
  const engine::Image frame = tester_.captureImage(Color(0xFFFFFFFF));
  // Cover: the 2:1 picture fills the 200 × 100 box, its seam at x = 100.
  const Color seam = frame.pixelAt(100, 50);
  EXPECT_GT(seam.red(), 90);
  EXPECT_GT(seam.blue(), 90);
  // Half-way to the seam the other colour has bled in (sigma 11: about 10 %
  // at 14 pixels), while the far borders keep their own colour.
  const Color nearSeam = frame.pixelAt(86, 50);
  EXPECT_GT(nearSeam.blue(), 10);
  EXPECT_LT(nearSeam.blue(), 60);
  EXPECT_TRUE(near(frame.pixelAt(1, 1), kRed));
  EXPECT_TRUE(near(frame.pixelAt(198, 98), kBlue));
  // Nothing outside the box.
  EXPECT_EQ(frame.pixelAt(205, 50), Color(0xFFFFFFFF));
  tester_.capturePng(std::filesystem::path(::testing::TempDir()) / "toolkit_blurred_image.png");
}

TEST_F(BlurredImageTest, TheOverlayIsPaintedOverThePicture) {
  showAndLoad({.overlay = Color(0x80000000)});
  const engine::Image frame = tester_.captureImage(Color(0xFFFFFFFF));
  // Half-transparent black over red: dark red.
  EXPECT_TRUE(near(frame.pixelAt(2, 50), Color(0xFF7F0000), 3));
}

TEST_F(BlurredImageTest, BlursAgainOnlyWhenWhatThePixelsDependOnChanges) {
  struct Step {
    const char* change;
    std::function<void(ViewTester&, Look&)> apply;
    std::uint64_t moreBlurs;
  };
  const Step steps[] = {
      {"sigma 11 → 40", [](ViewTester&, Look& l) { l.sigma = 40; }, 1},
      {"same sigma", [](ViewTester&, Look&) {}, 0},
      {"overlay colour (painted over, not blurred)", [](ViewTester&, Look& l) { l.overlay = Color(0x40000000); }, 0},
      {"box size",
       [](ViewTester&, Look& l) {
         l.box = {300, 120};
       },
       1},
      {"fit", [](ViewTester&, Look& l) { l.fit = BoxFit::contain; }, 1},
      {"pixel ratio", [](ViewTester& t, Look&) { t.setPixelRatio(2); }, 1},
      {"window size (the box keeps its size)",
       [](ViewTester& t, Look&) {
         t.setWindowSize({640, 480});
       },
       0},
  };
  Look look;
  showAndLoad(look);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    const std::uint64_t before = blurs();
    step.apply(tester_, look);
    tester_.pumpView(blurred(source_, look));
    tester_.pump();
    EXPECT_EQ(blurs() - before, step.moreBlurs);
  }
}

TEST_F(BlurredImageTest, BlursAtTheDisplaysPixels) {
  tester_.setPixelRatio(2);
  showAndLoad({.box = {120, 60}});
  const engine::Image pixels = shown();
  EXPECT_EQ(pixels.width(), 240);
  EXPECT_EQ(pixels.height(), 120);
  EXPECT_EQ(tester_.sizeOf(find::byKey(Key("blurred"))), (Size{120, 60}));
  // The seam is as soft at ratio 2 as at 1: the blur is 11 logical pixels
  // (22 device pixels) wide, so 14 logical pixels away the mix is the same.
  const engine::Image frame = tester_.captureImage(Color(0xFFFFFFFF));
  const Color nearSeam = frame.pixelAt(2 * (60 - 14), 60);
  EXPECT_GT(nearSeam.blue(), 10);
  EXPECT_LT(nearSeam.blue(), 60);
}

TEST_F(BlurredImageTest, ContainBlursOnlyThePartThePictureCovers) {
  showAndLoad({.box = {100, 100}, .fit = BoxFit::contain});
  // A 2:1 picture contained in a square: 100 × 50, centred.
  const engine::Image pixels = shown();
  EXPECT_EQ(pixels.width(), 100);
  EXPECT_EQ(pixels.height(), 50);
  const engine::Image frame = tester_.captureImage(Color(0xFFFFFFFF));
  EXPECT_EQ(frame.pixelAt(50, 10), Color(0xFFFFFFFF));
  EXPECT_TRUE(near(frame.pixelAt(2, 27), kRed));
  EXPECT_TRUE(near(frame.pixelAt(2, 73), kRed));
  EXPECT_EQ(frame.pixelAt(50, 90), Color(0xFFFFFFFF));
}

}  // namespace
}  // namespace toolkit
