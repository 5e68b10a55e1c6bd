// AppField: a text field on regular glass with no fill or outline of its
// own, the muted hint, the prefix icon, the length limit with its counter,
// what goes to the toolkit's field as given, and the lite look.
#include "kit/fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/theme/app_icons.h"
#include "kit/ui_kit_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::Backdrop;

// The exact colour the hint text must carry; HintIsMutedAndThePrefixIconShows compares it with the
// hint Text's style, so a changed hint colour must be changed here too.
constexpr Color kMuted{0xFF6E6E76};
// A colour the field's left-edge pixel must not take once the field has focus; it is checked
// beside the unchanged-pixel check in the first test.
constexpr Color kInk{0xFF0D0D0F};

// The fixture holds one controller and one focus node for the whole test, so fields shown one
// after another in a test share them, and text entered under one showField is still there under
// the next.
class FieldTest : public testing::UiKitTest {
 protected:
  // The field lets go of the controller and the node before they go.
  ~FieldTest() override { tester.pumpView(SizedBox{}); }

  // Each call replaces the whole shown tree with the field inset by 20 on every side, so the
  // field's left edge falls inside the captured picture and the pixel sampled just inside it
  // belongs to the field.
  void showField(AppField field) { show(Padding{.padding = EdgeInsets::all(20), .child = std::move(field)}); }
  // Looked up again on each call because every show builds a new TextField; tests read the exact
  // values AppField handed to the toolkit's field.
  const TextField& field() const { return tester.viewOf<TextField>(find::byType<TextField>()); }

  // Outlives every field shown in a test; the fields only point at it.
  TextEditingController controller;
  // Handed to a field only where a test checks focus; its focus state carries over from one show
  // to the next.
  FocusNode focus{"field"};
};

// The glass gives the field its look, so the decoration must draw nothing over it: a transparent
// fill, borders of kind none in both states, and no hint style of its own so the theme's applies.
TEST_F(FieldTest, GlassWithoutAFillOrOutlineOfItsOwn) {
  showField(AppField{.controller = &controller, .hint = "Title"});
  const LiquidGlass& glass = tester.viewOf<LiquidGlass>(find::byType<LiquidGlass>());
  EXPECT_EQ(glass.borderRadius, BorderRadius::circular(12));
  EXPECT_EQ(glass.variant, GlassVariant::regular);
  EXPECT_FALSE(glass.opaque);
  // The full glass effect is drawn here, not the flat surface that
  // LiteLookIsAFlatSurfaceBoxWithRadiusTwelve looks for.
  EXPECT_TRUE(tester.exists(testing::drawnGlass()));

  const InputDecoration& d = field().decoration;
  // The fill must be present and fully transparent; the ASSERT stops the test before the
  // dereference on the next line when it is absent.
  ASSERT_TRUE(d.fillColor.has_value());
  EXPECT_EQ(d.fillColor->alpha(), 0);
  // Both borders must exist before isNone is called through them.
  ASSERT_TRUE(d.enabledBorder && d.focusedBorder);
  EXPECT_TRUE(d.enabledBorder->isNone());
  EXPECT_TRUE(d.focusedBorder->isNone());
  EXPECT_FALSE(d.hintStyle.has_value()) << "the theme's hint style";

  // Focused, no outline shows either (the app's light theme draws one on
  // plain fields): the field's edge pixels stay the same.
  const Rect r = tester.rectOf(find::byType<TextField>());
  // Samples one pixel inside the left edge at mid-height; with the 20-pixel padding, a field whose
  // left is 20 is sampled at x 21.
  const Color before = tester.captureImage().pixelAt(int(r.left) + 1, int(r.center().y));
  // A tap gives the field focus, and the pump draws the focused frame before the same pixel is
  // read again.
  tester.tap(find::byType<TextField>());
  tester.pump();
  EXPECT_EQ(tester.captureImage().pixelAt(int(r.left) + 1, int(r.center().y)), before);
  EXPECT_NE(tester.captureImage().pixelAt(int(r.left) + 1, int(r.center().y)), kInk);
}

TEST_F(FieldTest, HintIsMutedAndThePrefixIconShows) {
  showField(AppField{.controller = &controller, .hint = "Search quibs", .prefixIcon = AppIcons::search});
  ASSERT_TRUE(tester.exists(find::text("Search quibs")));
  // The hint is found by its text, so the colour compared is the hint's own, not the field's style
  // colour.
  EXPECT_EQ(tester.viewOf<Text>(find::text("Search quibs")).style.color, kMuted);
  // The icon must sit inside the TextField, as its prefix, not next to it.
  ASSERT_TRUE(tester.exists(find::byType<Icon>().within(find::byType<TextField>())));
  // The 0.5 allows for fractional layout positions; an icon ending at 44 needs the hint text to
  // start at 51.5 or later.
  EXPECT_LE(tester.rectOf(find::byType<Icon>()).right + 8, tester.rectOf(find::text("Search quibs")).left + 0.5)
      << "at the start, 8 before the text";

  // Arabic lays the field out right to left; the show on the next line rebuilds the field under
  // that language.
  language = "ar";
  showField(AppField{.controller = &controller, .hint = "Search quibs", .prefixIcon = AppIcons::search});
  // The mirrored rule: the icon's left must be at least 8 past the text's right, again within half
  // a pixel.
  EXPECT_GE(tester.rectOf(find::byType<Icon>()).left, tester.rectOf(find::text("Search quibs")).right + 8 - 0.5)
      << "at the start (the right) in Arabic, 8 before the text";
  // Put back so the last step of this test runs left to right again.
  language = "en";

  // Without a prefixIcon no Icon appears anywhere inside the field.
  showField(AppField{.controller = &controller, .hint = "Search quibs"});
  EXPECT_FALSE(tester.exists(find::byType<Icon>().within(find::byType<TextField>())));
}

TEST_F(FieldTest, AMaximumLengthStopsInputAndShowsTheCounter) {
  showField(AppField{.controller = &controller, .maxLength = 50});
  // The counter shows current length over the limit, starting at 0 for the empty controller.
  EXPECT_TRUE(tester.exists(find::text("0/50")));
  // Sixty characters entered in one go are cut to the limit of 50, so the limit holds for pasted
  // text as well as for single keys.
  tester.enterText(find::byType<TextField>(), std::string(60, 'a'));
  tester.pump();
  EXPECT_EQ(controller.text(), std::string(50, 'a'));
  EXPECT_TRUE(tester.exists(find::text("50/50")));
  // With the field full, a further key press changes nothing.
  tester.sendKey(Keys::letter('b'), 0, "b");
  EXPECT_EQ(controller.text(), std::string(50, 'a'));

  // Without maxLength no counter appears; the check looks for any text containing a slash, so any
  // other shown text with a slash would fail it.
  showField(AppField{.controller = &controller});
  EXPECT_FALSE(tester.exists(find::textContaining("/")));
}

TEST_F(FieldTest, SettingsGoToTheTextFieldAsGiven) {
  // given is what AppField receives, expected what the TextField must get; an empty given leaves
  // the choice to AppField.
  struct Case {
    const char* name;
    int maxLines;
    std::optional<KeyboardType> given;
    KeyboardType expected;
  };
  // With no type given, one line gets text and four lines get multiline; a given type wins over
  // the line count, so url on four lines stays url.
  const Case cases[] = {
      {"one line: text", 1, std::nullopt, KeyboardType::text},
      {"four lines: multi-line", 4, std::nullopt, KeyboardType::multiline},
      {"given number", 1, KeyboardType::number, KeyboardType::number},
      {"given web address on four lines", 4, KeyboardType::url, KeyboardType::url},
  };
  // The same controller and focus node serve every case, so each pass ends by clearing the text
  // and dropping the focus.
  for (const auto& c : cases) {
    // Collects the texts onChanged reports; it lives for one pass, as long as the field built in
    // that pass reports to it.
    std::vector<std::string> heard;
    showField(AppField{.controller = &controller,
                       .maxLines = c.maxLines,
                       .keyboardType = c.given,
                       .focusNode = &focus,
                       .textAlign = TextAlign::center,
                       .fontSize = 24,
                       .fontWeight = FontWeight::w600,
                       .onChanged = [&](const std::string& t) { heard.push_back(t); }});
    EXPECT_EQ(field().keyboardType, c.expected) << c.name;
    // The line count goes through as an optional holding the number given.
    EXPECT_EQ(field().maxLines, std::optional<std::size_t>(c.maxLines)) << c.name;
    EXPECT_EQ(field().focusNode, &focus) << c.name;
    EXPECT_EQ(field().textAlign, TextAlign::center) << c.name;
    EXPECT_EQ(field().style.fontSize, 24.0) << c.name;
    EXPECT_EQ(field().style.fontWeight, FontWeight::w600) << c.name;
    // No colour of its own, so the theme's text colour applies.
    EXPECT_FALSE(field().style.color.has_value()) << c.name << ": the theme's colour";
    EXPECT_EQ(field().controller, &controller) << c.name;

    // The pump lets the focus take effect before the key is sent.
    focus.requestFocus();
    tester.pump();
    EXPECT_TRUE(focus.hasPrimaryFocus()) << c.name;
    tester.sendKey(Keys::letter('x'), 0, "x");
    // Exactly "x" holds only because the previous pass cleared the text.
    EXPECT_EQ(controller.text(), "x") << c.name;
    EXPECT_FALSE(heard.empty()) << c.name;
    controller.setText("");
    focus.unfocus();
    tester.pump();
  }
}

TEST_F(FieldTest, TheActionKeyGoesToTheTextField) {
  // With no action given the field gets done; a given action goes through unchanged.
  const std::pair<std::optional<TextInputAction>, TextInputAction> cases[] = {
      {std::nullopt, TextInputAction::done},
      {TextInputAction::search, TextInputAction::search},
      {TextInputAction::send, TextInputAction::send},
  };
  for (const auto& [given, expected] : cases) {
    showField(AppField{.controller = &controller, .textInputAction = given});
    // The expected action's number is printed to tell the cases apart.
    EXPECT_EQ(field().textInputAction, expected) << static_cast<int>(expected);
  }
}

// A field of four lines sets minLines to the same four, so it is four lines tall even with no
// text.
TEST_F(FieldTest, AFieldOfSeveralLinesShowsThemAllWhileEmpty) {
  showField(AppField{.controller = &controller, .key = "one"});
  const double oneLine = tester.sizeOf(find::byKey("one")).height;
  showField(AppField{.controller = &controller, .maxLines = 4, .key = "four"});
  EXPECT_EQ(field().minLines, 4u);
  // Padding is counted once per field, not per line, so the check uses twice the one-line height:
  // with 24 of padding and 24 per line, one line is 48 and four are 120, more than 96.
  EXPECT_GT(tester.sizeOf(find::byKey("four")).height, oneLine * 2);  // padding is shared
}

TEST_F(FieldTest, AFieldToldFewerLinesGrowsWithItsTextUpToItsMost) {
  showField(AppField{.controller = &controller, .key = "one"});
  const double oneLine = tester.sizeOf(find::byKey("one")).height;
  // With maxLines 3 and no minLines, the field is as tall as three lines even when empty; that
  // height is the ceiling the growing field must reach.
  showField(AppField{.controller = &controller, .maxLines = 3, .key = "three"});
  const double threeLines = tester.sizeOf(find::byKey("three")).height;
  // minLines 1 starts the field at one line and lets it grow up to maxLines.
  showField(AppField{.controller = &controller, .maxLines = 3, .minLines = 1, .key = "grows"});
  EXPECT_EQ(field().minLines, 1u);
  EXPECT_EQ(tester.sizeOf(find::byKey("grows")).height, oneLine) << "empty: one line";
  // Still a multi-line keyboard, since the most lines is above one.
  EXPECT_EQ(field().keyboardType, KeyboardType::multiline);

  // Two lines of text put the height strictly between the one-line and three-line fields.
  controller.setText("one\ntwo");
  tester.pump();
  const double twoLines = tester.sizeOf(find::byKey("grows")).height;
  EXPECT_GT(twoLines, oneLine);
  EXPECT_LT(twoLines, threeLines);
  controller.setText("one\ntwo\nthree");
  tester.pump();
  EXPECT_EQ(tester.sizeOf(find::byKey("grows")).height, threeLines);
  // Five lines keep the three-line height; the rest scrolls inside the field.
  controller.setText("one\ntwo\nthree\nfour\nfive");
  tester.pump();
  EXPECT_EQ(tester.sizeOf(find::byKey("grows")).height, threeLines) << "beyond three lines it scrolls";
}

TEST_F(FieldTest, TheCounterCanBeHiddenWhileTheLimitHolds) {
  showField(AppField{.controller = &controller, .maxLength = 5, .counter = CounterVisibility::hidden});
  // With the counter hidden, no "/5" text is shown before or after typing.
  EXPECT_FALSE(tester.exists(find::textContaining("/5")));
  // Eight characters entered against a limit of 5 leave "abcde".
  tester.enterText(find::byType<TextField>(), "abcdefgh");
  tester.pump();
  EXPECT_EQ(controller.text(), "abcde");
  EXPECT_FALSE(tester.exists(find::textContaining("/5")));
}

TEST_F(FieldTest, DefaultsAreOneLineStartAlignedSixteenRegular) {
  showField(AppField{.controller = &controller});
  EXPECT_EQ(field().maxLines, std::optional<std::size_t>(1));
  EXPECT_EQ(field().textAlign, TextAlign::start);
  EXPECT_EQ(field().style.fontSize, 16.0);
  EXPECT_EQ(field().style.fontWeight, FontWeight::w400);
  // No limit unless one is given.
  EXPECT_FALSE(field().maxLength.has_value());
}

TEST_F(FieldTest, LiteLookIsAFlatSurfaceBoxWithRadiusTwelve) {
  // Turned on before the show, so the field is built lite from its first frame.
  glass->lite.set(true);
  controller.setText("keeps its text");
  showField(AppField{.controller = &controller, .hint = "Title"});
  EXPECT_FALSE(tester.exists(testing::drawnGlass()));
  // The LiquidGlass stays in the tree and its surface carries the flat look; the dereference
  // relies on the finder matching a surface that has one.
  const FlatGlass& flat = *tester.viewOf<GlassSurface>(testing::flatGlass().within(find::byType<LiquidGlass>())).flat;
  EXPECT_EQ(flat.borderRadius, BorderRadius::circular(12));
  // White at 55% opacity.
  EXPECT_EQ(flat.fill, Color(0xFFFFFFFF).withOpacity(0.55));
}

TEST_F(FieldTest, DisabledTakesNoInputAndEnterSubmitsTheText) {
  std::vector<std::string> submitted;
  const auto submit = [&](const std::string& text) { submitted.push_back(text); };
  controller.setText("ann@example.com");
  // The controller already holds text, so both halves check the same starting text.
  showField(AppField{.controller = &controller, .focusNode = &focus, .enabled = false, .onSubmitted = submit});
  EXPECT_FALSE(field().enabled);
  tester.tap(find::byType<TextField>());
  tester.pump();
  EXPECT_FALSE(focus.hasPrimaryFocus()) << "a disabled field takes no focus";
  // With the field disabled, a letter and Enter change nothing: the text stays as it was and
  // onSubmitted is not called.
  tester.sendKey(Keys::letter('x'), 0, "x");
  tester.sendKey(Keys::enter);
  EXPECT_EQ(controller.text(), "ann@example.com");
  EXPECT_TRUE(submitted.empty());

  // The same controller and node, now enabled: a tap focuses the field and Enter hands the current
  // text to onSubmitted once.
  showField(AppField{.controller = &controller, .focusNode = &focus, .onSubmitted = submit});
  EXPECT_TRUE(field().enabled);
  tester.tap(find::byType<TextField>());
  tester.pump();
  tester.sendKey(Keys::enter);
  EXPECT_EQ(submitted, std::vector<std::string>{"ann@example.com"});
}

// Four pictures: light and dark, each with the full glass and the lite look.
TEST_F(FieldTest, PicturesInLightAndDarkGlassAndLite) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    for (const bool lite : {false, true}) {
      brightness = b;
      glass->lite.set(lite);
      // Made fresh on each pass and dropped at its end, which is why the tree is replaced with an
      // empty box before the pass ends.
      TextEditingController filled;
      filled.setText("Late night radio");
      // The busy backdrop puts something behind the glass for it to show.
      show(Padding{.padding = EdgeInsets::all(20),
                   .child =
                       Column{.spacing = 16,
                              .children = {AppField{.controller = &controller,
                                                    .hint = "Search quibs",
                                                    .prefixIcon = AppIcons::search},
                                           AppField{.controller = &filled, .maxLength = 50},
                                           AppField{.controller = &controller, .hint = "Description", .maxLines = 4}}}},
           Backdrop::busy);
      // The files are named fields_light, fields_light_lite, fields_dark and fields_dark_lite.
      tester.capturePng(
          picturePath(std::string("fields_") + (b == Brightness::dark ? "dark" : "light") + (lite ? "_lite" : "")));
      show(SizedBox{});
    }
  }
}

}  // namespace
}  // namespace quibs
