// GlassSwitch: 58 × 26 by default; a tap, a drag past the middle, Enter or
// Space ask for the other value; the thumb slides there in about 180 ms
// and the track's colour follows; a short drag slides back; right to left
// mirrors it; disabled switches take nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/async/observable.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// Four distinct opaque colours, so a pixel on row 13 tells track, thumb and page apart. `kPage` is
// the background given to every capture.
constexpr Color kOff{0xFFFF0000};
constexpr Color kOn{0xFF0000FF};
constexpr Color kThumb{0xFF00FF00};
constexpr Color kPage{0xFFFFFFFF};

// `value` holds the switch's state. `show()` builds through an `ObservableBuilder`, so `value.set`
// redraws the switch with the new `on` until `show()` is called again.
class GlassSwitchTest : public ::testing::Test {
 protected:
  // A switch at the top left whose value lives in `value`; every value it
  // asks for is recorded and taken (unless `refuse`).
  void show(TextDirection direction = TextDirection::ltr, bool enabled = true) {
    tester.pumpView(Directionality{
        .textDirection = direction,
        .child = Align{.alignment = Alignment::topLeft(),
                       .child = ObservableBuilder<bool>{
                           .observable = &value,
                           .builder = [this, enabled](BuildContext&, const bool& on, const ViewRef&) -> ViewRef {
                             std::function<void(bool)> changed;
                             // Disabled leaves `changed` empty. The disabled test expects the
                             // switch then to take no tap, drag or focus.
                             if (enabled)
                               changed = [this](bool wanted) {
                                 asked.push_back(wanted);
                                 // A refused request is still recorded, but `value` keeps its old
                                 // state and so does the drawn switch.
                                 if (!refuse) value.set(wanted);
                               };
                             return GlassSwitch{.value = on,
                                                .onChanged = changed,
                                                .inactiveTrackColor = kOff,
                                                .activeTrackColor = kOn,
                                                .thumbColor = kThumb,
                                                .focusNode = &node};
                           }}}});
  }

  // The middle of the thumb along the switch's middle row (the green run),
  // or none.
  std::optional<double> thumbCentre() {
    const engine::Image frame = tester.captureImage(kPage);
    int first = -1, last = -1;
    // Scans the middle row (13 of 26) for exact thumb pixels. Off: the thumb covers 3..32, giving
    // (3 + 32 + 1) / 2 = 18. A faded thumb matches no pixel and gives none.
    for (int x = 0; x < 58; ++x) {
      if (frame.pixelAt(x, 13) != kThumb) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) return std::nullopt;
    return (first + last + 1) / 2.0;
  }
  // x = 50 is past the off thumb's right end (32), and x = 8 is before the on thumb's start (25),
  // so each reads bare track.
  Color trackAt(int x) { return tester.captureImage(kPage).pixelAt(x, 13); }

  // Off: the thumb (30 wide) 3 in from the left; on: 3 in from the right.
  static constexpr double kOffCentre = 18;
  // 58 − 3 − 30 = 25 is the on thumb's left edge, and 25 + 15 = 40. Off: 3 + 15 = 18.
  static constexpr double kOnCentre = 40;

  // Starts off, so the first `show()` draws the thumb on the left.
  engine::Observable<bool> value{false};
  std::vector<bool> asked;
  bool refuse = false;
  FocusNode node{"switch"};
  ViewTester tester;
};

TEST_F(GlassSwitchTest, Is58By26WithItsColours) {
  show();
  EXPECT_EQ(tester.sizeOf(find::byType<GlassSwitch>()), (Size{58, 26}));
  EXPECT_NEAR(*thumbCentre(), kOffCentre, 1);
  EXPECT_EQ(trackAt(50), kOff);
  value.set(true);
  tester.pumpAndSettle();
  EXPECT_NEAR(*thumbCentre(), kOnCentre, 1);
  EXPECT_EQ(trackAt(8), kOn);
}

TEST_F(GlassSwitchTest, ATapAsksForTheOtherValueAndTheThumbSlidesThere) {
  show();
  tester.tap(find::byType<GlassSwitch>());
  // Checked before any pump: the request is made during the tap itself.
  EXPECT_EQ(asked, std::vector<bool>{true});
  tester.pump();
  // 90 ms is about halfway through the slide. The thumb must be at least 3 px from both ends, and
  // the track a mix of the off and on colours.
  tester.pump(milliseconds(90));
  const double midway = *thumbCentre();
  EXPECT_GT(midway, kOffCentre + 3);
  EXPECT_LT(midway, kOnCentre - 3);
  const Color track = trackAt(50);
  EXPECT_GT(track.red(), 0) << "the track's colour moves from off to on";
  EXPECT_GT(track.blue(), 0);
  // 190 ms in total: the thumb should have arrived.
  tester.pump(milliseconds(100));
  EXPECT_NEAR(*thumbCentre(), kOnCentre, 1) << "there within 200 ms";
  tester.pumpAndSettle();

  tester.tap(find::byType<GlassSwitch>());
  tester.pumpAndSettle();
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  EXPECT_NEAR(*thumbCentre(), kOffCentre, 1);
}

// The request was made, but the thumb follows `value`, not the request.
TEST_F(GlassSwitchTest, ARefusedChangeLeavesTheThumbWhereTheValueIs) {
  refuse = true;
  show();
  tester.tap(find::byType<GlassSwitch>());
  tester.pumpAndSettle();
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_NEAR(*thumbCentre(), kOffCentre, 1);
}

TEST_F(GlassSwitchTest, DragsCarryTheThumbAndDecideByWhereItIsLetGo) {
  struct Case {
    const char* name;
    TextDirection direction;
    bool start;
    double by;
    double moves;  // how far the thumb follows while held
    std::vector<bool> asked;
  };
  // `moves` is 0 when dragging toward the side the thumb already sits on. A 5 px drag stays short
  // of the middle, so nothing is asked and the thumb returns.
  const Case cases[] = {
      {"off, dragged right past the middle", TextDirection::ltr, false, 20, 20, {true}},
      {"off, dragged right a little: slides back", TextDirection::ltr, false, 5, 5, {}},
      {"off, dragged left: stays off", TextDirection::ltr, false, -20, 0, {}},
      {"on, dragged left past the middle", TextDirection::ltr, true, -20, -20, {false}},
      {"rtl, off, dragged left past the middle", TextDirection::rtl, false, -20, -20, {true}},
      {"rtl, off, dragged right: stays off", TextDirection::rtl, false, 20, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tester is shared across cases, so `asked` is cleared and `value` set before rebuilding.
    asked.clear();
    value.set(c.start);
    show(c.direction);
    tester.pumpAndSettle();
    const double before = *thumbCentre();
    // (29, 13) is the centre of the 58 × 26 switch. The move comes in two halves before one pump.
    auto drag = tester.startGesture({29, 13}, PointerDeviceKind::mouse);
    drag.moveBy({c.by / 2, 0});
    drag.moveBy({c.by / 2, 0});
    tester.pump();
    // The thumb follows the pointer (stretched a little while held).
    EXPECT_NEAR(*thumbCentre() - before, c.moves, 3) << "while held";
    drag.up();
    tester.pumpAndSettle();
    EXPECT_EQ(asked, c.asked);
    const bool on = c.asked.empty() ? c.start : c.asked.back();
    // On is drawn on the right in left-to-right and on the left in right-to-left. Example: rtl,
    // off dragged left asks for true, so `on` = true and `right` = false. The thumb settles at 18,
    // the rtl "on" side.
    const bool right = on != (c.direction == TextDirection::rtl);
    EXPECT_NEAR(*thumbCentre(), right ? kOnCentre : kOffCentre, 1) << "settled";
  }
}

// Space is not handled before focus. Tab gives `node` the focus. Space asks for true, and the
// value is taken. Enter then asks for false. Ctrl+Enter is not handled, leaving two requests and
// the switch off.
TEST_F(GlassSwitchTest, EnterOrSpaceFlipItWhileFocused) {
  show();
  EXPECT_FALSE(tester.sendKey(Keys::space)) << "not focused";
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  ASSERT_TRUE(node.hasPrimaryFocus());
  EXPECT_TRUE(tester.sendKey(Keys::space));
  tester.pump();
  EXPECT_TRUE(tester.sendKey(Keys::enter));
  tester.pump();
  EXPECT_FALSE(tester.sendKey(Keys::enter, Modifiers::control));
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  tester.pumpAndSettle();
  EXPECT_NEAR(*thumbCentre(), kOffCentre, 1);
}

// Sampled at x = 50, bare track while off: the tint must appear on hover and go away after the
// mouse leaves.
TEST_F(GlassSwitchTest, TheMouseOverItTintsTheTrack) {
  show();
  const Color idle = trackAt(50);
  tester.hoverAt({29, 13});
  tester.pump();
  EXPECT_NE(trackAt(50), idle);
  tester.mouseExit();
  tester.pump();
  EXPECT_EQ(trackAt(50), idle);
}

// A tap, a drag across the middle and Tab are all ignored. The track at x = 50 is not exactly
// `kOff`, and no pixel is exactly `kThumb`.
TEST_F(GlassSwitchTest, DisabledIsFadedAndTakesNothing) {
  show(TextDirection::ltr, /*enabled=*/false);
  tester.tap(find::byType<GlassSwitch>());
  auto drag = tester.startGesture({20, 13}, PointerDeviceKind::mouse);
  drag.moveBy({30, 0});
  drag.up();
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.sendKey(Keys::tab));
  EXPECT_TRUE(asked.empty());
  EXPECT_NE(trackAt(50), kOff) << "drawn faded";
  EXPECT_FALSE(thumbCentre().has_value()) << "the thumb faded too";
}

}  // namespace
}  // namespace toolkit
