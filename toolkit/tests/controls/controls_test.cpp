// Stock controls: progress indicators, the seek bar (its pointer and its
// keys), switch and check rows, the divider and the tooltip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/check_row.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/divider.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/controls/switch_row.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/focus_ring_probe.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The colour of the last frame at a point (straight, not premultiplied
// when opaque).
Color pixelAt(ViewTester& tester, Offset at) {
  const engine::Image image = tester.captureImage();
  return image.pixelAt(int(at.x), int(at.y));
}

TEST(ProgressIndicators, DeterminateOnesSettleSpinningOnesKeepFramesComing) {
  ViewTester tester;
  tester.pumpView(Center{.child = CircularProgressIndicator{.value = 0.25}});
  EXPECT_EQ(tester.sizeOf(find::byType<CircularProgressIndicator>()), (Size{36, 36}));
  EXPECT_EQ(tester.pumpAndSettle(), 1);
  tester.pumpView(Center{.child = SizedBox{.width = 24, .height = 24, .child = CircularProgressIndicator{}}});
  EXPECT_EQ(tester.sizeOf(find::byType<CircularProgressIndicator>()), (Size{24, 24}));
  tester.pump(milliseconds(100));
  EXPECT_TRUE(tester.binding().scheduler().hasScheduledFrame());
  // Given a value again, it stops.
  tester.pumpView(Center{.child = SizedBox{.width = 24, .height = 24, .child = CircularProgressIndicator{.value = 1}}});
  EXPECT_LE(tester.pumpAndSettle(), 2);
}

TEST(ProgressIndicators, LinearFillsToItsValue) {
  ViewTester tester;
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(),
            .child = SizedBox{
                .width = 200,
                .child = LinearProgressIndicator{
                    .value = 0.5, .color = Color(0xFFFF0000), .backgroundColor = Color(0xFF0000FF), .minHeight = 6}}});
  EXPECT_EQ(tester.sizeOf(find::byType<LinearProgressIndicator>()), (Size{200, 6}));
  EXPECT_EQ(pixelAt(tester, {50, 3}), Color(0xFFFF0000));
  EXPECT_EQ(pixelAt(tester, {150, 3}), Color(0xFF0000FF));
}

TEST(SeekBar, TapAndDragSeekInTheTrack) {
  ViewTester tester;
  std::vector<engine::Duration> changed;
  std::vector<engine::Duration> ended;
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(),
            .child = SizedBox{.width = 400,
                              .child = SeekBar{.position = seconds(30),
                                               .bufferedPosition = seconds(60),
                                               .duration = seconds(120),
                                               .onChanged = [&](engine::Duration d) { changed.push_back(d); },
                                               .onChangeEnd = [&](engine::Duration d) { ended.push_back(d); },
                                               .labels = SeekLabels::shown}}});
  EXPECT_TRUE(tester.exists(find::text("0:30")));
  EXPECT_TRUE(tester.exists(find::text("2:00")));
  tester.tapAt({100, 12});  // a quarter of the way
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(std::chrono::duration_cast<seconds>(ended[0]), seconds(30));

  auto drag = tester.startGesture({100, 12}, PointerDeviceKind::mouse);
  drag.moveTo({300, 12});
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("1:30")));  // the label follows the thumb
  drag.up();
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(std::chrono::duration_cast<seconds>(ended[1]), seconds(90));
  EXPECT_EQ(std::chrono::duration_cast<seconds>(changed.back()), seconds(90));
}

// Media controls are not mirrored: in right-to-left text the start of the
// track is still at the left, with the elapsed time under it.
TEST(SeekBar, RunsLeftToRightInRightToLeftText) {
  ViewTester tester;
  std::vector<engine::Duration> ended;
  tester.pumpView(Directionality{
      .textDirection = TextDirection::rtl,
      .child = Align{.alignment = Alignment::topLeft(),
                     .child = SizedBox{.width = 400,
                                       .child = SeekBar{.position = seconds(30),
                                                        .duration = seconds(120),
                                                        .onChangeEnd = [&](engine::Duration d) { ended.push_back(d); },
                                                        .labels = SeekLabels::shown}}}});
  EXPECT_LT(tester.rectOf(find::text("0:30")).left, 200);
  EXPECT_GT(tester.rectOf(find::text("2:00")).right, 200);
  tester.tapAt({100, 12});
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(std::chrono::duration_cast<seconds>(ended[0]), seconds(30));
}

// Tab reaches a bar that can seek, with its ring; while it has the focus
// Right seeks toward the end and Left back in either reading direction (the
// bar is not mirrored), Home and End to the ends; Space and the Page keys
// are the page's. A bar with a key step of zero leaves the arrows to the
// page too; one with nothing to seek is no stop at all.
TEST(SeekBar, IsATabStopThatSeeksWithItsKeys) {
  struct Case {
    const char* name;
    TextDirection direction;
    engine::Duration keyStep;
    std::uint32_t key;
    // Where it seeks; empty: the key goes on.
    std::optional<int> seconds;
  };
  const std::vector<Case> cases{
      {"Right", TextDirection::ltr, seconds(5), Keys::arrowRight, 35},
      {"Left", TextDirection::ltr, seconds(5), Keys::arrowLeft, 25},
      {"rtl: Right still toward the end", TextDirection::rtl, seconds(5), Keys::arrowRight, 35},
      {"rtl: Left still back", TextDirection::rtl, seconds(5), Keys::arrowLeft, 25},
      {"a longer step", TextDirection::ltr, seconds(10), Keys::arrowRight, 40},
      {"Home", TextDirection::ltr, seconds(5), Keys::home, 0},
      {"End", TextDirection::rtl, seconds(5), Keys::end, 120},
      {"Space is the page's", TextDirection::ltr, seconds(5), Keys::space, std::nullopt},
      {"Enter is the page's", TextDirection::ltr, seconds(5), Keys::enter, std::nullopt},
      {"Page Down is the page's", TextDirection::ltr, seconds(5), Keys::pageDown, std::nullopt},
      {"no step: Right is the page's", TextDirection::ltr, {}, Keys::arrowRight, std::nullopt},
      {"no step: End is still the bar's", TextDirection::ltr, {}, Keys::end, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    std::vector<engine::Duration> ended;
    tester.pumpView(Directionality{
        .textDirection = c.direction,
        .child = Padding{
            .padding = EdgeInsets::all(20),
            .child =
                Align{.alignment = Alignment::topLeft(),
                      .child = SizedBox{.width = 400,
                                        .child = SeekBar{.position = seconds(30),
                                                         .duration = seconds(120),
                                                         .onChangeEnd = [&](engine::Duration d) { ended.push_back(d); },
                                                         .keyStep = c.keyStep}}}}});
    ASSERT_TRUE(tester.sendKey(Keys::tab)) << "a Tab stop";
    tester.pump();
    const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(focusRingProblem(tester, rings[0]), "");
    EXPECT_EQ(tester.sendKey(c.key), c.seconds.has_value());
    if (!c.seconds) {
      EXPECT_TRUE(ended.empty());
      continue;
    }
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(std::chrono::duration_cast<seconds>(ended[0]), seconds(*c.seconds));
  }
  ViewTester tester;
  tester.pumpView(SeekBar{});
  EXPECT_FALSE(tester.sendKey(Keys::tab)) << "nothing to seek: no stop";
}

// The thumb stands at the position, centred on the bar's start at 0:00 and
// on its end at the end, where it reaches past the bar's box. Focused, the
// bar's ring goes round the thumb wherever it stands: the thumb shows whole
// inside it, and the ring reads on every side.
TEST(SeekBar, TheFocusRingGoesRoundTheWholeThumbAtEveryPosition) {
  const Color thumb(0xFFD02020);
  struct Case {
    const char* name;
    double thumbRadius;
    double played;  // 0..1
  };
  const std::vector<Case> cases{
      {"at the start", 10, 0},
      {"half way", 10, 0.5},
      {"at the end", 10, 1},
      {"a small thumb at the start", 8, 0},
      {"a thumb as high as the bar's box, at the end", 16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    const engine::Duration length = seconds(120);
    tester.pumpView(Padding{
        .padding = EdgeInsets::all(40),
        .child = Align{.alignment = Alignment::topLeft(),
                       .child = SizedBox{
                           .width = 400,
                           .child = SeekBar{.position = std::chrono::duration_cast<engine::Duration>(length * c.played),
                                            .duration = length,
                                            .onChangeEnd = [](engine::Duration) {},
                                            .thumbRadius = c.thumbRadius,
                                            .activeColor = thumb}}}});
    ASSERT_TRUE(tester.sendKey(Keys::tab));
    tester.pump();
    const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(focusRingProblem(tester, rings[0]), "");
    // Across the thumb from edge to edge: its own colour alone (where the
    // ring crossed it, the ring's tones would show).
    const Rect bar = tester.rectOf(find::byType<SeekBar>());
    const Offset centre{bar.left + c.played * bar.width(), bar.center().y};
    const engine::Image image = tester.captureImage();
    std::string others;
    for (double dx = -c.thumbRadius + 1.5; dx <= c.thumbRadius - 1.5; dx += 1) {
      if (image.pixelAt(int(centre.x + dx), int(centre.y)) != thumb) others += std::to_string(int(dx)) + " ";
    }
    EXPECT_EQ(others, "") << "pixels of the thumb, from its centre, in another colour";
  }
}

TEST(SeekBar, FormatsTimes) {
  EXPECT_EQ(SeekBar::formatTime(seconds(0)), "0:00");
  EXPECT_EQ(SeekBar::formatTime(seconds(65)), "1:05");
  EXPECT_EQ(SeekBar::formatTime(seconds(3723)), "1:02:03");
  EXPECT_EQ(SeekBar::formatTime(-seconds(3)), "0:00");
}

TEST(Rows, ATapAnywhereAsksForTheOtherValue) {
  ViewTester tester;
  std::vector<bool> asked;
  auto show = [&](bool value, bool enabled) {
    auto onChanged = enabled ? std::function<void(bool)>([&](bool v) { asked.push_back(v); }) : nullptr;
    tester.pumpView(Column{.children = {SwitchRow{.title = "Public", .value = value, .onChanged = onChanged},
                                        CheckRow{.title = "Autoplay", .value = !value, .onChanged = onChanged}}});
  };
  show(true, true);
  tester.tap(find::text("Public"));
  tester.tap(find::text("Autoplay"));
  tester.tap(find::byType<Switch>());  // the switch itself: once, not twice
  EXPECT_EQ(asked, (std::vector<bool>{false, true, false}));
  show(true, false);
  tester.tap(find::text("Public"));
  EXPECT_EQ(asked.size(), 3u);
}

TEST(Divider, ALineInTheMiddleOfItsSpace) {
  ViewTester tester;
  tester.pumpView(Align{
      .alignment = Alignment::topLeft(),
      .child = SizedBox{.width = 100,
                        .child = Divider{.height = 10, .thickness = 2, .indent = 20, .color = Color(0xFF00FF00)}}});
  EXPECT_EQ(tester.sizeOf(find::byType<Divider>()), (Size{100, 10}));
  EXPECT_EQ(pixelAt(tester, {50, 5}), Color(0xFF00FF00));
  EXPECT_EQ(pixelAt(tester, {10, 5}), Color(0xFFFFFFFF));  // indented
  EXPECT_EQ(pixelAt(tester, {50, 1}), Color(0xFFFFFFFF));
}

TEST(Tooltip, ShowsAfterTheMouseRestsAndGoesWhenItLeaves) {
  ViewTester tester;
  tester.pumpView(
      Overlay{.initialEntries = {OverlayEntry::make([](BuildContext&) -> ViewRef {
                return Center{
                    .child = Tooltip{
                        .message = "Report",
                        .child = SizedBox{.width = 40, .height = 40, .child = ColoredBox{.color = Color(0xFF000000)}}}};
              })}});
  tester.hoverAt({400, 300});
  tester.pump(milliseconds(200));
  EXPECT_FALSE(tester.exists(find::text("Report")));
  tester.pump(milliseconds(400));
  tester.pump();
  ASSERT_TRUE(tester.exists(find::text("Report")));
  EXPECT_GT(tester.rectOf(find::text("Report")).top, 320);  // below the child
  tester.hoverAt({10, 10});
  tester.pump();
  EXPECT_FALSE(tester.exists(find::text("Report")));
}

}  // namespace
}  // namespace toolkit
