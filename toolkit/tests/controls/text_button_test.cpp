// TextButton: taps and key presses reach onPressed only when enabled and
// (for keys) focused; the label's style and colour; the size it takes; the
// keyboard focus ring; a tonal fill.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/clip_rect.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// Where nothing is drawn, the tests expect the captured frame to read as this colour.
constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kRed{0xFFFF0000};

// At the top left, so pixel positions are the button's own.
ViewRef topLeft(ViewRef child) { return Align{.alignment = Alignment::topLeft(), .child = std::move(child)}; }

// The closure captures `presses` by reference, so a test reads the running count after each event.
std::function<void()> counter(int& presses) {
  return [&presses] { ++presses; };
}

class TextButtonTest : public ::testing::Test {
 protected:
  // The nodes outlive the views they are given (the tester goes first).
  FocusNode first{"first"};
  FocusNode second{"second"};
  // Declared last, so it is destroyed first, before the two nodes.
  ViewTester tester;
};

TEST_F(TextButtonTest, ATapCallsOnPressedOnce) {
  int presses = 0;
  tester.pumpView(topLeft(TextButton{.onPressed = counter(presses), .child = Text{.text = "Retry"}}));
  tester.tap(find::text("Retry"));
  EXPECT_EQ(presses, 1);
  // The padding around the label is part of the button.
  const Rect button = tester.rectOf(find::byType<TextButton>());
  // Four pixels in from the corner falls in the padding, not on the label (12 px each side
  // horizontally, per the padding test), and a mouse tap there must still press.
  tester.tapAt({button.left + 4, button.top + 4}, PointerDeviceKind::mouse);
  EXPECT_EQ(presses, 2);
  // Runs out any frames the two taps scheduled before the test ends.
  tester.pumpAndSettle();
}

TEST_F(TextButtonTest, DisabledTakesNoTapsNoFocusAndNoKeys) {
  tester.pumpView(topLeft(TextButton{.focusNode = &first, .child = Text{.text = "Off"}}));
  // No onPressed makes the button disabled; the press is held for 150 ms to give any feedback time
  // to draw.
  auto press = tester.startGesture(tester.centerOf(find::text("Off")));
  tester.pump(std::chrono::milliseconds(150));
  // (2, 18) is inside the button's left padding, where a pressed enabled button would show a
  // change.
  EXPECT_EQ(tester.captureImage().pixelAt(2, 18), kWhite) << "no ink feedback";
  press.up();
  tester.pump();
  // With nothing scheduled after release, the disabled button started no animation.
  EXPECT_FALSE(tester.binding().scheduler().hasScheduledFrame());

  // The disabled look is an Opacity of 0.38 inside the button.
  EXPECT_DOUBLE_EQ(tester.viewOf<Opacity>(find::byType<Opacity>().within(find::byType<TextButton>())).opacity, 0.38);

  // sendKey returns whether anything handled the key; with the only button disabled, Tab finds no
  // stop.
  EXPECT_FALSE(tester.sendKey(Keys::tab)) << "nothing to go to";
  first.requestFocus();
  EXPECT_FALSE(first.hasFocus()) << "neither Tab nor code focuses it";
  EXPECT_FALSE(tester.sendKey(Keys::enter));
  EXPECT_FALSE(tester.sendKey(Keys::space));
}

// Two buttons in a column: Tab must land on the second, enabled one, not on the disabled first.
TEST_F(TextButtonTest, TabSkipsADisabledButton) {
  int presses = 0;
  tester.pumpView(Column{
      .children = {TextButton{.focusNode = &first, .child = Text{.text = "Off"}},
                   TextButton{.onPressed = counter(presses), .focusNode = &second, .child = Text{.text = "On"}}}});
  EXPECT_TRUE(tester.sendKey(Keys::tab));
  EXPECT_TRUE(second.hasPrimaryFocus());
  tester.sendKey(Keys::enter);
  EXPECT_EQ(presses, 1);
}

TEST_F(TextButtonTest, TurningDisabledWhileFocusedGivesUpTheFocus) {
  int presses = 0;
  auto show = [&](bool enabled) {
    tester.pumpView(topLeft(TextButton{
        .onPressed = enabled ? counter(presses) : nullptr, .focusNode = &first, .child = Text{.text = "Send"}}));
  };
  show(true);
  first.requestFocus();
  ASSERT_TRUE(first.hasPrimaryFocus());
  // The same focus node is kept while onPressed becomes null, so the node loses focus without the
  // tree losing the button.
  show(false);
  EXPECT_FALSE(first.hasFocus());
  // Enter goes unhandled because no node is focused.
  EXPECT_FALSE(tester.sendKey(Keys::enter));
  EXPECT_EQ(presses, 0);
}

TEST_F(TextButtonTest, PressKeysActOnlyWhileFocused) {
  int presses = 0;
  tester.pumpView(
      topLeft(TextButton{.onPressed = counter(presses), .focusNode = &first, .child = Text{.text = "Play"}}));
  // Before any focus, Enter is unhandled and presses stays 0.
  EXPECT_FALSE(tester.sendKey(Keys::enter)) << "not focused yet";
  EXPECT_EQ(presses, 0);
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  ASSERT_TRUE(first.hasPrimaryFocus());

  struct Case {
    const char* name;
    KeyPhase phase;
    std::uint32_t key;
    int modifiers;
    bool used;
    int presses;  // in total, after the event
  };
  // Traced in order, `presses` runs 1, 1, 2, 2, 3, 4, 4, 4, 4, 4: only a down phase presses; a
  // release or a repeat is still consumed without a second press; Shift leaves the key a press;
  // Ctrl or Alt leaves it unhandled.
  const Case cases[] = {
      {"Enter", KeyPhase::down, Keys::enter, Modifiers::none, true, 1},
      {"its release does not press again", KeyPhase::up, Keys::enter, Modifiers::none, true, 1},
      {"Space", KeyPhase::down, Keys::space, Modifiers::none, true, 2},
      {"a held Space presses once", KeyPhase::repeat, Keys::space, Modifiers::none, true, 2},
      {"numpad Enter", KeyPhase::down, Keys::numpadEnter, Modifiers::none, true, 3},
      {"Shift+Enter", KeyPhase::down, Keys::enter, Modifiers::shift, true, 4},
      {"Ctrl+Enter is left to shortcuts", KeyPhase::down, Keys::enter, Modifiers::control, false, 4},
      {"Alt+Space is left to shortcuts", KeyPhase::down, Keys::space, Modifiers::alt, false, 4},
      {"a letter", KeyPhase::down, Keys::letter('a'), Modifiers::none, false, 4},
      {"Escape", KeyPhase::down, Keys::escape, Modifiers::none, false, 4},
  };
  for (const Case& c : cases) {
    // Only phase, key and modifiers are set; the other fields keep their defaults.
    engine::KeyEvent event;
    event.phase = c.phase;
    event.key = c.key;
    event.modifiers = c.modifiers;
    // The return value is whether the event was handled; it is compared to `used`, then the
    // running count to `presses`.
    EXPECT_EQ(tester.sendKeyEvent(event), c.used) << c.name;
    EXPECT_EQ(presses, c.presses) << c.name;
  }
}

// Primary is set equal to kWhite, so a label that took primary would be indistinguishable from the
// background; the expected colours are onSurface or the given foreground.
TEST_F(TextButtonTest, LabelStyleMergesOverTheDefaultInTheForeground) {
  ColorScheme scheme = ColorScheme::fallback(Brightness::light);
  // As the app's theme does: primary is the page colour.
  scheme.primary = kWhite;
  scheme.onSurface = Color(0xFF151515);
  struct Case {
    const char* name;
    std::optional<Color> foreground;
    Color expected;
  };
  const Case cases[] = {
      {"default: onSurface, not primary", std::nullopt, scheme.onSurface},
      {"given", kRed, kRed},
  };
  for (const Case& c : cases) {
    TextStyle text;
    IconThemeData icons;
    // The Builder inside the button records the DefaultTextStyle and IconTheme the button hands
    // its child, so the style can be checked without sampling pixels.
    tester.pumpView(
        Theme{.data = ThemeData::from(scheme),
              .child = DefaultTextStyle{
                  .style = {.fontSize = 20, .letterSpacing = 0.5},
                  .child = topLeft(TextButton{.onPressed = [] {},
                                              .foregroundColor = c.foreground,
                                              .child = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                                text = DefaultTextStyle::of(context).style;
                                                icons = IconTheme::of(context);
                                                return Text{.text = "OK"};
                                              }}})}});
    EXPECT_EQ(text.color, c.expected) << c.name;
    EXPECT_NE(text.color, scheme.primary) << c.name;
    EXPECT_EQ(icons.color, c.expected) << c.name;
    // The ambient font size of 20 is replaced by 14 and the weight set to w600, while
    // letterSpacing 0.5 passes through from the ambient style.
    EXPECT_EQ(text.fontSize, 14.0) << c.name;
    EXPECT_EQ(text.fontWeight, FontWeight::w600) << c.name;
    EXPECT_EQ(text.letterSpacing, 0.5) << c.name << ": what the button does not set is kept";
  }
}

TEST_F(TextButtonTest, PaddingAroundTheLabelAndAMinimumHeight) {
  tester.pumpView(topLeft(TextButton{.onPressed = [] {}, .child = Text{.text = "Save"}}));
  const Rect label = tester.rectOf(find::text("Save"));
  const Rect button = tester.rectOf(find::byType<TextButton>());
  // Width is the label plus 24 (12 each side); height is held at 36 even though the label is
  // shorter.
  EXPECT_NEAR(button.width(), label.width() + 24, 1e-6);
  EXPECT_DOUBLE_EQ(button.height(), 36);
  EXPECT_NEAR(label.center().y, button.center().y, 0.5) << "centred in the height";

  // A tall label grows the button by the padding.
  tester.pumpView(
      topLeft(TextButton{.onPressed = [] {}, .child = Text{.text = "Big", .style = {.fontSize = 40, .height = 1.0}}}));
  // With fontSize 40 and height 1.0 the label needs more than 36, so the button becomes label + 16
  // (8 above and below) instead of the minimum.
  EXPECT_NEAR(tester.sizeOf(find::byType<TextButton>()).height, tester.sizeOf(find::text("Big")).height + 16, 1e-6);
}

// The shared ring (FocusRing): 2 px wide, 2 px outside the button, in the
// scheme's onSurface at half alpha whatever the button's own colours.
TEST_F(TextButtonTest, FocusRingShowsWhileFocusedFromTheKeyboard) {
  int presses = 0;
  tester.pumpView(Padding{.padding = EdgeInsets::all(10),
                          .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                          .children = {TextButton{.onPressed = counter(presses),
                                                                  .foregroundColor = kRed,
                                                                  .focusNode = &first,
                                                                  .child = Text{.text = "One"}},
                                                       TextButton{.onPressed = counter(presses),
                                                                  .focusNode = &second,
                                                                  .child = Text{.text = "Two"}}}}});
  // Left of the first button, half way down: on the ring, outside the
  // button; and just inside its edge, where no ring is.
  const Offset ring{7, 28};
  // With the column's 10 px padding, the first button's left edge is at x 10, and y 28 is its
  // middle (10 + 36 / 2); x 7 is outside the edge and x 11 is just inside it.
  const Offset inside{11, 28};
  auto pixel = [&](Offset at) { return tester.captureImage().pixelAt(int(at.x), int(at.y)); };
  // Accepts a grey: not white, red below 200, and the three channels within 12 of each other. This
  // rules out both the background and the first button's red foreground.
  auto ringShows = [&] {
    const Color c = pixel(ring);
    // A grey (onSurface at half alpha over white), not the button's red.
    return c != kWhite && c.red() < 200 && std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
  };
  // Before any focus, the ring position is background.
  EXPECT_EQ(pixel(ring), kWhite);

  // The first Tab moves the focus onto the first button in the column.
  tester.sendKey(Keys::tab);
  tester.pump();
  ASSERT_TRUE(first.hasPrimaryFocus());
  EXPECT_TRUE(ringShows());
  EXPECT_EQ(pixel(inside), kWhite) << "drawn outside the button";

  // A pointer press hides it (the focus stays), and so does Enter pressing
  // the button: neither moves the focus ...
  tester.tap(find::text("One"));
  tester.pumpAndSettle();
  EXPECT_TRUE(first.hasPrimaryFocus());
  EXPECT_EQ(pixel(ring), kWhite);
  tester.sendKey(Keys::enter);
  tester.pumpAndSettle();
  EXPECT_EQ(pixel(ring), kWhite);
  // One press from the tap and one from Enter, with the focus on the first button throughout.
  EXPECT_EQ(presses, 2);

  // ... Tab does, and the ring goes with the focus.
  tester.sendKey(Keys::tab);
  tester.pump();
  ASSERT_TRUE(second.hasPrimaryFocus());
  // Only the first button's ring spot is sampled; it returns to background once the focus has
  // moved to the second button.
  EXPECT_EQ(pixel(ring), kWhite);
}

// A button that fills a clipping group draws its ring just inside its own
// outline, where the clip leaves it whole.
TEST_F(TextButtonTest, AnInsideFocusRingIsDrawnWithinTheButton) {
  // An empty BorderRadius gives square corners, and the ClipRect is exactly the button's size, so
  // the ring has to fit within the button's outline.
  tester.pumpView(Padding{.padding = EdgeInsets::all(10),
                          .child = ClipRect{.child = TextButton{.onPressed = [] {},
                                                                .borderRadius = BorderRadius{},
                                                                .focusRingInside = true,
                                                                .focusNode = &first,
                                                                .child = Text{.text = "Row"}}}});
  tester.sendKey(Keys::tab);
  tester.pump();
  ASSERT_TRUE(first.hasPrimaryFocus());
  const engine::Image image = tester.captureImage();
  const Rect button = tester.rectOf(find::byType<TextButton>());
  const int y = int(button.center().y);
  // Three pixels left of the button's edge lies in the surrounding padding, which must stay
  // background.
  EXPECT_EQ(image.pixelAt(int(button.left) - 3, y), kWhite) << "nothing outside";
  // One pixel inside the left edge at mid-height, where the inside ring runs.
  const Color edge = image.pixelAt(int(button.left) + 1, y);
  EXPECT_NE(edge, kWhite) << "the ring along the inside of the left edge";
  EXPECT_LT(std::abs(edge.red() - edge.blue()), 12) << "a grey";
}

TEST_F(TextButtonTest, TonalFillBehindTheLabelWithRoundedCorners) {
  tester.pumpView(topLeft(TextButton{.onPressed = [] {},
                                     .backgroundColor = Color(0xFF00FF00),
                                     .borderRadius = BorderRadius::circular(12),
                                     .child = Text{.text = "Reload"}}));
  const engine::Image image = tester.captureImage();
  // (4, 18) is in the left padding, away from the label, so it reads the fill itself.
  EXPECT_EQ(image.pixelAt(4, 18), Color(0xFF00FF00)) << "filled inside the padding";
  // With a 12 px corner radius, the pixel at (0, 0) falls outside the rounded shape.
  EXPECT_EQ(image.pixelAt(0, 0), kWhite) << "the corner is rounded off";
}

TEST_F(TextButtonTest, DisabledColoursReplaceTheDimmingOnlyWhileDisabled) {
  constexpr Color kGreen{0xFF00FF00};
  constexpr Color kGrey{0xFF808080};
  constexpr Color kBlue{0xFF0000FF};
  struct Case {
    const char* name;
    bool enabled;
    std::optional<Color> disabledForeground;
    std::optional<Color> disabledBackground;
    Color fill;
    Color label;
    bool dimmed;
  };
  // As the table shows, the label is dimmed by an Opacity only when the button is disabled and has
  // no disabledForegroundColor. Each disabled colour replaces its own part and leaves the other at
  // its enabled colour. For example, given only a disabled fill, the fill turns blue but the label
  // stays red under an Opacity.
  const Case cases[] = {
      {"enabled keeps its own colours", true, kGrey, kBlue, kGreen, kRed, false},
      {"disabled in the given colours", false, kGrey, kBlue, kBlue, kGrey, false},
      {"disabled with only a label colour keeps the fill", false, kGrey, std::nullopt, kGreen, kGrey, false},
      {"disabled with only a fill dims the label", false, std::nullopt, kBlue, kBlue, kRed, true},
  };
  for (const Case& c : cases) {
    TextStyle text;
    tester.pumpView(topLeft(TextButton{.onPressed = c.enabled ? std::function<void()>([] {}) : nullptr,
                                       .foregroundColor = kRed,
                                       .backgroundColor = kGreen,
                                       .disabledForegroundColor = c.disabledForeground,
                                       .disabledBackgroundColor = c.disabledBackground,
                                       .child = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                         text = DefaultTextStyle::of(context).style;
                                         return Text{.text = "Go"};
                                       }}}));
    // (3, 18) is in the button's left padding, so it reads the fill in use.
    EXPECT_EQ(tester.captureImage().pixelAt(3, 18), c.fill) << c.name;
    EXPECT_EQ(text.color, c.label) << c.name;
    // Dimming is detected as an Opacity inside the button.
    EXPECT_EQ(tester.exists(find::byType<Opacity>().within(find::byType<TextButton>())), c.dimmed) << c.name;
  }
}

}  // namespace
}  // namespace toolkit
