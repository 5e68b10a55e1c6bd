/*
 * Checks how DescriptionText lays out a description in a fixed-width column. If the text fits in
 * two lines it is shown whole. A longer text is cut to the longest start that still fits, followed
 * by an ellipsis and a bold "Show more" label. The expanded form shows the whole text plus a "Show
 * less" line with a chevron. showText mounts the view top-left and counts onToggle calls in
 * `toggles`. overflows measures a candidate with the view's collapsed style, so a test can prove
 * the cut is as long as it can be. Later tests cover toggling by tap, key and semantics, UTF-16
 * cutting, trailing white space and reading direction.
 */
#include "player/description_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/utf_offsets.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "support/laid_out_direction.h"
#include "support/screen_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr Color kInk{0xC80D0D0F};
const std::string kShowMore = "Show more";
const std::string kLong =
    "Recorded at dawn on the pier: gulls, ropes against the posts, a ferry leaving for the islands and the "
    "fishmongers opening their stalls while the tide came in over the old stones of the harbour wall.";

class DescriptionTextTest : public testing::ScreenTest {
 protected:
  // Each call replaces the whole screen with a new view. `toggles` is a fixture field and is not
  // reset here, so counts add up across calls within one test unless the test zeroes it.
  void showText(const std::string& text, double width = 300, bool expanded = false, double scale = 1) {
    show(Align{
        .alignment = Alignment::topLeft(),
        .child = SizedBox{.width = width,
                          .child = DescriptionText{
                              .text = text, .scale = scale, .color = kInk, .expanded = expanded, .onToggle = [this] {
                                ++toggles;
                              }}}});
  }
  // Finds the description by its probe key, which stays the same in every state. Tests read
  // maxLines, style and span from the collapsed, shortened and expanded forms through this one
  // view.
  const Text& shown() const { return tester.viewOf<Text>(find::byKey(probeKey("player.description"))); }
  std::string shownText() const { return shown().plainText(); }
  // Whether `text` laid out as the view measures it needs more than two
  // lines at `width`.
  bool overflows(const std::string& text, double width) {
    // overflows replaces whatever showText mounted, so call it only after all reads of shown() are
    // done. The Builder gives access to a BuildContext during build. The result is written through
    // the captured reference and read once show returns.
    bool result = false;
    // The Text mirrors the view's collapsed form: size 14, at most two lines, left to right, with
    // the label as a weight-600 span after the candidate. Only this keeps didExceedMaxLines in
    // step with what the view itself measures.
    show(Builder{.builder = [&](BuildContext& context) -> ViewRef {
      result = measureText(context,
                           Text{.style = {.color = kInk, .fontSize = 14},
                                .maxLines = 2,
                                .textDirection = engine::TextDirection::ltr,
                                .span = TextSpan{.children = {TextSpan{.text = text},
                                                              TextSpan{.text = kShowMore,
                                                                       .style = {.fontWeight = FontWeight::w600}}}}},
                           width)
                   .didExceedMaxLines;
      // The empty box only satisfies the builder's return type; nothing is shown.
      return SizedBox{};
    }});
    return result;
  }
  void tapDescription() {
    tester.tap(find::byKey(probeKey("player.description")));
    // Pumps after the tap so a rebuild caused by the toggle is in place before the next check.
    tester.pump();
  }

  int toggles = 0;
};

TEST_F(DescriptionTextTest, AShortTextShowsWholeWithoutALinkAndCannotBeExpanded) {
  // Both inputs fit at width 300, the second only because of its explicit line break. Neither may
  // get the link, and a tap on either must not reach onToggle.
  for (const std::string text : {"Gulls at dawn.", "Two short lines\nof text"}) {
    showText(text);
    EXPECT_EQ(shownText(), text);
    // The two-line limit holds even when nothing is cut.
    EXPECT_EQ(shown().maxLines, 2u);
    EXPECT_FALSE(tester.exists(find::textContaining(kShowMore)));
    tapDescription();
    EXPECT_EQ(toggles, 0);
  }
}

TEST_F(DescriptionTextTest, ALongTextShowsTheLongestStartThatFitsWithTheLink) {
  const double width = 300;
  showText(kLong, width);
  const std::string text = shownText();
  ASSERT_TRUE(text.ends_with("\u2026 " + kShowMore)) << text;
  // Removes the suffix by its byte length. The ellipsis is three bytes in UTF-8, so the suffix is
  // 3 + 1 + 9 = 13 bytes.
  const std::string start = text.substr(0, text.size() - std::string("\u2026 " + kShowMore).size());
  ASSERT_FALSE(start.empty());
  EXPECT_TRUE(kLong.starts_with(start));
  EXPECT_NE(start.back(), ' ') << "trailing white space is removed";
  // The label in weight 600, the rest in the base style.
  const Text& view = shown();
  ASSERT_TRUE(view.span);
  EXPECT_EQ(view.span->children.back().style.fontWeight, FontWeight::w600);
  EXPECT_EQ(view.style.fontSize, 14);
  EXPECT_EQ(view.style.color, kInk);
  EXPECT_EQ(view.maxLines, 2u);
  // It fits, and one more UTF-16 unit would not.
  const std::string shownStart = kLong.substr(0, start.size());
  EXPECT_FALSE(overflows(shownStart + "\u2026 ", width));
  // Checks that the cut is as long as it can be. Take one more UTF-16 unit of kLong and map it
  // back to a byte offset. If the start is 120 units, `longer` covers 121 units, and that one plus
  // the ellipsis must no longer fit.
  std::size_t units = engine::utf16Length(shownStart);
  std::string longer = kLong.substr(0, engine::utf8OffsetOf(kLong, units + 1));
  while (!longer.empty() && longer.back() == ' ') longer = kLong.substr(0, longer.size() + 1);
  EXPECT_TRUE(overflows(longer + "\u2026 ", width)) << longer;
}

TEST_F(DescriptionTextTest, ATapOnTheShortenedTextOrTheExpandedOneToggles) {
  // Three ways to toggle: a tap on the shortened text, a tap on the expanded text, and a tap on
  // its "Show less" line. Each adds one to the count.
  showText(kLong);
  tapDescription();
  EXPECT_EQ(toggles, 1);
  showText(kLong, 300, /*expanded=*/true);
  tapDescription();
  EXPECT_EQ(toggles, 2);
  tester.tap(find::text("Show less"));
  tester.pump();
  EXPECT_EQ(toggles, 3);
}

// The keyboard and assistive technology reach the toggle as the pointer
// does: Tab gives it the focus, Enter and Space toggle it, and it is read as
// a button named by the whole description, collapsed or expanded.
TEST_F(DescriptionTextTest, TabEnterSpaceAndAssistiveTechnologyToggleIt) {
  // Without semantics enabled the platform builds no tree to query or send actions to.
  tester.platform().setSemanticsEnabled(true);
  for (const bool expanded : {false, true}) {
    SCOPED_TRACE(expanded ? "expanded" : "collapsed");
    // Reset for each pass, since showText keeps the count.
    toggles = 0;
    showText(kLong, 300, expanded);
    const engine::SemanticsNode& node =
        semantics::only(tester.platform().semanticsTree(), SemanticsRole::button, kLong);
    EXPECT_TRUE(node.states & engine::kSemanticsExpandable);
    EXPECT_EQ(bool(node.states & engine::kSemanticsExpanded), expanded);
    // One press through semantics, then Tab to focus the toggle and Enter and Space for two more
    // toggles: three in all.
    tester.platform().sendSemanticsAction(node.id, engine::kSemanticsPress);
    tester.pump();
    EXPECT_EQ(toggles, 1);
    tester.sendKey(Keys::tab);
    tester.pump();
    tester.sendKey(Keys::enter);
    tester.sendKey(Keys::space);
    tester.pump();
    EXPECT_EQ(toggles, 3);
  }
  // A text that fits has nothing to toggle: no stop for Tab.
  toggles = 0;
  // Here Tab finds no stop, so the Enter that follows reaches nothing and the count stays 0.
  showText("Gulls at dawn.");
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_EQ(toggles, 0);
}

TEST_F(DescriptionTextTest, ExpandedShowsEverythingAndAShowLessLine) {
  // A scale of 1.5 gives text size 21, a "Show less" size of 18, an icon of 24 and a gap of 6
  // under the text.
  const double scale = 1.5;
  showText(kLong, 300, /*expanded=*/true, scale);
  EXPECT_EQ(shownText(), kLong);
  // Unset maxLines means no line limit in the expanded form.
  EXPECT_FALSE(shown().maxLines.has_value());
  EXPECT_EQ(shown().style.height, 1.4);
  EXPECT_EQ(shown().style.fontSize, 14 * scale);
  const Text& less = tester.viewOf<Text>(find::text("Show less"));
  EXPECT_EQ(less.style.fontSize, 12 * scale);
  EXPECT_EQ(less.style.fontWeight, FontWeight::w600);
  EXPECT_EQ(less.style.color, kInk);
  const Node& chevron = tester.findOne(find::byType<Icon>());
  const Icon& icon = *chevron.view()->as<Icon>();
  EXPECT_EQ(icon.icon, AppIcons::expand_less);
  EXPECT_EQ(icon.size, 16 * scale);
  // 4·scale under the text, centred.
  const Rect text = tester.rectOf(find::byKey(probeKey("player.description")));
  const Rect line = tester.rectOf(find::text("Show less"));
  // The gap between the text and the "Show less" line must be within 3 px of 4·1.5 = 6.
  EXPECT_NEAR(line.top - text.bottom, 4 * scale, 3);
  const Rect iconRect = tester.rectOf(find::byType<Icon>());
  // The middle between the label's left edge and the chevron's right edge is the middle of the
  // row. The 300-wide box sits at the left edge, so that is 150.
  EXPECT_NEAR((line.left + iconRect.right) / 2, 150, 1);
}

TEST_F(DescriptionTextTest, AVeryNarrowColumnShowsOnlyTheEllipsisAndTheLink) {
  // At width 40 no character of kLong fits beside the suffix, so the kept start is empty.
  showText(kLong, 40);
  EXPECT_EQ(shownText(), "\u2026 " + kShowMore);
}

TEST_F(DescriptionTextTest, CutsByUtf16UnitsAndNeverSplitsACharacter) {
  // Letters outside the Basic Multilingual Plane (two units each) and
  // two-byte letters.
  std::string text;
  // Every third word is a four-byte sequence, two UTF-16 units, and the others are two-byte
  // letters around a "t". Sixty words run well past two lines at width 200.
  for (int i = 0; i < 60; ++i) text += i % 3 == 0 ? "\xF0\x9F\x8E\xB5 " : "\xC3\xA9t\xC3\xA9 ";
  showText(text, 200);
  const std::string shownStart = shownText();
  ASSERT_TRUE(shownStart.ends_with("\u2026 " + kShowMore));
  const std::string start = shownStart.substr(0, shownStart.size() - std::string("\u2026 " + kShowMore).size());
  EXPECT_TRUE(text.starts_with(start));
  // A whole character at the end: the byte offset maps back to itself.
  EXPECT_EQ(engine::utf8OffsetOf(text, engine::utf16OffsetOf(text, start.size())), start.size());
}

TEST_F(DescriptionTextTest, RemovesTrailingWhiteSpaceBeforeTheEllipsis) {
  std::string text;
  // Every word is followed by five spaces, a tab and a space. The expected "d…" shows that the
  // whole run, tab included, is dropped before the ellipsis.
  for (int i = 0; i < 40; ++i) text += "word     \t ";
  showText(text, 200);
  const std::string shownStart = shownText();
  ASSERT_TRUE(shownStart.ends_with("d\u2026 " + kShowMore)) << shownStart;
}

// The description reads in its own direction in any screen, collapsed,
// shortened or expanded.
TEST_F(DescriptionTextTest, ReadsInItsOwnDirection) {
  const std::string arabic = "صباح الميناء والنوارس";
  std::string longArabic;
  // Twelve copies separated by spaces run past two lines at width 300, so this text gets
  // shortened.
  for (int i = 0; i < 12; ++i) longArabic += arabic + " ";
  struct Case {
    const char* language;
    std::string text;
    bool expanded;
    engine::TextDirection direction;
  };
  // Each case pairs a screen language with text of the other reading direction. The laid-out
  // direction must follow the text every time.
  const Case cases[] = {
      {"ar", "Gulls at dawn.", false, engine::TextDirection::ltr},
      {"ar", kLong, false, engine::TextDirection::ltr},
      {"ar", kLong, true, engine::TextDirection::ltr},
      {"en", arabic, false, engine::TextDirection::rtl},
      {"en", longArabic, false, engine::TextDirection::rtl},
      {"en", longArabic, true, engine::TextDirection::rtl},
  };
  for (const Case& c : cases) {
    // The texts repeat across cases, so the trace adds the language, the state and the byte length
    // to tell them apart.
    SCOPED_TRACE(::testing::Message() << c.language << (c.expanded ? " expanded " : " ") << c.text.size());
    language = c.language;
    showText(c.text, 300, c.expanded);
    EXPECT_EQ(testing::laidOutDirection(tester, find::byKey(probeKey("player.description"))), c.direction);
  }
}

}  // namespace
}  // namespace quibs
