// GlassButton and GlassRoundButton: taps and keys reach onTap (keys only
// while focused, Tab reaches them); the press shrinks to 0.96 and
// brightens, also for a quick tap; hover brightens; the focus ring follows
// the keyboard; sizes; hits follow the shape; disabled buttons do nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/transform.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// Aligning to the top left lets the button keep its own size instead of filling the screen, and
// puts its corner at the origin, which the tapAt and hoverAt offsets rely on.
ViewRef topLeft(ViewRef child) { return Align{.alignment = Alignment::topLeft(), .child = std::move(child)}; }

// The closure captures taps by reference, so the int must outlive the button it is given to.
std::function<void()> counter(int& taps) {
  return [&taps] { ++taps; };
}

class GlassButtonTest : public ::testing::Test {
 protected:
  // Finds the GlassSurface inside the given button (by default the only GlassButton) and treats
  // its render box as a RenderGlass, to read highlight, settings, focus ring and shape.
  RenderGlass& glass(const Finder& button = find::byType<GlassButton>()) {
    return static_cast<RenderGlass&>(tester.renderBoxOf(find::byType<GlassSurface>().within(button)));
  }
  // Reads the a entry of the Transform inside the button. The tests treat it as the press scale: 1
  // at rest and interaction.pressScale when fully pressed.
  double scale(const Finder& button = find::byType<GlassButton>()) {
    return tester.viewOf<Transform>(find::byType<Transform>().within(button)).transform.a;
  }
  // The frost of the filled style on a light page, with nothing else on.
  static constexpr double kFrost = 0.08;
  // A default GlassInteraction supplies the expected pressScale, pressHighlight and
  // hoverHighlight.
  const GlassInteraction interaction{};

  // The nodes outlive the views they are given (the tester goes first).
  FocusNode first{"first"};
  FocusNode second{"second"};
  ViewTester tester;
};

TEST_F(GlassButtonTest, ATapCallsOnTapOnceWithTouchOrMouse) {
  int taps = 0;
  tester.pumpView(topLeft(GlassButton{.onTap = counter(taps), .width = 120, .height = 48}));
  tester.tap(find::byType<GlassButton>());
  EXPECT_EQ(taps, 1);
  // {10, 24} lies inside the 120 by 48 button placed at the origin, so a mouse tap there counts
  // too.
  tester.tapAt({10, 24}, PointerDeviceKind::mouse);
  EXPECT_EQ(taps, 2);
  // Settling lets the press animations finish before the test ends.
  tester.pumpAndSettle();
}

// An explicit width and height override the child's size. Without them, a 30 by 20 child plus 32
// of horizontal and 20 of vertical padding gives 62 by 40, with the child centred.
TEST_F(GlassButtonTest, SizeIsWidthAndHeightOrTheContentWithPadding) {
  tester.pumpView(
      topLeft(GlassButton{.onTap = [] {}, .width = 120, .height = 48, .child = SizedBox{.width = 10, .height = 10}}));
  EXPECT_EQ(tester.sizeOf(find::byType<GlassButton>()), (Size{120, 48}));
  tester.pumpView(topLeft(GlassButton{.onTap = [] {}, .child = SizedBox{.width = 30, .height = 20, .key = "c"}}));
  EXPECT_EQ(tester.sizeOf(find::byType<GlassButton>()), (Size{30 + 32, 20 + 20}));
  const Rect content = tester.rectOf(find::byKey(Key("c")));
  EXPECT_EQ(content.center(), tester.rectOf(find::byType<GlassButton>()).center());
}

TEST_F(GlassButtonTest, HoldingShrinksAndBrightensUntilReleased) {
  int taps = 0;
  tester.pumpView(topLeft(GlassButton{.onTap = counter(taps), .width = 100, .height = 100}));
  EXPECT_DOUBLE_EQ(scale(), 1);
  EXPECT_NEAR(glass().highlight(), kFrost, 1e-9);

  // The press is held at the centre of the 100 by 100 button.
  auto press = tester.startGesture({50, 50}, PointerDeviceKind::touch);
  tester.pump(milliseconds(100));  // the tap is sure: the press starts
  tester.pump(milliseconds(150));  // and has gone all the way in
  EXPECT_DOUBLE_EQ(scale(), interaction.pressScale);
  EXPECT_NEAR(glass().highlight(), kFrost + interaction.pressHighlight, 1e-9);
  EXPECT_EQ(taps, 0) << "not before the release";

  press.up();
  EXPECT_EQ(taps, 1);
  // Two frames into the release the scale is between pressScale and 1, so the way back is animated
  // rather than a jump.
  tester.pump(milliseconds(16));
  tester.pump(milliseconds(100));
  EXPECT_GT(scale(), interaction.pressScale) << "on its way out";
  EXPECT_LT(scale(), 1);
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(scale(), 1);
  EXPECT_NEAR(glass().highlight(), kFrost, 1e-9);
}

TEST_F(GlassButtonTest, AQuickTapOrAKeyStillShowsABriefPress) {
  int taps = 0;
  tester.pumpView(topLeft(GlassButton{.onTap = counter(taps), .width = 100, .height = 100, .focusNode = &first}));
  // Runs the action, then samples the scale every 10 ms for 30 frames (300 ms) and returns the
  // smallest value seen. The 1e-3 tolerance then checks that even a quick press reached nearly the
  // full pressScale.
  auto deepest = [&](std::function<void()> act) {
    act();
    double least = 1;
    for (int i = 0; i < 30; ++i) {
      tester.pump(milliseconds(10));
      least = std::min(least, scale());
    }
    tester.pumpAndSettle();
    return least;
  };
  EXPECT_NEAR(deepest([&] { tester.tapAt({50, 50}); }), interaction.pressScale, 1e-3);
  // Keys act only while the button is focused, so the focus is given before Space is sent.
  first.requestFocus();
  tester.pump();
  EXPECT_NEAR(deepest([&] { tester.sendKey(Keys::space); }), interaction.pressScale, 1e-3);
  // One tap from the pointer and one from Space.
  EXPECT_EQ(taps, 2);
  EXPECT_DOUBLE_EQ(scale(), 1);
}

TEST_F(GlassButtonTest, DraggingOffCancelsThePress) {
  int taps = 0;
  tester.pumpView(topLeft(GlassButton{.onTap = counter(taps), .width = 100, .height = 100}));
  auto press = tester.startGesture({50, 50});
  // 250 ms is as long as the press takes to go fully in, per the holding test, before the pointer
  // is dragged off.
  tester.pump(milliseconds(250));
  // {400, 400} lies outside the 100 by 100 button, so the release cancels the tap and the press
  // springs back.
  press.moveTo({400, 400});
  press.up();
  tester.pumpAndSettle();
  EXPECT_EQ(taps, 0);
  EXPECT_DOUBLE_EQ(scale(), 1);
}

TEST_F(GlassButtonTest, TheMouseOverItBrightensIt) {
  tester.pumpView(topLeft(GlassButton{.onTap = [] {}, .width = 100, .height = 100}));
  tester.hoverAt({50, 50});
  tester.pump();
  EXPECT_NEAR(glass().highlight(), kFrost + interaction.hoverHighlight, 1e-9);
  tester.hoverAt({300, 300});
  tester.pump();
  EXPECT_NEAR(glass().highlight(), kFrost, 1e-9);
}

TEST_F(GlassButtonTest, ProminentIsFrostedMoreThanFilled) {
  for (Brightness brightness : {Brightness::light, Brightness::dark}) {
    tester.pumpView(Theme{
        .data = ThemeData::fallback(brightness),
        .child = Row{
            .children = {
                GlassButton{.onTap = [] {}, .width = 40, .height = 40, .key = "f"},
                GlassButton{
                    .onTap = [] {}, .width = 40, .height = 40, .style = GlassButtonStyle::prominent, .key = "p"}}}});
    // In each look, the prominent button's highlight must be more than twice the filled one's.
    EXPECT_GT(glass(find::byKey(Key("p"))).highlight(), 2 * glass(find::byKey(Key("f"))).highlight());
  }
}

TEST_F(GlassButtonTest, KeysActOnlyWhileFocusedAndTabReachesIt) {
  int taps = 0;
  tester.pumpView(topLeft(GlassButton{.onTap = counter(taps), .width = 80, .height = 40, .focusNode = &first}));
  // The event is not used because the button does not have the focus yet.
  EXPECT_FALSE(tester.sendKey(Keys::enter)) << "not focused yet";
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  ASSERT_TRUE(first.hasPrimaryFocus());

  struct Case {
    const char* name;
    KeyPhase phase;
    std::uint32_t key;
    int modifiers;
    bool used;
    int taps;  // in total, after the event
  };
  // The tap counts are running totals. A release of Enter and a held Space are used but add no
  // tap. Ctrl+Enter, a letter and an arrow are not used, so they go on to other handlers.
  const Case cases[] = {
      {"Enter", KeyPhase::down, Keys::enter, Modifiers::none, true, 1},
      {"its release does not tap again", KeyPhase::up, Keys::enter, Modifiers::none, true, 1},
      {"Space", KeyPhase::down, Keys::space, Modifiers::none, true, 2},
      {"a held Space taps once", KeyPhase::repeat, Keys::space, Modifiers::none, true, 2},
      {"numpad Enter", KeyPhase::down, Keys::numpadEnter, Modifiers::none, true, 3},
      {"Ctrl+Enter is left to shortcuts", KeyPhase::down, Keys::enter, Modifiers::control, false, 3},
      {"a letter", KeyPhase::down, Keys::letter('a'), Modifiers::none, false, 3},
      {"an arrow", KeyPhase::down, Keys::arrowRight, Modifiers::none, false, 3},
  };
  for (const Case& c : cases) {
    engine::KeyEvent event;
    event.phase = c.phase;
    event.key = c.key;
    event.modifiers = c.modifiers;
    EXPECT_EQ(tester.sendKeyEvent(event), c.used) << c.name;
    EXPECT_EQ(taps, c.taps) << c.name;
  }
  tester.pumpAndSettle();
}

TEST_F(GlassButtonTest, FocusRingShowsWhileFocusedFromTheKeyboard) {
  tester.pumpView(
      Column{.crossAxisAlignment = CrossAxisAlignment::start,
             .children = {GlassButton{.onTap = [] {}, .width = 80, .height = 40, .focusNode = &first, .key = "one"},
                          GlassButton{.onTap = [] {}, .width = 80, .height = 40, .focusNode = &second, .key = "two"}}});
  auto ring = [&](const char* key) { return glass(find::byKey(Key(key))).focusRing().has_value(); };
  EXPECT_FALSE(ring("one"));
  tester.sendKey(Keys::tab);
  tester.pump();
  EXPECT_TRUE(ring("one"));
  // No Theme wraps these buttons, so the ring is expected in the colors of the fallback scheme.
  EXPECT_EQ(*glass(find::byKey(Key("one"))).focusRing(), focusRingColors(ThemeData::fallback().colorScheme));
  tester.sendKey(Keys::tab);
  tester.pump();
  EXPECT_FALSE(ring("one"));
  EXPECT_TRUE(ring("two"));
  // A pointer press on the focused button hides the ring; a key that moves
  // the focus brings it back.
  tester.tap(find::byKey(Key("two")), PointerDeviceKind::mouse);
  tester.pumpAndSettle();
  EXPECT_TRUE(second.hasPrimaryFocus());
  EXPECT_FALSE(ring("two"));
  // leftTab moves the focus back to the first button, and because a key moved it, the ring shows
  // again.
  tester.sendKey(Keys::leftTab);
  tester.pumpAndSettle();
  EXPECT_TRUE(ring("one"));
}

// No onTap is given, which makes the button disabled.
TEST_F(GlassButtonTest, DisabledTakesNoTapsNoFocusAndShowsHalfTheGlass) {
  int behind = 0;
  tester.pumpView(
      Stack{.children = {
                Positioned::fill(GestureDetector{.onTap = counter(behind)}),
                topLeft(GlassButton{
                    .width = 80, .height = 40, .focusNode = &first, .child = SizedBox{.width = 10, .height = 10}}),
            }});
  // {40, 20} is the centre of the 80 by 40 button, which sits over the full-size GestureDetector.
  tester.tapAt({40, 20});
  tester.pumpAndSettle();
  EXPECT_EQ(behind, 0) << "the glass still covers what is behind it";
  EXPECT_DOUBLE_EQ(scale(), 1) << "no press";
  EXPECT_DOUBLE_EQ(glass().settings().visibility, 0.5);
  EXPECT_DOUBLE_EQ(tester.viewOf<Opacity>(find::byType<Opacity>().within(find::byType<GlassButton>())).opacity, 0.38);
  // Tab is not used, since the disabled button is the only thing that could take the focus.
  EXPECT_FALSE(tester.sendKey(Keys::tab));
  first.requestFocus();
  // The request is refused, so the Enter below finds nothing focused to act on.
  EXPECT_FALSE(first.hasFocus());
  EXPECT_FALSE(tester.sendKey(Keys::enter));
}

TEST_F(GlassButtonTest, RoundButtonIsACircleOfItsDiameterThatTakesHitsInsideOnly) {
  int taps = 0;
  int behind = 0;
  tester.pumpView(Stack{.children = {
                            Positioned::fill(GestureDetector{.onTap = counter(behind)}),
                            topLeft(GlassRoundButton{.icon = IconData{0xe5c4}, .onTap = counter(taps), .diameter = 40}),
                        }});
  const Finder round = find::byType<GlassRoundButton>();
  EXPECT_EQ(tester.sizeOf(round), (Size{40, 40}));
  EXPECT_EQ(tester.sizeOf(find::byType<Icon>().within(round)), (Size{20, 20})) << "half the diameter";
  // The hit area follows this oval, not the square box.
  EXPECT_EQ(glass(round).shape(), GlassShape::oval());

  struct Case {
    const char* name;
    Offset at;
    int taps;
    int behind;
  };
  // Counts are running totals. {3, 20} is 17 from the centre {20, 20}, inside the radius of 20.
  // {2, 2} is about 25.5 from the centre, outside the circle, so the tap falls through to the
  // detector behind.
  const Case cases[] = {
      {"centre", {20, 20}, 1, 0},
      {"near the edge, inside", {3, 20}, 2, 0},
      {"the corner, outside the circle", {2, 2}, 2, 1},
  };
  for (const Case& c : cases) {
    tester.tapAt(c.at, PointerDeviceKind::mouse);
    tester.pumpAndSettle();
    EXPECT_EQ(taps, c.taps) << c.name;
    EXPECT_EQ(behind, c.behind) << c.name;
  }
}

}  // namespace
}  // namespace toolkit
