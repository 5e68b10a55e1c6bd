// A card with text in five scripts, rendered to a PNG: every character has
// a glyph and the Arabic runs right to left.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/paint/canvas.h"
#include "engine/paint/png_encoder.h"
#include "engine/paint/rasterizer.h"
#include "engine/text/paragraph_builder.h"

namespace engine {
namespace {

struct Line {
  const char* script;
  const char* text;
  TextDirection direction;
};

const Line kLines[] = {
    {"Latin", "Listen to the quib on Quibs", TextDirection::ltr},
    {"Arabic",
     "\xD8\xA7\xD8\xB3\xD8\xAA\xD9\x85\xD8\xB9 \xD8\xA5\xD9\x84\xD9\x89 \xD9\x87\xD8\xB0\xD8\xA7 "
     "\xD8\xA7\xD9\x84\xD9\x85\xD9\x82\xD8\xB7\xD8\xB9",  // استمع إلى هذا المقطع
     TextDirection::rtl},
    {"Devanagari",
     "\xE0\xA4\xAF\xE0\xA4\xB9 \xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB5\xE0\xA4\xBF\xE0\xA4\xAC "
     "\xE0\xA4\xB8\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA5\x87\xE0\xA4\x82",  // यह क्विब सुनें
     TextDirection::ltr},
    {"Chinese", "\xE6\x94\xB6\xE5\x90\xAC\xE8\xBF\x99\xE6\xAE\xB5\xE9\x9F\xB3\xE9\xA2\x91",  // 收听这段音频
     TextDirection::ltr},
    {"Korean",
     "\xEC\x9D\xB4 \xEC\x98\xA4\xEB\x94\x94\xEC\x98\xA4\xEB\xA5\xBC \xEB\x93\xA4\xEC\x96\xB4 "
     "\xEB\xB3\xB4\xEC\x84\xB8\xEC\x9A\x94",  // 이 오디오를 들어 보세요
     TextDirection::ltr},
};

TEST(MultiscriptCardTest, RendersEveryScriptWithoutMissingGlyphs) {
  constexpr double kWidth = 360, kPad = 24;
  Canvas canvas;
  RRect card = RRect::fromRectAndRadius(Rect::fromLTWH(8, 8, kWidth - 16, 300), Radius::circular(24));
  Paint shadow = Paint::fill(Color(0x66000000));
  shadow.maskBlurSigma = blurRadiusToSigma(12);
  canvas.drawRRect(card.shift({0, 4}), shadow);
  canvas.drawRRect(card, Paint::fill(Color(0xFF16161A)));

  double y = 8 + kPad;
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.script);
    ParagraphStyle ps;
    ps.textDirection = line.direction;
    ps.defaultStyle.fontSize = 22;
    ps.defaultStyle.color = Color(0xFFFFFFFF);
    ParagraphBuilder builder(ps);
    builder.addText(line.text);
    auto paragraph = builder.build();
    paragraph->layout(kWidth - 16 - 2 * kPad);

    EXPECT_EQ(paragraph->unknownGlyphCount(), 0);
    for (const TextRun& run : paragraph->runs()) {
      if (line.direction == TextDirection::rtl) {
        EXPECT_EQ(run.direction, TextDirection::rtl) << run.startOffset;
        EXPECT_NE(run.fontFamily.find("Arabic"), std::string::npos) << run.fontFamily;
      }
    }
    if (line.direction == TextDirection::rtl) {
      // The line hugs the right edge: the paragraph runs right to left.
      auto m = paragraph->lineMetrics().at(0);
      EXPECT_NEAR(m.left + m.width, paragraph->width(), 0.5);
    }
    canvas.drawParagraph(paragraph, {8 + kPad, y});
    y += paragraph->height() + 18;
  }

  Image image = Rasterizer::toImage(canvas.finishRecording(), {kWidth, 320}, 2);
  // Kept in the temporary folder for a look (it never lands in the tree).
  auto path = std::filesystem::temp_directory_path() / "quibs_multiscript_card.png";
  writePngFile(image, path);
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  // Text was drawn: some white pixels inside the card.
  int light = 0;
  for (int x = 60; x < 600; ++x) light += image.pixelAt(x, 2 * 45).red() > 200 ? 1 : 0;
  EXPECT_GT(light, 10);
}

}  // namespace
}  // namespace engine
