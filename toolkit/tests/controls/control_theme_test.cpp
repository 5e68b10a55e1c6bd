// The stock controls take their colours (and the divider its sizes) from
// the theme's control slots when the view gives none, and keep the colour
// scheme's look when the theme sets none; a view's own colour still wins.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/check_row.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/divider.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/controls/toggle_switch.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Four distinct colours, one per slot under test; each probe compares the sampled pixel to one of
// them with exact equality, so the value set on the theme must reach the screen unchanged.
constexpr Color kA{0xFF1E88E5};
constexpr Color kB{0xFFE53935};
constexpr Color kC{0xFF43A047};
constexpr Color kD{0xFFFDD835};

// Pins the control to the window's origin, so each Probe's `at` offset is measured from the
// control's own top-left corner.
ViewRef topLeft(ViewRef child) { return Align{.alignment = Alignment::topLeft(), .child = std::move(child)}; }

// One row of the table-driven test below: `slot` edits a fallback theme, `view` is pumped under
// it, and the pixel at `at` must equal `themed`; the same view under the untouched fallback must
// come within 2 per channel of `unthemed(colorScheme)`.
struct Probe {
  const char* name;
  // Sets the slot under test on the theme.
  std::function<void(ThemeData&)> slot;
  // Pumped twice per probe, once under each theme, so a single ViewRef is shared by both trees.
  ViewRef view;
  // Where to look (window coordinates) and what the slot makes of it.
  Offset at;
  Color themed;
  // What the colour scheme alone gives there (today's look).
  std::function<Color(const ColorScheme&)> unthemed;
};

// Holds one tester for a whole test, so every pixelOf call renders into the same window and reads
// back its last frame.
class ControlThemeTest : public ::testing::Test {
 protected:
  // A fresh tree each time (a kept switch would animate from its last look).
  Color pixelOf(const ThemeData& theme, const ViewRef& view, Offset at) {
    // Pre-incrementing `trees` gives every pump a key no earlier pump used in this test, since the
    // counter is never reset between probes.
    tester.pumpView(Theme{.data = theme, .child = view, .key = Key(++trees)});
    // Coordinates are truncated by int(), so a fractional row centre such as 24.5 samples the
    // pixel at 24.
    return tester.captureImage().pixelAt(int(at.x), int(at.y));
  }
  int trees = 0;
  ViewTester tester;
};

TEST_F(ControlThemeTest, EachControlTakesItsColourFromItsSlot) {
  // A 60 s duration with the position at minute / 2 (30 s) puts the played/rest boundary at x 100
  // of the 200-wide bar.
  const engine::Duration minute = seconds(60);
  // A seek bar 200 wide, half played: played at x 20, the rest at x 180.
  ViewRef seek = topLeft(SizedBox{.width = 200, .child = SeekBar{.position = minute / 2, .duration = minute}});
  const std::vector<Probe> probes = {
      {"switch track on",
       [](ThemeData& t) { t.switchTheme.trackOn = kA; },
       topLeft(Switch{.value = true, .onChanged = [](bool) {}}),
       {6, 16},
       kA,
       [](const ColorScheme& s) { return s.primary; }},
      {"switch thumb on",
       [](ThemeData& t) { t.switchTheme.thumbOn = kB; },
       topLeft(Switch{.value = true, .onChanged = [](bool) {}}),
       {36, 16},
       kB,
       [](const ColorScheme&) { return Color(0xFFFFFFFF); }},
      {"switch track off",
       [](ThemeData& t) { t.switchTheme.trackOff = kC; },
       topLeft(Switch{.value = false, .onChanged = [](bool) {}}),
       {46, 16},
       kC,
       [](const ColorScheme& s) { return s.outlineVariant; }},
      {"switch thumb off",
       [](ThemeData& t) { t.switchTheme.thumbOff = kD; },
       topLeft(Switch{.value = false, .onChanged = [](bool) {}}),
       {16, 16},
       kD,
       [](const ColorScheme&) { return Color(0xFFFFFFFF); }},
      {"circular progress",
       [](ThemeData& t) { t.progressIndicator.color = kA; },
       topLeft(CircularProgressIndicator{.value = 1}),
       {18, 2},
       kA,
       [](const ColorScheme& s) { return s.primary; }},
      {"linear progress",
       [](ThemeData& t) { t.progressIndicator.color = kB; },
       topLeft(SizedBox{.width = 200, .child = LinearProgressIndicator{.value = 0.5}}),
       {20, 2},
       kB,
       [](const ColorScheme& s) { return s.primary; }},
      {"linear progress track",
       [](ThemeData& t) { t.progressIndicator.linearTrackColor = kC; },
       topLeft(SizedBox{.width = 200, .child = LinearProgressIndicator{.value = 0.5}}),
       {180, 2},
       kC,
       [](const ColorScheme& s) { return Color::lerp(Color(0xFFFFFFFF), s.primary.withAlpha(0xFF), 0.25); }},
      {"seek bar played",
       [](ThemeData& t) { t.seekBar.activeColor = kA; },
       seek,
       {20, 12},
       kA,
       [](const ColorScheme& s) { return s.primary; }},
      {"seek bar rest",
       [](ThemeData& t) { t.seekBar.inactiveColor = kD; },
       seek,
       {180, 12},
       kD,
       [](const ColorScheme& s) { return Color::lerp(Color(0xFFFFFFFF), s.primary, 100 / 255.0); }},
      {"check box",
       [](ThemeData& t) { t.checkbox.fillColor = kB; },
       topLeft(SizedBox{.width = 300, .child = CheckRow{.title = "Ask", .value = true, .onChanged = [](bool) {}}}),
       // The box is the last 20 px before the row's 16 px of padding.
       {300 - 16 - 20 + 3, 0},
       kB,
       [](const ColorScheme& s) { return s.primary; }},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    Offset at = p.at;
    // A y of 0 marks "measure it": only the check-box probe uses it, so a probe cannot ask for row
    // 0 itself.
    if (at.y == 0) {
      // Rows centre their box: find the row's middle.
      tester.pumpView(Theme{.data = ThemeData::fallback(), .child = p.view});
      at.y = tester.rectOf(find::byType<CheckRow>()).center().y;
    }
    ThemeData themed = ThemeData::fallback();
    p.slot(themed);
    // The themed pixel must match exactly, with no tolerance.
    EXPECT_EQ(pixelOf(themed, p.view, at), p.themed);
    const ThemeData plain = ThemeData::fallback();
    // The same view under the fallback theme, with no slot set, gives the scheme-only look.
    const Color before = pixelOf(plain, p.view, at);
    const Color expected = p.unthemed(plain.colorScheme);
    // Alpha is not compared, and each channel may differ by 2 to absorb rounding in blended
    // expectations. For example, with the seek-bar rest blend at 100/255, a primary channel of 0
    // gives 255 + (0 − 255) × 100/255 = 155.
    EXPECT_NEAR(before.red(), expected.red(), 2);
    EXPECT_NEAR(before.green(), expected.green(), 2);
    EXPECT_NEAR(before.blue(), expected.blue(), 2);
  }
}

// Both slots are set to kA, but each view passes its own colour (kB, kC), and that colour is the
// one sampled.
TEST_F(ControlThemeTest, AViewsOwnColourWinsOverTheSlot) {
  ThemeData theme = ThemeData::fallback();
  theme.switchTheme.trackOn = kA;
  theme.progressIndicator.color = kA;
  EXPECT_EQ(pixelOf(theme, topLeft(Switch{.value = true, .onChanged = [](bool) {}, .activeTrackColor = kB}), {6, 16}),
            kB);
  EXPECT_EQ(pixelOf(theme, topLeft(CircularProgressIndicator{.value = 1, .color = kC}), {18, 2}), kC);
}

// With space and thickness both 1, the divider's box is 1 px high, so its line fills row 0 and
// reads exactly as the theme's dividerColor.
TEST_F(ControlThemeTest, DividerSizesFromTheTheme) {
  ThemeData theme = ThemeData::fallback();
  theme.divider.space = 1;
  theme.divider.thickness = 1;
  theme.dividerColor = kA;
  tester.pumpView(Theme{.data = theme, .child = topLeft(SizedBox{.width = 100, .child = Divider{}})});
  EXPECT_EQ(tester.sizeOf(find::byType<Divider>()), (Size{100, 1}));
  EXPECT_EQ(tester.captureImage().pixelAt(50, 0), kA);
  tester.pumpView(Theme{.data = ThemeData::fallback(), .child = topLeft(SizedBox{.width = 100, .child = Divider{}})});
  // Under the fallback theme the same divider takes a 16 px high box.
  EXPECT_EQ(tester.sizeOf(find::byType<Divider>()), (Size{100, 16}));
}

TEST_F(ControlThemeTest, TooltipColoursFromTheTheme) {
  ThemeData theme = ThemeData::fallback();
  theme.tooltip.backgroundColor = kA;
  theme.tooltip.textColor = kD;
  tester.pumpView(Theme{
      .data = theme, .child = Overlay{.initialEntries = {OverlayEntry::make([](BuildContext&) -> ViewRef {
                                        return Center{.child = Tooltip{.message = "Report",
                                                                       .child = SizedBox{.width = 40, .height = 40}}};
                                      })}}});
  // The hover point is the window position where the centred 40×40 child is expected to lie.
  tester.hoverAt({400, 300});
  // The 600 ms wait is past the rest delay (controls_test sees no tooltip at 200 ms and one after
  // 600 ms), and the extra pump() renders the frame that shows it.
  tester.pump(milliseconds(600));
  tester.pump();
  ASSERT_TRUE(tester.exists(find::text("Report")));
  const Rect label = tester.rectOf(find::text("Report"));
  // Four pixels left of the label, at its vertical centre, lies inside the tooltip's box but
  // outside the glyphs, where only the background shows.
  EXPECT_EQ(tester.captureImage().pixelAt(int(label.left - 4), int(label.center().y)), kA);
  // The text colour is read from the Text view's style rather than from pixels.
  EXPECT_EQ(tester.viewOf<Text>(find::text("Report")).style.color, kD);
}

}  // namespace
}  // namespace toolkit
