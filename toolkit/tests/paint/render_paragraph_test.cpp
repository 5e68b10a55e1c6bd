// A label is laid out once a frame: measured and painted from its layout at
// the width offered, its lines moved by its alignment when the box is
// narrower, and what it measures and paints is what the same text laid out
// at the box's width gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/paragraph.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using engine::TextAlign;
using engine::TextDirection;

const std::string kArabic =
    "\xD8\xA7\xD8\xB3\xD8\xAA\xD9\x85\xD8\xB9 \xD8\xA5\xD9\x84\xD9\x89 \xD9\x87\xD8\xB0\xD8\xA7 "
    "\xD8\xA7\xD9\x84\xD9\x85\xD9\x82\xD8\xB7\xD8\xB9";  // استمع إلى هذا المقطع
const std::string kChinese =
    "\xE5\x9C\xA8 Quibs \xE4\xB8\x8A\xE6\x94\xB6\xE5\x90\xAC\xE8\xBF\x99\xE6\xAE\xB5\xE9\x9F\xB3"
    "\xE9\xA2\x91";  // 在 Quibs 上收听这段音频
const std::string kLongLatin = "A quib is a short audio post that anyone can record and share with everyone";

constexpr double kOffered = 240;

struct Label {
  const char* name;
  std::string text;
  TextAlign align = TextAlign::start;
  TextDirection direction = TextDirection::ltr;
  std::optional<std::size_t> maxLines;
  bool ellipsis = false;
  bool softWrap = true;
  double letterSpacing = 0;
  bool directionFromContent = false;
  // Lines aligned to both sides (paragraphs of both directions) cannot all
  // be moved alike: such a label is laid out again at its box's width.
  std::uint64_t layoutsPerFrame = 1;
};

// Short ones are narrower than offered (their lines move with the
// alignment); ellipsized ones take the whole width.
const std::vector<Label>& labels() {
  static const std::vector<Label> all = {
      {.name = "Latin, start", .text = "Listen on Quibs"},
      {.name = "Latin, centred, two lines", .text = "Listen\nto this quib", .align = TextAlign::center},
      {.name = "Latin, right, not wrapping", .text = "Listen to it", .align = TextAlign::right, .softWrap = false},
      {.name = "Latin, end, letter-spaced", .text = "Spaced out", .align = TextAlign::end, .letterSpacing = 2},
      {.name = "Arabic, start (the right)", .text = kArabic, .direction = TextDirection::rtl},
      {.name = "Arabic, end (the left)", .text = kArabic, .align = TextAlign::end, .direction = TextDirection::rtl},
      {.name = "Chinese, centred", .text = kChinese, .align = TextAlign::center},
      {.name = "Latin, ellipsized", .text = kLongLatin, .maxLines = 1, .ellipsis = true},
      {.name = "Latin, centred, ellipsized in two lines",
       .text = kLongLatin,
       .align = TextAlign::center,
       .maxLines = 2,
       .ellipsis = true},
      {.name = "Chinese, ellipsized, right",
       .text = kChinese + kChinese + kChinese,
       .align = TextAlign::right,
       .maxLines = 1,
       .ellipsis = true},
      {.name = "Arabic, ellipsized",
       .text = kArabic + " " + kArabic + " " + kArabic,
       .direction = TextDirection::rtl,
       .maxLines = 1,
       .ellipsis = true},
      {.name = "Latin from content in right to left, start (the left)",
       .text = "This is my song.",
       .direction = TextDirection::rtl,
       .directionFromContent = true},
      {.name = "Arabic from content in left to right, start (the right)",
       .text = kArabic + ".",
       .directionFromContent = true},
      {.name = "Latin from content in right to left, right",
       .text = "#jazz",
       .align = TextAlign::right,
       .direction = TextDirection::rtl,
       .directionFromContent = true},
      {.name = "paragraphs of both directions, start",
       .text = "Listen\n" + kArabic,
       .directionFromContent = true,
       .layoutsPerFrame = 2},
      {.name = "paragraphs of both directions, centred",
       .text = "Listen\n" + kArabic,
       .align = TextAlign::center,
       .directionFromContent = true},
  };
  return all;
}

// The label at the top left of a `width`-wide column that lets it be
// narrower.
ViewRef shown(const Label& label, double width = kOffered) {
  return Align{
      .alignment = Alignment::topLeft(),
      .child = SizedBox{
          .width = width,
          .child = Align{
              .alignment = Alignment::topLeft(),
              .child = Text{.text = label.text,
                            .style = {.color = Color(0xFF000000), .fontSize = 15, .letterSpacing = label.letterSpacing},
                            .textAlign = label.align,
                            .maxLines = label.maxLines,
                            .overflow = label.ellipsis ? std::optional(TextOverflow::ellipsis) : std::nullopt,
                            .softWrap = label.softWrap,
                            .textDirection = label.direction,
                            .directionFromContent = label.directionFromContent}}}};
}

RenderParagraph& paragraphOf(ViewTester& tester, const Label& label) {
  return static_cast<RenderParagraph&>(tester.renderBoxOf(find::text(label.text)));
}

std::uint64_t layoutsTaken() { return engine::Paragraph::layoutCounts().taken(); }

TEST(RenderParagraphTest, EachLabelIsLaidOutOnce) {
  for (const Label& label : labels()) {
    SCOPED_TRACE(label.name);
    ViewTester tester;
    std::uint64_t before = layoutsTaken();
    tester.pumpView(shown(label));
    EXPECT_EQ(layoutsTaken() - before, label.layoutsPerFrame) << "the first frame";
    ASSERT_GT(tester.sizeOf(find::text(label.text)).width, 0);

    before = layoutsTaken();
    const std::uint64_t madeBefore = engine::Paragraph::layoutCounts().made;
    paragraphOf(tester, label).markNeedsLayout();
    tester.pump();
    if (label.layoutsPerFrame == 1) {
      EXPECT_EQ(layoutsTaken() - before, 0u) << "laid out again at the same width";
    } else {
      // Both widths' layouts are found kept.
      EXPECT_EQ(engine::Paragraph::layoutCounts().made - madeBefore, 0u) << "laid out again at the same width";
    }

    before = layoutsTaken();
    tester.pumpView(shown(label, kOffered + 40));
    EXPECT_LE(layoutsTaken() - before, label.layoutsPerFrame) << "another width offered";
  }
}

// Painted from the layout at the width offered (lines moved by the
// alignment) against painted after paragraph() laid it out at the box's
// width, as a second layout would have; and the box measures as that
// paragraph does.
TEST(RenderParagraphTest, MeasuresAndPaintsAsLaidOutAtItsOwnWidth) {
  for (double ratio : {1.0, 2.0}) {
    for (const Label& label : labels()) {
      SCOPED_TRACE(label.name);
      SCOPED_TRACE(ratio);
      ViewTester tester({.pixelRatio = ratio});
      tester.pumpView(shown(label));
      const engine::Image once = tester.captureImage();
      const Size size = tester.sizeOf(find::text(label.text));
      RenderParagraph& box = paragraphOf(tester, label);
      const std::size_t lines = box.lineCount();
      const bool exceeded = box.didExceedMaxLines();

      const engine::Paragraph& atItsWidth = box.paragraph();
      EXPECT_LE(atItsWidth.width(), kOffered);
      EXPECT_EQ(size.width, std::min(kOffered, std::ceil(atItsWidth.maxIntrinsicWidth())));
      EXPECT_EQ(size.height, std::ceil(atItsWidth.height()));
      EXPECT_EQ(atItsWidth.lineCount(), lines);
      EXPECT_EQ(atItsWidth.didExceedMaxLines(), exceeded);
      EXPECT_EQ(exceeded, label.ellipsis);
      box.markNeedsPaint();
      tester.pump();
      const engine::Image twice = tester.captureImage();

      ASSERT_EQ(once.width(), twice.width());
      int worst = 0;
      long inked = 0;
      for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) {
          const Color a = once.pixelAt(x, y), b = twice.pixelAt(x, y);
          worst = std::max(
              {worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
          inked += a.red() < 128;
        }
      }
      EXPECT_GT(inked, 0) << "the label drew nothing";
      EXPECT_EQ(worst, 0);
    }
  }
}

}  // namespace
}  // namespace toolkit
