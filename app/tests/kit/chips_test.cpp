// AppChip: the selected and plain looks in both themes, the content row
// (icons, label, truncation), taps and keys, and pictures.
#include "kit/chips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/ui_kit_test.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;

// The fill and content colours the look cases expect; the selected chip swaps them between the
// light and dark themes.
constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kNearBlack{0xFF0D0D0F};

// Tests assign the base fixture's brightness and language fields before each show call, so that
// call renders under those settings.
class ChipTest : public testing::UiKitTest {};

// Matches only nodes whose view is an Icon drawing exactly this glyph. Any other view fails the
// as<Icon>() check. This lets a test find the leading and the trailing icon separately when a chip
// has both.
Finder iconShowing(const IconData& glyph) {
  return find::byPredicate("an icon showing a glyph", [glyph](const Node& node) {
    const Icon* icon = node.view()->as<Icon>();
    return icon && icon->icon == glyph;
  });
}

struct LookCase {
  const char* name;
  Brightness brightness;
  bool selected;
  Color fill;
  Color content;
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class ChipLookTest : public ChipTest, public ::testing::WithParamInterface<LookCase> {};

// Each case runs twice, with and without an onTap. The same colours are expected both times, so a
// chip without an action is not drawn differently.
TEST_P(ChipLookTest, FillAndContentColours) {
  const LookCase& c = GetParam();
  brightness = c.brightness;
  for (const bool withAction : {true, false}) {
    show(Center{.child = AppChip{.label = "Jazz",
                                 .selected = c.selected,
                                 .onTap = withAction ? std::function<void()>([] {}) : nullptr,
                                 .leadingIcon = AppIcons::check,
                                 .key = "chip"}});
    const Rect r = tester.rectOf(find::byKey("chip"));
    // Samples the captured image 6 px in from the chip's left edge on its vertical centre line, a
    // point expected to show the fill.
    EXPECT_EQ(tester.captureImage().pixelAt(int(r.left) + 6, int(r.center().y)), c.fill) << withAction;
    EXPECT_EQ(tester.viewOf<Text>(find::text("Jazz")).style.color, c.content) << withAction;
    EXPECT_EQ(tester.viewOf<Icon>(find::byType<Icon>().within(find::byKey("chip"))).color, c.content) << withAction;
    // With no Opacity inside the chip, the no-action pass cannot be faded.
    EXPECT_FALSE(tester.exists(find::byType<Opacity>().within(find::byKey("chip"))))
        << withAction << ": a chip without an action looks the same";
  }
}

// chipFill: the ink at 0.08 over the page.
Color over(Color page, Color ink, double alpha) {
  // Blends each channel by straight alpha and rounds. For example, page 255 and ink 15 at 0.08
  // give 255 + (15 - 255) * 0.08 = 235.8, which rounds to 236. The result is always fully opaque.
  auto mix = [&](int p, int i) { return int(std::lround(p + (i - p) * alpha)); };
  return Color::fromARGB(255, mix(page.red(), ink.red()), mix(page.green(), ink.green()), mix(page.blue(), ink.blue()));
}

// Test names come from the index, because the case names hold spaces and colons that gtest does
// not accept in parameter names; the PrintTo above still shows the readable name.
INSTANTIATE_TEST_SUITE_P(Looks, ChipLookTest,
                         ::testing::Values(LookCase{"light selected: ink fill, page text", Brightness::light, true,
                                                    kNearBlack, kWhite},
                                           LookCase{"dark selected: a white chip with dark text", Brightness::dark,
                                                    true, kWhite, kNearBlack},
                                           LookCase{"light plain: quiet fill, ink text", Brightness::light, false,
                                                    over(kWhite, kNearBlack, 0.08), kNearBlack},
                                           LookCase{"dark plain: quiet fill, ink text", Brightness::dark, false,
                                                    over(kNearBlack, kWhite, 0.08), kWhite}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ChipTest, ContentRowIconsAndLabel) {
  struct Case {
    const char* name;
    std::optional<IconData> leading;
    std::optional<IconData> trailing;
    std::size_t icons;
  };
  // The expected icon count follows from how many of leading and trailing are set: 0, 1, 1 and 2.
  const Case cases[] = {
      {"label only", std::nullopt, std::nullopt, 0},
      {"leading", AppIcons::check, std::nullopt, 1},
      {"trailing cross", std::nullopt, AppIcons::close, 1},
      {"both", AppIcons::check, AppIcons::close, 2},
  };
  for (const auto& c : cases) {
    show(Center{
        .child = AppChip{
            .label = "Deutsch", .onTap = [] {}, .leadingIcon = c.leading, .trailingIcon = c.trailing, .key = "chip"}});
    // Scoped to the chip, so only icons in its content row are counted.
    const auto icons = tester.findAll(find::byType<Icon>().within(find::byKey("chip")));
    ASSERT_EQ(icons.size(), c.icons) << c.name;
    const Rect label = tester.rectOf(find::text("Deutsch"));
    for (Node* icon : icons) EXPECT_EQ(icon->view()->as<Icon>()->size, 14.0) << c.name;
    if (c.leading) {
      // The 0.5 slack allows sub-pixel rounding where an icon's edge meets the label's edge; the
      // icon must still sit wholly on its side of the label.
      EXPECT_LT(tester.rectOf(iconShowing(*c.leading)).right, label.left + 0.5) << c.name;
    }
    if (c.trailing) {
      EXPECT_GT(tester.rectOf(iconShowing(*c.trailing)).left, label.right - 0.5) << c.name;
    }
    const Rect chip = tester.rectOf(find::byKey("chip"));
    EXPECT_GE(chip.height(), 32) << c.name;
    // Under Center the chip gets loose constraints, so a width under 200 shows it hugs its content
    // instead of filling the window.
    EXPECT_LT(chip.width(), 200) << c.name << ": only as wide as needed";
    const Text& text = tester.viewOf<Text>(find::text("Deutsch"));
    EXPECT_EQ(text.style.fontSize, 13.0) << c.name;
    EXPECT_EQ(text.style.fontWeight, FontWeight::w600) << c.name;
    // Unscoped lookup, which works because exactly one chip is shown. The circular 20 radius is
    // checked on the TextButton itself.
    EXPECT_EQ(tester.viewOf<TextButton>(find::byType<TextButton>()).borderRadius, BorderRadius::circular(20)) << c.name;
  }
}

TEST_F(ChipTest, ALongLabelShrinksWithAnEllipsisAndTheCrossStays) {
  const std::string label = "A very long language name that does not fit in the chip at all";
  // The SizedBox caps the space at 160 wide, and the inner Center lets the chip take less than
  // that.
  show(Center{
      .child = SizedBox{
          .width = 160,
          .child = Center{
              .child = AppChip{.label = label, .onTap = [] {}, .trailingIcon = AppIcons::close, .key = "chip"}}}});
  const Rect chip = tester.rectOf(find::byKey("chip"));
  const Rect cross = tester.rectOf(find::byType<Icon>().within(find::byKey("chip")));
  EXPECT_LE(chip.width(), 160);
  // The trailing cross must end inside the chip even though the label alone would overflow it.
  EXPECT_LE(cross.right, chip.right);
  EXPECT_EQ(tester.viewOf<Text>(find::text(label)).overflow, std::optional<TextOverflow>(TextOverflow::ellipsis));
  EXPECT_EQ(tester.viewOf<Text>(find::text(label)).maxLines, std::optional<std::size_t>(1));
}

TEST_F(ChipTest, TapAndKeysRunTheAction) {
  int taps = 0;
  show(Center{.child = AppChip{.label = "Rock", .onTap = [&] { ++taps; }}});
  tester.tap(find::text("Rock"));
  EXPECT_EQ(taps, 1);
  // sendKey reports whether the key was handled. If tab finds no focus stop, enter and space would
  // reach nothing, so the test stops here.
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  tester.sendKey(Keys::enter);
  tester.sendKey(Keys::space);
  // One tap plus one run for enter and one for space makes 3.
  EXPECT_EQ(taps, 3);
  // Lets any press animations finish before the second show replaces the chip.
  tester.pumpAndSettle();

  show(Center{.child = AppChip{.label = "Rock"}});
  // Without an onTap, tab is not handled, so the chip takes no focus.
  EXPECT_FALSE(tester.sendKey(Keys::tab)) << "a chip without an action is no stop";
}

// A user's label reads in its own direction: "#jazz" keeps its sign in
// front in Arabic. A label of the interface keeps the interface's.
TEST_F(ChipTest, AUsersLabelReadsInItsOwnDirection) {
  struct Case {
    const char* name;
    const char* language;
    std::string label;
    bool userLabel;
    // Whether the '#' is laid out to the left of the rest of the label.
    bool signAtTheLeft;
  };
  // The user's tag keeps its sign in front in both languages. The Arabic tag in English puts the
  // sign on the right. The same text as an interface label in Arabic also does not put it on the
  // left.
  for (const Case& c :
       {Case{"tag in arabic", "ar", "#jazz", true, true}, Case{"tag in english", "en", "#jazz", true, true},
        Case{"arabic tag in english", "en", "#\xD8\xAC\xD8\xA7\xD8\xB2", true, false},  // #جاز
        Case{"interface label in arabic", "ar", "#jazz", false, false}}) {
    SCOPED_TRACE(c.name);
    language = c.language;
    show(Center{.child = AppChip{.label = c.label, .userLabel = c.userLabel, .onTap = [] {}}});
    // The Text's render box is read as a RenderParagraph to reach its laid-out paragraph.
    const auto& box = static_cast<const RenderParagraph&>(tester.renderBoxOf(find::text(c.label)));
    // Range {0, 1} covers the leading '#', and the range from 1 covers the rest of the label. Only
    // the first box of each is compared.
    const auto sign = box.paragraph().boxesForRange({0, 1});
    const auto word = box.paragraph().boxesForRange({1, c.label.size()});
    ASSERT_FALSE(sign.empty());
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(sign.front().rect.left < word.front().rect.left, c.signAtTheLeft);
  }
}

// Writes one picture per theme, named chips_light and chips_dark. It shows a selected chip, a
// plain one, and one each with a trailing and a leading icon.
TEST_F(ChipTest, PicturesInLightAndDark) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    brightness = b;
    show(Padding{.padding = EdgeInsets::all(20),
                 .child = Row{.spacing = 8,
                              .children = {AppChip{.label = "Jazz", .selected = true, .onTap = [] {}},
                                           AppChip{.label = "Rock", .onTap = [] {}},
                                           AppChip{.label = "Deutsch", .onTap = [] {}, .trailingIcon = AppIcons::close},
                                           AppChip{.label = "Pop", .onTap = [] {}, .leadingIcon = AppIcons::check}}}});
    tester.capturePng(picturePath(std::string("chips_") + (b == Brightness::dark ? "dark" : "light")));
  }
}

}  // namespace
}  // namespace quibs
