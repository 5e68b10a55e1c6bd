// Paragraphs drawn: ellipsized lines' ink as known, emoji in colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_builder.h"
#include "text/ellipsis_cases.h"

namespace engine {
namespace {

text_fixture::Ink inkOf(const std::shared_ptr<Paragraph>& p, double width) {
  Canvas canvas;
  canvas.drawParagraph(p, {2, 2});
  Image image = Rasterizer::toImage(canvas.finishRecording(), {width + 4, 60}, 2, Color::transparent());
  text_fixture::Ink ink{0, 1 << 30, 1 << 30, -1, -1};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      int a = image.pixelAt(x, y).alpha();
      ink.coverage += a;
      if (a == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST(ParagraphDrawingTest, EllipsizedParagraphsDrawAsKnown) {
  for (const text_fixture::EllipsisCase& c : text_fixture::ellipsisCases()) {
    SCOPED_TRACE(c.name);
    const text_fixture::Ink ink = inkOf(text_fixture::ellipsized(c), c.width);
    EXPECT_NEAR(double(ink.coverage), double(c.ink.coverage), c.ink.coverage * 0.002);
    EXPECT_NEAR(ink.left, c.ink.left, 1);
    EXPECT_NEAR(ink.top, c.ink.top, 1);
    EXPECT_NEAR(ink.right, c.ink.right, 1);
    EXPECT_NEAR(ink.bottom, c.ink.bottom, 1);
  }
}

// Emoji come from the colour emoji font and are drawn in their own colours,
// whatever the text's colour, also half transparent.
TEST(ParagraphTest, EmojiAreDrawnInColour) {
  const std::string text = "Nice #1 \xF0\x9F\x8E\x89\xF0\x9F\x94\xA5";  // Nice #1 🎉🔥
  const std::size_t emoji = 8;
  for (int alpha : {255, 128}) {
    SCOPED_TRACE(alpha);
    ParagraphStyle ps;
    ps.defaultStyle.fontSize = 20;
    ps.defaultStyle.color = Color(std::uint32_t(alpha) << 24);  // black
    ParagraphBuilder builder(ps);
    builder.addText(text);
    auto p = builder.build();
    p->layout(std::numeric_limits<double>::infinity());
    EXPECT_EQ(p->unknownGlyphCount(), 0);
    // The signs before them (keycap bases in the emoji font) stay in Inter.
    const auto runs = p->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].fontFamily, "Inter");
    EXPECT_EQ(runs[0].endOffset, emoji);
    EXPECT_EQ(runs[1].fontFamily, "Noto Color Emoji");

    Canvas canvas;
    canvas.drawParagraph(p, {0, 0});
    const Image image =
        Rasterizer::toImage(canvas.finishRecording(), {p->longestLine(), p->height()}, 2, Color(0xFFFFFFFF));
    // Saturated pixels (one channel far from another) where the emoji are,
    // none where the letters are.
    auto colourful = [&](double from, double to) {
      int count = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = int(from * 2); x < int(to * 2) && x < image.width(); ++x) {
          const Color c = image.pixelAt(x, y);
          const int high = std::max({c.red(), c.green(), c.blue()}), low = std::min({c.red(), c.green(), c.blue()});
          count += high - low > 80 ? 1 : 0;
        }
      }
      return count;
    };
    const auto boxes = p->boxesForRange({emoji, text.size()});
    ASSERT_FALSE(boxes.empty());
    EXPECT_GT(colourful(boxes[0].rect.left, boxes.back().rect.right), 200);
    EXPECT_EQ(colourful(0, p->boxesForRange({emoji, emoji + 4}).at(0).rect.left), 0);
  }
}

}  // namespace
}  // namespace engine
