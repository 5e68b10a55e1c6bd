// Ink wells: splash and highlight while pressed, hover tint, nothing when
// disabled, and all of it gone once settled.
#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// The ColoredBox fill under the ink; a pixel still equal to it means no splash, highlight or hover
// tint is drawn over it.
constexpr Color kWhite{0xFFFFFFFF};

// Builds a 100 × 100 well at the window's top left. The hover callback counts only entries and
// keeps a reference to `hovers`, so each test declares that counter before its ViewTester.
ViewRef well(std::function<void()> onTap, int& hovers) {
  return Align{.alignment = Alignment::topLeft(),
               .child = SizedBox{.width = 100,
                                 .height = 100,
                                 .child = InkWell{.onTap = std::move(onTap),
                                                  .onHover = [&hovers](bool on) { hovers += on ? 1 : 0; },
                                                  .splashColor = Color(0x80FF0000),
                                                  .highlightColor = Color(0x400000FF),
                                                  .hoverColor = Color(0x4000FF00),
                                                  .borderRadius = BorderRadius::circular(12),
                                                  .child = ColoredBox{.color = kWhite}}}};
}

TEST(InkWellView, PressShowsFeedbackThatFadesAfterTheTap) {
  int taps = 0;
  int hovers = 0;
  ViewTester tester;
  tester.pumpView(well([&taps] { ++taps; }, hovers));
  // The pointer stays down at the centre, and the 100 ms pump gives the press feedback frames to
  // paint before the pixel is read.
  auto gesture = tester.startGesture({50, 50});
  tester.pump(100ms);
  const Color pressed = tester.captureImage().pixelAt(50, 50);
  EXPECT_NE(pressed, kWhite);
  EXPECT_GT(pressed.red(), pressed.green()) << "the red splash shows";
  // (1, 1) is inside the 100 × 100 box but outside its 12-pixel circular corner, so it stays white
  // only if the ink is clipped to the border radius.
  EXPECT_EQ(tester.captureImage().pixelAt(1, 1), kWhite) << "clipped to the rounded corners";

  gesture.up();
  EXPECT_EQ(taps, 1);
  tester.pumpAndSettle();
  EXPECT_EQ(tester.captureImage().pixelAt(50, 50), kWhite);
  // With no frame pending after settling, the fade has ended rather than just reached white.
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame());
}

TEST(InkWellView, DisabledWellShowsNothing) {
  int hovers = 0;
  ViewTester tester;
  // A null onTap is the disabled case: the press is expected to show no feedback at all.
  tester.pumpView(well(nullptr, hovers));
  auto gesture = tester.startGesture({50, 50});
  tester.pump(100ms);
  EXPECT_EQ(tester.captureImage().pixelAt(50, 50), kWhite);
  gesture.up();
}

TEST(InkWellView, HoverTintsUntilTheMouseLeaves) {
  int hovers = 0;
  ViewTester tester;
  tester.pumpView(well([] {}, hovers));
  tester.hoverAt({50, 50});
  tester.pumpAndSettle();
  const Color hovered = tester.captureImage().pixelAt(50, 50);
  // The tests tell the hover tint from the splash by which of green and red is stronger in the
  // pixel.
  EXPECT_GT(hovered.green(), hovered.red());
  EXPECT_EQ(hovers, 1);
  // (300, 300) lies outside the 100 × 100 well, so this is the mouse leaving it.
  tester.hoverAt({300, 300});
  tester.pumpAndSettle();
  EXPECT_EQ(tester.captureImage().pixelAt(50, 50), kWhite);
}

TEST(InkWellView, CancelledPressFadesWithoutATap) {
  int taps = 0;
  int hovers = 0;
  ViewTester tester;
  tester.pumpView(well([&taps] { ++taps; }, hovers));
  auto gesture = tester.startGesture({50, 50});
  tester.pump(100ms);
  gesture.moveBy({0, 60});  // past the slop: not a tap any more
  gesture.up();
  tester.pumpAndSettle();
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(tester.captureImage().pixelAt(50, 50), kWhite);
}

}  // namespace
}  // namespace toolkit
