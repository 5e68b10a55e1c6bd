/*
 * Finds text in a screenshot by matching pixel patterns. For each font size from 14 to 64 in
 * quarter steps, shapeOf draws the text with the engine and records its solid ink pixels and the
 * blank pixels inside the ink's box. ScreenText caches these shapes per text and weight. inkMapOf
 * turns a screen area into dark and light masks, and findsShape slides each shape over them, so
 * centreOf gives the first match's centre in area coordinates.
 */
#include "screen_text.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"
#include "engine/text/font_collection.h"
#include "engine/text/paragraph_builder.h"

namespace quibs::testing {

// Weighted brightness from 0 to 255 with the Rec. 601 weights; white gives (255 × 1000) / 1000 =
// 255, and black gives 0.
int luminance(engine::Color c) { return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000; }

TextShape shapeOf(const std::string& text, double fontSize, engine::FontWeight weight, engine::TextStyle style) {
  style.fontSize = fontSize;
  style.fontWeight = weight;
  engine::ParagraphBuilder builder(engine::ParagraphStyle{.maxLines = 1, .defaultStyle = style});
  builder.addText(text);
  auto paragraph = builder.build();
  paragraph->layout(INFINITY);
  // A one-pixel margin on each side, with the text drawn at (1, 1), so that no ink touches the
  // image's edge.
  const engine::Size size{std::ceil(paragraph->maxIntrinsicWidth()) + 2, std::ceil(paragraph->height()) + 2};
  engine::Canvas canvas;
  canvas.drawParagraph(paragraph, {1, 1});
  const engine::Image image = engine::Rasterizer::toImage(canvas.finishRecording(), size, 1);
  TextShape shape{image.width(), image.height(), {}, {}};
  // The ink's own box: the clear pixels that count lie inside it.
  int top = image.height(), bottom = -1, left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only near-opaque pixels count as ink; antialiased edges are neither ink nor clear.
      if (image.pixelAt(x, y).alpha() < 240) continue;
      shape.ink.emplace_back(x, y);
      top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    }
  }
  // A pixel is clear only when it and its eight neighbours hold no ink at all, so each clear point
  // is at least a pixel from any stroke.
  auto blank = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && image.pixelAt(px, py).alpha() > 0) {
          return false;
        }
      }
    }
    return true;
  };
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (blank(x, y)) shape.clear.emplace_back(x, y);
    }
  }
  return shape;
}

InkMap inkMapOf(const engine::Image& shot, const ScreenArea& area) {
  const std::size_t size = std::size_t(area.width) * area.height;
  InkMap map{area.width, area.height, std::vector<std::uint8_t>(size), std::vector<std::uint8_t>(size)};
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int l = luminance(shot.pixelAt(area.x + x, area.y + y));
      // A pixel is light above 150. Dark is spread out: a pixel under 110 marks itself and its
      // eight neighbours, so ink drawn a pixel off still lands on dark.
      map.light[std::size_t(y) * area.width + x] = l > 150;
      if (l >= 110) continue;
      for (int ny = std::max(0, y - 1); ny <= std::min(area.height - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(area.width - 1, x + 1); ++nx) {
          map.dark[std::size_t(ny) * area.width + nx] = 1;
        }
      }
    }
  }
  return map;
}

// Every solid pixel of the text dark, every pixel well away from it light,
// but for a few of each (the edges of a text drawn a fraction of a pixel
// elsewhere, or at a size between two of the sizes tried). A few pixels of
// each kind, spread over the text, must all be right first, so most places
// are ruled out at once.
std::optional<std::pair<int, int>> findsShape(const InkMap& map, const TextShape& shape) {
  // Too few points to tell text apart; this also keeps both strides at 1 or more.
  if (shape.ink.size() < 20 || shape.clear.size() < 20) return std::nullopt;
  constexpr std::size_t kFirst = 16;
  // Misses among `points` at (x, y), stopping once past `slack`; with
  // `stride`, only every stride-th point.
  auto misses = [&](const std::vector<std::uint8_t>& wanted, const std::vector<std::pair<int, int>>& points, int x,
                    int y, std::size_t stride, std::size_t slack) {
    std::size_t missed = 0;
    for (std::size_t i = 0; i < points.size() && missed <= slack; i += stride) {
      missed += !wanted[std::size_t(y + points[i].second) * map.width + x + points[i].first];
    }
    return missed;
  };
  // With 800 ink points the stride is 50, so points 0, 50, …, 750 (16 in all) are tried first.
  const std::size_t inkStride = shape.ink.size() / kFirst, clearStride = shape.clear.size() / kFirst;
  // The full pass allows 1 ink miss in 25 and 1 clear miss in 50: with 800 of each, 32 and 16.
  const std::size_t inkSlack = shape.ink.size() / 25, clearSlack = shape.clear.size() / 50;
  // Positions are tried top to bottom, then left to right, and the first that passes wins.
  for (int y = 0; y + shape.height <= map.height; ++y) {
    for (int x = 0; x + shape.width <= map.width; ++x) {
      if (misses(map.dark, shape.ink, x, y, inkStride, 0) > 0) continue;
      if (misses(map.light, shape.clear, x, y, clearStride, 0) > 0) continue;
      if (misses(map.dark, shape.ink, x, y, 1, inkSlack) > inkSlack) continue;
      if (misses(map.light, shape.clear, x, y, 1, clearSlack) > clearSlack) continue;
      return std::pair{x, y};
    }
  }
  return std::nullopt;
}

bool ScreenChanges::changed(const engine::Image& shot) {
  const std::uint32_t* pixels = shot.pixels();
  std::vector<std::uint32_t> now(pixels, pixels + std::size_t(shot.width()) * std::size_t(shot.height()));
  // Equal pixels report no change and keep last_; any difference stores the new shot.
  if (now == last_) return false;
  last_ = std::move(now);
  return true;
}

bool ScreenText::shows(const engine::Image& shot, const ScreenArea& area, const std::string& text,
                       engine::FontWeight weight) {
  return centreOf(shot, area, text, {weight}).has_value();
}

std::optional<std::pair<int, int>> ScreenText::centreOf(const engine::Image& shot, const ScreenArea& area,
                                                        const std::string& text,
                                                        std::initializer_list<engine::FontWeight> weights) {
  const InkMap map = inkMapOf(shot, area);
  for (const engine::FontWeight weight : weights) {
    for (const TextShape& shape : shapesOf(text, weight)) {
      // Weights in the given order, then sizes from small to large; the first shape found decides.
      if (auto at = findsShape(map, shape))
        return std::pair{at->first + shape.width / 2, at->second + shape.height / 2};
    }
  }
  return std::nullopt;
}

const std::vector<TextShape>& ScreenText::shapesOf(const std::string& text, engine::FontWeight weight) {
  // The fonts folder is registered before the first shape is drawn; shapes_ is empty only until
  // the first call.
  if (shapes_.empty()) engine::FontCollection::registerFolder(fonts_);
  // operator[] makes an empty entry for a new text and weight, filled below with (64 − 14) / 0.25
  // + 1 = 201 shapes, once for each pair.
  std::vector<TextShape>& shapes = shapes_[{text, static_cast<int>(weight)}];
  if (shapes.empty()) {
    for (double size = 14; size <= 64; size += 0.25) shapes.push_back(shapeOf(text, size, weight));
  }
  return shapes;
}

}  // namespace quibs::testing
