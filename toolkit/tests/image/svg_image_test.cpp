// Image views of SVG pictures: rendered at the display's pixel ratio, shown
// at their logical size, rendered again when the ratio changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/layout/align.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// 24 × 16 logical pixels; a black bar over its left half, a dot on the
// right.
engine::ImageSource icon() {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16" viewBox="0 0 24 16">)"
                          R"(<rect x="0" y="0" width="12" height="16" fill="black"/>)"
                          R"(<circle cx="18" cy="8" r="5" fill="black"/></svg>)";
  return engine::ImageSource::memory(std::make_shared<const std::vector<std::uint8_t>>(svg.begin(), svg.end()),
                                     "bar.svg");
}

class SvgImageTest : public ::testing::Test {
 protected:
  engine::Image shown() const {
    auto found = tester_.findAll(find::byType<RawImage>());
    return found.empty() ? engine::Image() : found.front()->view()->as<RawImage>()->image;
  }
  // Pumps until the view shows a picture rendered at `ratio`.
  void waitForRatio(double ratio) {
    ASSERT_TRUE(tester_.runUntil([&] {
      tester_.pump();
      return !shown().isEmpty() && shown().scale() == ratio;
    })) << "no picture at ratio "
        << ratio;
  }
  ViewRef view(int cacheWidth = 0) const {
    return Align{.alignment = Alignment::topLeft(),
                 .child = Image{.source = icon(), .cacheWidth = cacheWidth, .key = "icon"}};
  }

  ViewTester tester_;
};

TEST_F(SvgImageTest, RendersAtThePixelRatioAndShowsAtItsLogicalSize) {
  struct Case {
    double ratio;
    int cacheWidth;
    int pixelsWide, pixelsHigh;
    Size logical;
  };
  for (Case c : {Case{1, 0, 24, 16, {24, 16}}, Case{2, 0, 48, 32, {24, 16}}, Case{1.5, 0, 36, 24, {24, 16}},
                 Case{2, 48, 96, 64, {48, 32}}}) {
    SCOPED_TRACE("ratio " + std::to_string(c.ratio) + ", cacheWidth " + std::to_string(c.cacheWidth));
    tester_.setPixelRatio(c.ratio);
    tester_.pumpView(view(c.cacheWidth));
    waitForRatio(c.ratio);
    EXPECT_EQ(shown().width(), c.pixelsWide);
    EXPECT_EQ(shown().height(), c.pixelsHigh);
    EXPECT_EQ(tester_.sizeOf(find::byKey(Key("icon"))), c.logical);
  }
}

TEST_F(SvgImageTest, EdgesAreSharpAtRatioTwo) {
  tester_.setWindowSize({32, 20});
  tester_.setPixelRatio(2);
  tester_.pumpView(view());
  waitForRatio(2);
  const engine::Image frame = tester_.captureImage(Color(0xFFFFFFFF));
  ASSERT_EQ(frame.width(), 64);
  // The bar ends at logical x = 12, device x = 24: the device pixels on
  // either side are wholly in or out (a picture rendered at 1 and enlarged
  // would blend them).
  EXPECT_EQ(frame.pixelAt(23, 10), Color(0xFF000000));
  EXPECT_EQ(frame.pixelAt(24, 10), Color(0xFFFFFFFF));
  EXPECT_EQ(frame.pixelAt(0, 31), Color(0xFF000000));
  EXPECT_EQ(frame.pixelAt(0, 32), Color(0xFFFFFFFF));
  tester_.capturePng(std::filesystem::path(::testing::TempDir()) / "toolkit_svg_ratio_2.png");
}

TEST_F(SvgImageTest, ARatioChangeRendersAgainAndKeepsThePictureMeanwhile) {
  tester_.pumpView(view());
  waitForRatio(1);
  const engine::Image atOne = shown();
  tester_.setPixelRatio(2);
  tester_.pump();
  // Until the new picture is decoded the old one stays.
  if (shown().scale() == 1) {
    EXPECT_TRUE(shown().sharesPixelsWith(atOne));
  }
  waitForRatio(2);
  EXPECT_EQ(shown().width(), 48);
  EXPECT_EQ(tester_.sizeOf(find::byKey(Key("icon"))), (Size{24, 16}));
  // Back to 1: the first picture is still in the cache.
  tester_.setPixelRatio(1);
  tester_.pump();
  EXPECT_TRUE(shown().sharesPixelsWith(atOne));
}

}  // namespace
}  // namespace toolkit
