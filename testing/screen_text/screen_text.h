// Finding a text on a screenshot of the real app, for the window tests of
// both systems: the text is drawn with the bundle's fonts at each size the
// app's titles and names use, and that shape of dark ink on a light page is
// looked for on the screenshot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/image.h"
#include "engine/text/text_style.h"

namespace quibs::testing {

// A rectangle of a screenshot, in its pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

int luminance(engine::Color c);

// A line of text as the app draws it (Inter, a title at weight 700, a
// card's name at 600), at one size: where the ink is solid, and where there
// is none even a pixel around (so a shift of part of a pixel still matches).
struct TextShape {
  int width = 0;
  int height = 0;
  std::vector<std::pair<int, int>> ink;
  std::vector<std::pair<int, int>> clear;
};

// `style` gives what else the text is drawn with (figures, spacing).
TextShape shapeOf(const std::string& text, double fontSize, engine::FontWeight weight, engine::TextStyle style = {});

// A screenshot's area as ink and light page, pixel by pixel: `dark` where
// a pixel or one of its eight neighbours is dark, so that glyphs the app
// places a fraction of a pixel apart from the drawn shape's (small texts
// differ so glyph by glyph) still match; `light` where the pixel itself is.
struct InkMap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> dark;
  std::vector<std::uint8_t> light;
};

InkMap inkMapOf(const engine::Image& shot, const ScreenArea& area);

// Where `shape` stands on the map (its top-left corner), dark ink on a
// light page, or none.
std::optional<std::pair<int, int>> findsShape(const InkMap& map, const TextShape& shape);

// Screenshots taken one after another: whether each differs from the last
// one that did, so that a screen standing still is not read again.
class ScreenChanges {
 public:
  bool changed(const engine::Image& shot);

 private:
  std::vector<std::uint32_t> last_;
};

// Texts looked for at every size of the app's titles and cards' names
// (14 to 64 px), their shapes drawn once.
class ScreenText {
 public:
  // `fonts`: the bundle's fonts folder, registered on first use.
  explicit ScreenText(std::filesystem::path fonts) : fonts_(std::move(fonts)) {}

  // Whether `text` stands within `area` in `weight`.
  bool shows(const engine::Image& shot, const ScreenArea& area, const std::string& text,
             engine::FontWeight weight = engine::FontWeight::w700);
  // The centre of `text` within `area`, relative to the area, in any of
  // `weights`; none when it is not there.
  std::optional<std::pair<int, int>> centreOf(const engine::Image& shot, const ScreenArea& area,
                                              const std::string& text,
                                              std::initializer_list<engine::FontWeight> weights);

 private:
  const std::vector<TextShape>& shapesOf(const std::string& text, engine::FontWeight weight);

  std::filesystem::path fonts_;
  std::map<std::pair<std::string, int>, std::vector<TextShape>> shapes_;
};

}  // namespace quibs::testing
