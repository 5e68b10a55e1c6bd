// Text views: wrapping, line limits, ellipsis, alignment, scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/container.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/rich_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// Looks up the render box that `finder` matches and treats it as a RenderParagraph, so `finder`
// must match a view that lays out as a paragraph, such as a Text.
RenderParagraph& paragraphOf(ViewTester& tester, const Finder& finder) {
  return static_cast<RenderParagraph&>(tester.renderBoxOf(finder));
}

// The outer Align loosens the window's tight constraints so the SizedBox can take `width`. The
// inner Align lets the child be narrower than that width, so a short text keeps its own size.
ViewRef inWidth(double width, ViewRef child) {
  return Align{.alignment = Alignment::topLeft(),
               .child = SizedBox{.width = width, .child = Align{.alignment = Alignment::topLeft(), .child = child}}};
}

// Long enough to wrap onto more than three lines at 120 px wide.
const char* kLong = "A quib is a short audio post that anyone can record and share";

TEST(TextView, WrapsWithinTheWidth) {
  ViewTester tester;
  tester.pumpView(inWidth(120, Text{.text = kLong}));
  auto& p = paragraphOf(tester, find::text(kLong));
  EXPECT_LE(tester.sizeOf(find::text(kLong)).width, 120);
  // Wrapping at 120 px must need more than three lines, and with no line limit set nothing counts
  // as exceeded.
  EXPECT_GT(p.paragraph().lineCount(), 3u);
  EXPECT_FALSE(p.didExceedMaxLines());
}

TEST(TextView, MaxLinesWithEllipsis) {
  struct Case {
    std::size_t maxLines;
    std::optional<bool> softWrap;
    std::size_t lines;
  };
  // Each case gives a limit, a softWrap setting (unset or false) and the line count expected. All
  // three cases cut the text, so each must report that it exceeded its lines.
  const Case cases[] = {{1, std::nullopt, 1}, {2, std::nullopt, 2}, {1, false, 1}};
  for (const Case& c : cases) {
    ViewTester tester;
    tester.pumpView(inWidth(
        120, Text{.text = kLong, .maxLines = c.maxLines, .overflow = TextOverflow::ellipsis, .softWrap = c.softWrap}));
    auto& p = paragraphOf(tester, find::text(kLong));
    // The paragraph keeps exactly the lines the limit allows, and the ellipsis ends the last of
    // them.
    EXPECT_EQ(p.paragraph().lineCount(), c.lines);
    EXPECT_TRUE(p.didExceedMaxLines());
    EXPECT_LE(tester.sizeOf(find::text(kLong)).width, 120);
  }
}

TEST(TextView, ShortTextIsAsWideAsItNeeds) {
  ViewTester tester;
  tester.pumpView(inWidth(400, Text{.text = "Save"}));
  const Size size = tester.sizeOf(find::text("Save"));
  // The bounds are loose so the test holds for any ordinary font: wider than 10 px, but far short
  // of the 400 px on offer.
  EXPECT_GT(size.width, 10);
  EXPECT_LT(size.width, 60);
  EXPECT_GT(size.height, 10);
}

TEST(TextView, AnEmptyTextIsOneLineOfItsStyleHigh) {
  // Its own style, and one it takes from the default text style above.
  const TextStyle styles[] = {{.fontSize = 20, .fontWeight = FontWeight::w600}, {.fontSize = 9}, {.height = 2}};
  // Each style is tried in a fresh tester. In a Row aligned to the start, each text keeps its own
  // height, so the empty one can be compared with a one-digit one.
  for (const TextStyle& style : styles) {
    ViewTester tester;
    tester.pumpView(
        DefaultTextStyle{.style = {.fontSize = 30},
                         .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                      .children = {Text{.text = "", .style = style, .key = Key("empty")},
                                                   Text{.text = "0", .style = style, .key = Key("digit")}}}});
    // An empty text must be as tall as one line of its resolved style, not zero.
    EXPECT_EQ(tester.sizeOf(find::byKey(Key("empty"))).height, tester.sizeOf(find::byKey(Key("digit"))).height);
  }
}

TEST(TextView, CentredTextSitsInTheMiddle) {
  ViewTester tester;
  // The inner SizedBox makes the paragraph exactly 300 wide, so a centred line's middle falls at
  // 150.
  tester.pumpView(
      inWidth(300, SizedBox{.width = 300, .child = Text{.text = "Centre", .textAlign = engine::TextAlign::center}}));
  auto& p = paragraphOf(tester, find::text("Centre"));
  const auto lines = p.paragraph().lineMetrics();
  ASSERT_EQ(lines.size(), 1u);
  // The line's middle is its left edge plus half its width, and it must be within 1 px of 150.
  EXPECT_NEAR(lines[0].left + lines[0].width / 2, 150, 1.0);
}

// A card with text in five scripts, written to a PNG to look at.
TEST(TextView, CardInFiveScripts) {
  // Each line must find glyphs in the loaded fonts and fit on one line at 18 px.
  const std::vector<std::string> lines = {
      "Listen to the quib on Quibs",        // Latin
      "استمع إلى هذا المقطع الصوتي",        // Arabic, joined, right to left
      "क्विब्स पर यह ऑडियो सुनें",               // Devanagari
      "在 Quibs 上收听这段音频",            // Chinese
      "Quibs에서 이 오디오를 들어 보세요",  // Korean
  };
  std::vector<ViewRef> rows;
  for (const auto& line : lines) rows.push_back(Text{.text = line, .style = {.fontSize = 18}});
  // A 420 × 300 window at pixel ratio 2 renders 840 pixels wide, which is checked at the end.
  ViewTester tester({.windowSize = {420, 300}, .pixelRatio = 2});
  tester.pumpView(Theme{
      .data = ThemeData::fallback(),
      .child = Padding{
          .padding = EdgeInsets::all(16),
          .child = ClipRRect{
              .borderRadius = BorderRadius::circular(16),
              .child = Container{
                  .padding = EdgeInsets::all(16),
                  .color = Color(0xFFF2F2F4),
                  .child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 8, .children = rows}}}}});
  for (const auto& line : lines) {
    auto& p = paragraphOf(tester, find::text(line));
    EXPECT_EQ(p.paragraph().unknownGlyphCount(), 0) << "missing glyphs in: " << line;
    EXPECT_EQ(p.paragraph().lineCount(), 1u) << "fits on one line: " << line;
  }
  // The Arabic paragraph may mix directions, so one right-to-left run among its runs is enough.
  bool rightToLeft = false;
  for (const auto& run : paragraphOf(tester, find::text(lines[1])).paragraph().runs()) {
    rightToLeft |= run.direction == engine::TextDirection::rtl;
  }
  EXPECT_TRUE(rightToLeft) << "Arabic runs right to left";

  const auto path = std::filesystem::path(::testing::TempDir()) / "toolkit_text_card.png";
  tester.capturePng(path);
  // A file over 1000 bytes shows an image was actually written, not just a header.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  const engine::Image frame = tester.captureImage();
  EXPECT_EQ(frame.width(), 840);
}

TEST(TextView, IconDrawsItsGlyphAtItsSize) {
  ViewTester tester;
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(), .child = Icon{.icon = IconData{0xe87d}, .size = 20, .key = "heart"}});
  // The icon's box is exactly its size in both directions.
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("heart"))), (Size{20, 20}));
  // The glyph is drawn through a RichText whose box is a paragraph. This assumes that RichText is
  // the only one in the tree.
  auto& glyph = static_cast<RenderParagraph&>(tester.renderBoxOf(find::byType<RichText>()));
  EXPECT_EQ(glyph.paragraph().unknownGlyphCount(), 0) << "the icon font is loaded";
}

}  // namespace
}  // namespace toolkit
