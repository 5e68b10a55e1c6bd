// TextField's look from the theme: caret and selection (textSelection),
// fill, outlines idle and focused, hint, label and affix icons
// (inputDecoration); a theme whose primary role is the page colour still
// shows the caret, the selection and a progress ring when it sets the
// slots; the floating label; text running right to left in rtl.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/text_input/editable_text_view.h"
#include "toolkit/text_input/render_editable.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

constexpr Color kA{0xFF1E88E5};
constexpr Color kB{0xFFE53935};
constexpr Color kC{0xFF43A047};
constexpr Color kD{0xFF8E24AA};

// How far apart two colours are (the largest channel difference).
int distance(Color a, Color b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// A theme as an app builds it when its primary role is the page colour
// and its secondary role the ink: the control slots carry the ink.
ThemeData pageInkTheme(Brightness brightness, bool slots) {
  const bool dark = brightness == Brightness::dark;
  const Color page = dark ? Color(0xFF0D0D0F) : Color(0xFFFFFFFF);
  const Color ink = dark ? Color(0xFFFFFFFF) : Color(0xFF0D0D0F);
  ColorScheme scheme = ColorScheme::fallback(brightness);
  scheme.primary = page;
  scheme.onPrimary = ink;
  scheme.secondary = ink;
  scheme.onSecondary = page;
  scheme.surface = page;
  scheme.onSurface = ink;
  ThemeData theme = ThemeData::from(scheme);
  theme.canvasColor = page;
  if (slots) {
    theme.textSelection.cursorColor = ink;
    theme.textSelection.selectionColor = ink.withOpacity(0.25);
    theme.progressIndicator.color = ink;
  }
  return theme;
}

class TextFieldThemeTest : public ::testing::Test {
 protected:
  void show(const ThemeData& theme, TextField field, TextDirection direction = TextDirection::ltr) {
    field.controller = &text;
    field.focusNode = &focus;
    field.key = "field";
    tester.pumpView(Theme{
        .data = theme,
        .child = Directionality{
            .textDirection = direction,
            .child = ColoredBox{
                .color = theme.canvasColor,
                .child =
                    Align{.alignment = Alignment::topLeft(),
                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                          .crossAxisAlignment = CrossAxisAlignment::start,
                                          .children = {SizedBox{.width = 300, .child = field}, SizedBox{.height = 40},
                                                       CircularProgressIndicator{.value = 1}}}}}}});
  }
  void focusField() {
    focus.requestFocus();
    tester.pump();
  }
  Color pixel(Offset at) { return tester.captureImage().pixelAt(int(at.x), int(at.y)); }
  Rect fieldRect() { return tester.rectOf(find::byKey(Key("field"))); }
  RenderEditable& editable() {
    return static_cast<RenderEditable&>(tester.renderBoxOf(find::byType<EditableTextView>()));
  }
  // The caret's middle in window coordinates.
  Offset caretAt() {
    RenderEditable& box = editable();
    const Rect caret = box.caretRect(text.selection().extent);
    return box.localToGlobal(caret.center());
  }

  TextEditingController text;
  FocusNode focus;
  ViewTester tester;
};

TEST_F(TextFieldThemeTest, CaretAndSelectionFromTheTextSelectionSlot) {
  ThemeData theme = ThemeData::fallback();
  theme.textSelection.cursorColor = kA;
  theme.textSelection.selectionColor = kB;
  show(theme, TextField{});
  focusField();
  EXPECT_EQ(pixel(caretAt()), kA);
  text.setText("    ");  // spaces: nothing drawn over the selection
  text.setSelection({0, 4});
  tester.pump();
  const Rect field = tester.rectOf(find::byType<EditableTextView>());
  EXPECT_EQ(pixel({field.left + 8, field.center().y}), kB);
  // Unset, they follow the primary role as before.
  show(ThemeData::fallback(), TextField{});
  text.setSelection(TextSelection::collapsed(0));
  tester.pump();
  EXPECT_EQ(pixel(caretAt()), ThemeData::fallback().colorScheme.primary);
}

TEST_F(TextFieldThemeTest, APageColouredPrimaryLeavesCaretSelectionAndProgressVisible) {
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    SCOPED_TRACE(brightness == Brightness::light ? "light" : "dark");
    for (const bool slots : {true, false}) {
      SCOPED_TRACE(slots ? "slots set" : "slots unset");
      const ThemeData theme = pageInkTheme(brightness, slots);
      const Color page = theme.canvasColor;
      text.setText("");
      show(theme, TextField{});
      focusField();
      const int caret = distance(pixel(caretAt()), page);
      text.setText("    ");
      text.setSelection({0, 4});
      tester.pump();
      const Rect field = tester.rectOf(find::byType<EditableTextView>());
      const int selection = distance(pixel({field.left + 8, field.center().y}), page);
      const Rect ring = tester.rectOf(find::byType<CircularProgressIndicator>());
      const int progress = distance(pixel({ring.center().x, ring.top + 2}), page);
      if (slots) {
        EXPECT_GT(caret, 200);
        EXPECT_GT(selection, 40);
        EXPECT_GT(progress, 200);
      } else {
        // What the slots are for: without them all three vanish.
        EXPECT_EQ(caret, 0);
        EXPECT_LT(selection, 5);
        EXPECT_EQ(progress, 0);
      }
      focus.unfocus();
      tester.pump();
    }
  }
}

TEST_F(TextFieldThemeTest, FillOutlinesHintAndIconsFromTheInputDecorationSlot) {
  ThemeData theme = ThemeData::fallback();
  theme.inputDecoration.fillColor = kA;
  theme.inputDecoration.borderRadius = BorderRadius::circular(12);
  theme.inputDecoration.focusedBorder = BorderSide{kB, 2};
  theme.inputDecoration.hintColor = kC;
  theme.inputDecoration.iconColor = kD;
  std::optional<Color> iconColor;
  show(theme,
       TextField{.decoration = {.hint = "Search", .prefix = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                                    iconColor = IconTheme::of(context).color;
                                                    return SizedBox{.width = 20, .height = 20};
                                                  }}}});
  const Rect field = fieldRect();
  EXPECT_EQ(pixel({field.center().x, field.top + 1}), kA) << "filled, no outline while idle";
  EXPECT_NE(pixel({field.left + 1, field.top + 1}), kA) << "rounded corners";
  EXPECT_EQ(tester.viewOf<Text>(find::text("Search")).style.color, kC);
  EXPECT_EQ(iconColor, kD);
  focusField();
  EXPECT_EQ(pixel({field.center().x, field.top + 1}), kB) << "the focused outline";
  EXPECT_EQ(pixel({field.center().x, field.top + 3}), kA);

  // The field's own decoration wins: no fill, no outline even focused.
  show(theme, TextField{.decoration = {.fillColor = Color::transparent(), .enabledBorder = BorderSide{.width = 0}}});
  EXPECT_EQ(pixel({field.center().x, field.top + 1}), theme.canvasColor);
  focusField();
  EXPECT_EQ(pixel({field.center().x, field.top + 1}), theme.canvasColor);
  // Unset everywhere: no fill, no outline (as before).
  show(ThemeData::fallback(), TextField{});
  EXPECT_EQ(pixel({field.center().x, field.top + 1}), ThemeData::fallback().canvasColor);
}

TEST_F(TextFieldThemeTest, TheLabelRestsInTheFieldAndFloatsWhenFocusedOrFilled) {
  ThemeData theme = ThemeData::fallback();
  theme.inputDecoration.labelColor = kA;
  theme.inputDecoration.floatingLabelColor = kB;
  show(theme, TextField{.decoration = {.label = "Station name", .hint = "e.g. Morning mix"}});
  const double height = fieldRect().height();
  // Resting: where the text goes, at the text's size, in the label colour;
  // no hint yet.
  const Rect resting = tester.rectOf(find::text("Station name"));
  EXPECT_EQ(tester.viewOf<Text>(find::text("Station name")).style.color, kA);
  EXPECT_FALSE(tester.exists(find::text("e.g. Morning mix")));
  EXPECT_NEAR(resting.top, tester.rectOf(find::byType<EditableTextView>()).top, 0.5);
  focusField();
  // Floating: above the text, smaller, and the hint shows.
  const Rect floating = tester.rectOf(find::text("Station name"));
  EXPECT_LT(floating.bottom, tester.rectOf(find::byType<EditableTextView>()).top + 0.5);
  EXPECT_LT(floating.height(), resting.height());
  EXPECT_EQ(tester.viewOf<Text>(find::text("Station name")).style.color, kB);
  EXPECT_TRUE(tester.exists(find::text("e.g. Morning mix")));
  EXPECT_EQ(fieldRect().height(), height) << "the field keeps its height";
  // Filled and unfocused it stays up.
  text.setText("Drive");
  focus.unfocus();
  tester.pump();
  EXPECT_NEAR(tester.rectOf(find::text("Station name")).top, floating.top, 0.5);
}

TEST_F(TextFieldThemeTest, TextStartsAtTheRightInRtl) {
  show(ThemeData::fallback(), TextField{.decoration = {.hint = "ابحث"}}, TextDirection::rtl);
  focusField();
  const Rect field = tester.rectOf(find::byType<EditableTextView>());
  EXPECT_GT(caretAt().x, field.right - 4);
  // The hint is drawn from the right: its ink is all in the right half.
  const engine::Image image = tester.captureImage();
  int left = 0;
  int right = 0;
  for (int x = int(field.left); x < int(field.right); ++x) {
    for (int y = int(field.top); y < int(field.bottom); ++y) {
      if (distance(image.pixelAt(x, y), Color(0xFFFFFFFF)) < 60) continue;
      (x < field.center().x ? left : right) += 1;
    }
  }
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 20);
  text.setText("مرحبا");
  text.setSelection(TextSelection::collapsed(text.text().size()));
  tester.pump();
  EXPECT_LT(caretAt().x, field.right - 10) << "the caret after Arabic text is on its left";
  EXPECT_GT(caretAt().x, field.center().x);
}

}  // namespace
}  // namespace toolkit
