// Marquee: text that fits stands still; wider text scrolls in a loop after
// a pause, and stops when it fits again.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/animation/marquee.h"
#include "toolkit/animation/render_marquee.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

TEST(Marquee, ScrollsOnlyWhatOverflowsInAnEndlessLoop) {
  ViewTester tester;
  auto show = [&](double width) {
    tester.pumpView(Align{
        .alignment = Alignment::topLeft(),
        .child = SizedBox{
            .width = width,
            .child = Marquee{
                .text = "A rather long title for a quib", .velocity = 100, .gap = 20, .pause = milliseconds(500)}}});
  };
  auto box = [&]() -> RenderMarquee& {
    return static_cast<RenderMarquee&>(tester.renderBoxOf(find::byType<Marquee>()));
  };
  show(1000);
  EXPECT_FALSE(box().scrolls());
  EXPECT_EQ(tester.pumpAndSettle(), 1);

  show(60);
  ASSERT_TRUE(box().scrolls());
  tester.pump(milliseconds(400));
  EXPECT_EQ(box().shift(), 0);  // the pause at the start
  tester.pump(milliseconds(200));
  EXPECT_NEAR(box().shift(), 10, 1e-6);
  EXPECT_TRUE(tester.binding().scheduler().hasScheduledFrame());

  show(1000);  // fits again: still
  EXPECT_FALSE(box().scrolls());
  EXPECT_LE(tester.pumpAndSettle(), 2);
}

// The left and right edges of the ink (dark pixels) in the window's first
// `height` rows; {-1, -1} when there is none.
std::pair<int, int> inkColumns(const ViewTester& tester, int height) {
  const engine::Image image = tester.captureImage();
  int left = -1;
  int right = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < height; ++y) {
      if (image.pixelAt(x, y).red() < 0x80) {
        if (left < 0) left = x;
        right = x;
        break;
      }
    }
  }
  return {left, right};
}

// Two marks far apart, so which one shows tells where the line stands.
const std::string kTwoMarks = "M                    M";

TEST(Marquee, RightToLeftTextStartsAtTheRightAndMovesRightwards) {
  using engine::TextDirection;
  struct Case {
    const char* name;
    TextDirection ambient;
    std::optional<TextDirection> own;
    bool rtl;
  };
  const Case cases[] = {
      {"ltr", TextDirection::ltr, std::nullopt, false},
      {"rtl", TextDirection::rtl, std::nullopt, true},
      {"own ltr in rtl", TextDirection::rtl, TextDirection::ltr, false},
      {"own rtl in ltr", TextDirection::ltr, TextDirection::rtl, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool rtl = c.rtl;
    ViewTester tester({.windowSize = {300, 100}});
    auto show = [&](double width) {
      tester.pumpView(Directionality{
          .textDirection = c.ambient,
          .child = Align{.alignment = Alignment::topLeft(),
                         .child = SizedBox{.width = width,
                                           .child = Marquee{.text = kTwoMarks,
                                                            .style = {.color = Color(0xFF000000), .fontSize = 20},
                                                            .velocity = 100,
                                                            .pause = milliseconds(500),
                                                            .textDirection = c.own}}}});
    };
    // Fits: still, at the start of the line (the right edge in rtl).
    show(300);
    const auto [fitLeft, fitRight] = inkColumns(tester, 30);
    ASSERT_GE(fitLeft, 0);
    const int textWidth = fitRight - fitLeft;
    if (rtl) {
      EXPECT_GE(fitRight, 300 - 4);
    } else {
      EXPECT_LE(fitLeft, 4);
    }
    // Too wide for 100: during the pause one mark shows, at the start
    // edge; then the line moves away from it.
    show(100);
    ASSERT_GT(textWidth, 100);
    const auto [pausedLeft, pausedRight] = inkColumns(tester, 30);
    ASSERT_GE(pausedLeft, 0);
    EXPECT_LT(pausedRight - pausedLeft, 40) << "one mark only";
    if (rtl) {
      EXPECT_GE(pausedRight, 100 - 4);
    } else {
      EXPECT_LE(pausedLeft, 4);
    }
    tester.pump(milliseconds(500));
    tester.pump(milliseconds(50));  // 5 px on
    const auto [movedLeft, movedRight] = inkColumns(tester, 30);
    if (rtl) {
      EXPECT_NEAR(movedLeft, pausedLeft + 5, 1);
    } else {
      EXPECT_NEAR(movedRight, pausedRight - 5, 1);
    }
  }
}

}  // namespace
}  // namespace toolkit
