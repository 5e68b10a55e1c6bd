// The scenes both rasterizers draw. Tolerances: Direct2D under Wine draws
// shapes and clips without antialiasing, so the Windows side renders at
// twice the size and is reduced by area averages (parity_test.cpp); what is
// left differs at edges (two levels of coverage per axis where cairo has
// 256) and, for text, in the glyphs' own rasterizing (FreeType through cairo
// against Wine's), hence the looser text tolerances.
#include <cmath>
#include <memory>

#include "engine/image/image.h"
#include "engine/paint/image_filter.h"
#include "engine/text/paragraph_builder.h"
#include "paint/parity/parity_scenes.h"

namespace engine::parity {
namespace {

// A pixel differs when a channel is more than 48 of 255 away; up to 6 % of pixels may differ, and
// the mean difference must stay below 3.
constexpr Tolerance kShapes{48, 0.06, 3.0};
// Gradients, blurs and images have few hard edges, so both the per-channel limit and the share of
// differing pixels are tighter than for shapes.
constexpr Tolerance kSoft{24, 0.03, 2.0};
// Text has the loosest limits, because the glyphs themselves are rasterized by different engines.
constexpr Tolerance kText{64, 0.12, 8.0};
// Strokes whose only edges are their own outlines: tighter than shapes, so
// a seam where a translucent stroke's pieces overlap (drawn twice, a line
// across the band at each join) does not pass.
constexpr Tolerance kTranslucentStrokes{48, 0.01, 0.85};

// A 16 × 16 picture: four coloured quarters.
Image quarters() {
  // Pixels are stored row-major, with index y·16+x. Rows above 8 hold the two upper quarters and
  // the rest hold the lower ones, each split at x 8.
  std::vector<std::uint32_t> px(256);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      px[std::size_t(y * 16 + x)] = y < 8 ? (x < 8 ? 0xFFE53935u : 0xFF43A047u) : (x < 8 ? 0xFF1E88E5u : 0xFFFDD835u);
    }
  }
  return Image::fromPixels(16, 16, std::move(px));
}

// Lays out a single paragraph 168 wide. Drawn at x 6 in a scene 180 wide, this leaves a 6-pixel
// margin on each side.
std::shared_ptr<Paragraph> line(const char* text, TextDirection direction, double size) {
  ParagraphStyle style;
  style.textDirection = direction;
  style.defaultStyle.fontSize = size;
  style.defaultStyle.color = Color(0xFF202020);
  ParagraphBuilder builder(style);
  builder.addText(text);
  auto p = builder.build();
  p->layout(168);
  return p;
}

// Builds each scene as a name, a pixel size, a drawing callback and its tolerance.
std::vector<Scene> make() {
  std::vector<Scene> out;
  out.push_back({"shapes",
                 {120, 80},
                 [](Canvas& c) {
                   c.drawRect(Rect::fromLTWH(8, 8, 40, 24), Paint::fill(Color(0xFFE53935)));
                   c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(56, 8, 56, 30), Radius::circular(10)),
                               Paint::fill(Color(0xFF1E88E5)));
                   // This fill and the triangle's are translucent, so blending over the background
                   // is compared as well as the edges.
                   c.drawOval(Rect::fromLTWH(8, 40, 40, 32), Paint::fill(Color(0x9943A047)));
                   Paint stroke = Paint::stroke(Color(0xFF202020), 3);
                   c.drawLine({56, 50}, {112, 70}, stroke);
                   Path tri;
                   tri.moveTo(70, 44);
                   tri.lineTo(100, 44);
                   tri.lineTo(85, 62);
                   tri.close();
                   c.drawPath(tri, Paint::fill(Color(0xCCFDD835)));
                 },
                 kShapes});
  // Wide translucent strokes around curves and a polygon, as a glass edge
  // draws them: where a stroke's pieces overlap (at its joins) it is drawn
  // once, not once per piece.
  out.push_back({"translucent_strokes",
                 {180, 80},
                 [](Canvas& c) {
                   Path polygon;
                   // Places 16 vertices 22.5° apart on an ellipse centred at (148,40) with radii
                   // 20 and 26, spanning x 128..168. A 12-wide stroke extends this to 122..174,
                   // which fits in the 180-pixel width.
                   for (int i = 0; i < 16; ++i) {
                     const double angle = i * 3.14159265358979 / 8;
                     const double x = 148 + 20 * std::cos(angle), y = 40 + 26 * std::sin(angle);
                     if (i == 0) {
                       polygon.moveTo(x, y);
                     } else {
                       polygon.lineTo(x, y);
                     }
                   }
                   polygon.close();
                   Paint band = Paint::stroke(Color(0x80202020), 12);
                   band.strokeJoin = StrokeJoin::round;
                   c.drawPath(polygon, band);
                   c.drawOval(Rect::fromLTWH(12, 12, 36, 56), Paint::stroke(Color(0x80202020), 18));
                   c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(64, 12, 44, 56), Radius::circular(16)),
                               Paint::stroke(Color(0x661E88E5), 14));
                   Paint rim;
                   // This gradient stroke is drawn over the same rounded rectangle as the 14-wide
                   // stroke, so the two translucent bands overlap.
                   rim.shader = std::make_shared<Gradient>(
                       Gradient::linear({64, 12}, {108, 68}, {Color(0xD9FFFFFF), Color(0x33E53935)}));
                   rim.style = PaintStyle::stroke;
                   rim.strokeWidth = 6;
                   c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(64, 12, 44, 56), Radius::circular(16)), rim);
                 },
                 kTranslucentStrokes});
  out.push_back({"gradients",
                 {120, 80},
                 [](Canvas& c) {
                   Paint linear;
                   linear.shader = std::make_shared<Gradient>(
                       Gradient::linear({0, 0}, {120, 0}, {Color(0xFF000000), Color(0xFFFFFFFF)}));
                   // The gradient runs across the full 120-pixel width, so each column gets its
                   // own grey level.
                   c.drawRect(Rect::fromLTWH(0, 0, 120, 36), linear);
                   Paint radial;
                   radial.shader = std::make_shared<Gradient>(
                       Gradient::radial({60, 58}, 22, {Color(0xFFE53935), Color(0x001E88E5)}, {0.0, 1.0}));
                   // The rectangle's height, 36..80, is exactly the centre y 58 ± 22, so the
                   // gradient ends at its top and bottom edges.
                   c.drawRect(Rect::fromLTWH(30, 36, 60, 44), radial);
                 },
                 kSoft});
  out.push_back({"clips",
                 {120, 80},
                 [](Canvas& c) {
                   // Each clip is wrapped in its own save and restore. Otherwise the second clip,
                   // at x 60..110, would intersect the first, at 10..50, and leave nothing to
                   // draw.
                   c.save();
                   c.clipRect(Rect::fromLTWH(10, 10, 40, 60));
                   c.drawOval(Rect::fromLTWH(0, 0, 60, 80), Paint::fill(Color(0xFF1E88E5)));
                   c.restore();
                   c.save();
                   c.clipRRect(RRect::fromRectAndRadius(Rect::fromLTWH(60, 10, 50, 60), Radius::circular(16)));
                   // drawPaint fills everything inside the rounded clip, and the green rectangle
                   // then covers its lower half.
                   c.drawPaint(Paint::fill(Color(0xFFE53935)));
                   c.drawRect(Rect::fromLTWH(60, 40, 50, 30), Paint::fill(Color(0xFF43A047)));
                   c.restore();
                 },
                 kShapes});
  out.push_back({"blur",
                 {120, 80},
                 [](Canvas& c) {
                   c.drawRect(Rect::fromLTWH(0, 0, 60, 80), Paint::fill(Color(0xFF1E88E5)));
                   c.drawRect(Rect::fromLTWH(60, 0, 60, 80), Paint::fill(Color(0xFFFDD835)));
                   Paint shadow = Paint::fill(Color(0x99000000));
                   shadow.maskBlurSigma = 4;
                   c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(14, 18, 36, 30), Radius::circular(6)), shadow);
                   c.save();
                   // The layer's clip spans x 44..84, across the colour edge at 60, so the
                   // backdrop blur mixes both fills.
                   c.clipRect(Rect::fromLTWH(44, 20, 40, 40));
                   c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(6, 6));
                   c.drawPaint(Paint::fill(Color(0x40FFFFFF)));
                   // The first restore ends the backdrop layer, and the second removes the clip.
                   c.restore();
                   c.restore();
                 },
                 kSoft});
  out.push_back({"images",
                 {120, 80},
                 [](Canvas& c) {
                   const Image img = quarters();
                   Paint smooth;
                   smooth.filterQuality = FilterQuality::low;
                   // The 16-pixel source is enlarged 4× with smoothing here, then 2.5× with no
                   // filtering and 1.5× at half opacity.
                   c.drawImageRect(img, Rect::fromLTWH(0, 0, 16, 16), Rect::fromLTWH(4, 4, 64, 64), smooth);
                   Paint sharp;
                   sharp.filterQuality = FilterQuality::none;
                   c.drawImageRect(img, Rect::fromLTWH(0, 0, 16, 16), Rect::fromLTWH(76, 4, 40, 40), sharp);
                   Paint half = Paint::withOpacity(0.5);
                   c.drawImageRect(img, Rect::fromLTWH(0, 0, 16, 16), Rect::fromLTWH(76, 50, 24, 24), half);
                 },
                 kSoft});
  struct Script {
    const char* name;
    const char* text;
    TextDirection direction;
  };
  for (const Script& s : {
           Script{"text_latin", "Listen to the quib", TextDirection::ltr},
           Script{"text_arabic",
                  "\xD8\xA7\xD8\xB3\xD8\xAA\xD9\x85\xD8\xB9 \xD8\xA5\xD9\x84\xD9\x89 "
                  "\xD9\x87\xD8\xB0\xD8\xA7",
                  TextDirection::rtl},
           Script{"text_devanagari",
                  "\xE0\xA4\xAF\xE0\xA4\xB9 \xE0\xA4\xB8\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA5\x87\xE0\xA4\x82",
                  TextDirection::ltr},
           Script{"text_chinese", "\xE6\x94\xB6\xE5\x90\xAC\xE8\xBF\x99\xE6\xAE\xB5\xE9\x9F\xB3\xE9\xA2\x91",
                  TextDirection::ltr},
           Script{"text_korean", "\xEC\x9D\xB4 \xEC\x98\xA4\xEB\x94\x94\xEC\x98\xA4\xEB\xA5\xBC", TextDirection::ltr},
       }) {
    // Copies the text and direction into the callback, because the Script values exist only during
    // the loop while the callback is kept in the scene.
    const std::string text = s.text;
    const TextDirection direction = s.direction;
    out.push_back({s.name,
                   {180, 40},
                   [text, direction](Canvas& c) {
                     // A white ground under the text, filling the whole 180 × 40 scene.
                     c.drawRect(Rect::fromLTWH(0, 0, 180, 40), Paint::fill(Color(0xFFFFFFFF)));
                     c.drawParagraph(line(text.c_str(), direction, 20), {6, 6});
                   },
                   kText});
  }
  return out;
}

}  // namespace

const std::vector<Scene>& scenes() {
  // Built on the first call only; each later call returns the same vector.
  static const std::vector<Scene> all = make();
  return all;
}

}  // namespace engine::parity
