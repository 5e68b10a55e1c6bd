// measureText: the size a Text takes, measured without showing it.
#include "toolkit/paint/measure_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/default_text_style.h"

namespace toolkit {
namespace {

// One measurement case; lines = 0 means the text must wrap to more than two lines without fixing
// the count, textScale goes to the tester, and ambient is the style of the DefaultTextStyle above
// both views.
struct Case {
  const char* name;
  std::string text;
  TextStyle style;
  double maxWidth;
  std::optional<std::size_t> maxLines;
  TextStyle ambient;  // the DefaultTextStyle above
  double textScale = 1;
  // Expected lines and whether the limit cut the text.
  std::size_t lines;
  bool exceeded;
};

// Long enough to wrap several times at 150 to 200 logical pixels at the sizes used below.
const std::string kLong = "A quick brown fox jumps over the lazy dog and keeps running far into the night";

// The Text shown next to a Builder that measures it, both under the same
// inherited styles and text scale; the text's own box is what must match.
TEST(MeasureTextTest, MeasuresWhatTheTextTakes) {
  // Rows 3 and 4 differ only in maxLines = 2, which cuts the wrapped text and sets
  // didExceedMaxLines; "hard breaks" gets three lines from newlines alone, taking its size from
  // the ambient style.
  const Case cases[] = {
      {"one short line", "Hello", {.fontSize = 14}, kInfinity, std::nullopt, {}, 1, 1, false},
      {"bold and larger",
       "Settings",
       {.fontSize = 22, .fontWeight = FontWeight::w700},
       kInfinity,
       std::nullopt,
       {},
       1,
       1,
       false},
      {"wraps within the width", kLong, {.fontSize = 16}, 180, std::nullopt, {}, 1, 0, false},
      {"cut at two lines", kLong, {.fontSize = 16}, 180, 2, {}, 1, 2, true},
      {"fits within the limit", "Two words", {.fontSize = 16}, 180, 3, {}, 1, 1, false},
      {"hard breaks", "first\nsecond\nthird", {}, kInfinity, std::nullopt, {.fontSize = 12}, 1, 3, false},
      {"ambient style", "Inherited size", {}, kInfinity, std::nullopt, {.fontSize = 30}, 1, 1, false},
      {"text scale", "Scaled", {.fontSize = 14}, kInfinity, std::nullopt, {}, 1.5, 1, false},
      {"text scale and wrapping", kLong, {.fontSize = 14}, 200, std::nullopt, {}, 2, 0, false},
      {"letter spacing and height",
       "Spaced out",
       {.fontSize = 15, .letterSpacing = 2, .height = 1.6},
       kInfinity,
       std::nullopt,
       {},
       1,
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale is set on the tester so the shown Text and measureText read the same value from
    // the context.
    ViewTester tester({.textScale = c.textScale});
    std::optional<TextMeasurement> measured;
    // Align at top left and a start-aligned Column keep the Text at its own size rather than
    // stretched, while the ConstrainedBox caps its width at maxWidth just as measureText is told
    // to.
    tester.pumpView(DefaultTextStyle{
        .style = c.ambient,
        .child =
            Align{.alignment = Alignment::topLeft(),
                  .child = Column{
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .children = {
                          ConstrainedBox{
                              .constraints = {0, c.maxWidth, 0, kInfinity},
                              .child = Text{.text = c.text, .style = c.style, .maxLines = c.maxLines, .key = "shown"}},
                          Builder{.builder = [&](BuildContext& context) -> ViewRef {
                            // Runs during the build, so measured is set by the time pumpView
                            // returns; the style and scale it uses come from the Builder's
                            // context, shared with the shown Text.
                            measured = measureText(context, c.text, c.style, c.maxWidth, c.maxLines);
                            return SizedBox{};
                          }},
                      }}}});
    ASSERT_TRUE(measured);
    const Size shown = tester.sizeOf(find::byKey(Key("shown")));
    EXPECT_EQ(measured->size, shown);
    EXPECT_GT(measured->size.height, 0);
    // For lines = 0 rows only wrapping is required: more than two lines.
    if (c.lines > 0) {
      EXPECT_EQ(measured->lineCount, c.lines);
    } else {
      EXPECT_GT(measured->lineCount, 2u) << "wraps";
    }
    EXPECT_EQ(measured->didExceedMaxLines, c.exceeded);
    // The width bound is checked only for finite widths, since kInfinity rows have no limit.
    if (c.maxWidth < kInfinity) {
      EXPECT_LE(measured->size.width, c.maxWidth);
    }
  }
}

// A whole Text view (spans of several styles, its own direction and line
// limit) measures as the same view shown in a box of that width.
TEST(MeasureTextTest, MeasuresAWholeTextViewAsItIsShown) {
  // A long plain span followed by a bold label, the shape of a text cut short with a show-more
  // link.
  const TextSpan withBoldLabel{.children = {TextSpan{.text = kLong + "… "},
                                            TextSpan{.text = "Show more", .style = {.fontWeight = FontWeight::w700}}}};
  struct ViewCase {
    const char* name;
    Text text;
    double maxWidth;
    bool exceeded;
  };
  // Rows 2 and 3 share the same spans; a smaller font, a wider box and three lines let the third
  // fit, while 15 px in 200 px exceeds two lines.
  const ViewCase cases[] = {
      {"spans on one line",
       Text{.span = TextSpan{.children = {TextSpan{.text = "Hello "},
                                          TextSpan{.text = "world", .style = {.fontSize = 24}}}}},
       kInfinity, false},
      {"spans cut at two lines", Text{.style = {.fontSize = 15}, .maxLines = 2, .span = withBoldLabel}, 200, true},
      {"spans within three lines", Text{.style = {.fontSize = 10}, .maxLines = 3, .span = withBoldLabel}, 400, false},
      {"right to left", Text{.text = kLong, .maxLines = 2, .textDirection = engine::TextDirection::rtl}, 160, true},
      {"own scale factor", Text{.text = "Scaled", .style = {.fontSize = 14}, .textScaleFactor = 3}, kInfinity, false},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    std::optional<TextMeasurement> measured;
    // Only the shown copy carries the key; measureText gets c.text as given.
    Text shown = c.text;
    shown.key = Key("shown");
    tester.pumpView(
        Align{.alignment = Alignment::topLeft(),
              .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                              .children = {ConstrainedBox{.constraints = {0, c.maxWidth, 0, kInfinity}, .child = shown},
                                           Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                             // This overload takes the whole Text, so its own
                                             // spans, maxLines, direction and scale factor count,
                                             // with only the width passed in.
                                             measured = measureText(context, c.text, c.maxWidth);
                                             return SizedBox{};
                                           }}}}});
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->size, tester.sizeOf(find::byKey(Key("shown"))));
    EXPECT_EQ(measured->didExceedMaxLines, c.exceeded);
  }
}

TEST(MeasureTextTest, LargerTextScaleAndNarrowerWidthMeasureBigger) {
  ViewTester tester;
  // one and narrow come from the first build at scale 1, scaled from the second after the text
  // scale is set to 2.
  TextMeasurement one, scaled, narrow;
  tester.pumpView(Builder{.builder = [&](BuildContext& context) -> ViewRef {
    one = measureText(context, kLong, {.fontSize = 14});
    narrow = measureText(context, kLong, {.fontSize = 14}, 150);
    return SizedBox{};
  }});
  tester.setTextScale(2);
  tester.pumpView(Builder{.builder = [&](BuildContext& context) -> ViewRef {
    scaled = measureText(context, kLong, {.fontSize = 14});
    return SizedBox{};
  }});
  EXPECT_EQ(one.lineCount, 1u);
  // Doubling the scale roughly doubles both width and height; the tolerances of 4 and 2 px allow
  // for rounding in text layout.
  EXPECT_NEAR(scaled.size.width, 2 * one.size.width, 4);
  EXPECT_NEAR(scaled.size.height, 2 * one.size.height, 2);
  EXPECT_LE(narrow.size.width, 150);
  // At 150 px the long text wraps to more than two lines, so its height exceeds twice that of the
  // single line.
  EXPECT_GT(narrow.size.height, 2 * one.size.height);
}

}  // namespace
}  // namespace toolkit
