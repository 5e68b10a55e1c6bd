// engine::TextStyle: the resolved style of a run of text (every field has a
// value; inheritance and defaults are the toolkit's business).
#pragma once

#include <string>
#include <vector>

#include "engine/paint/color.h"

namespace engine {

enum class FontWeight {
  w100 = 100,
  w200 = 200,
  w300 = 300,
  w400 = 400,
  w500 = 500,
  w600 = 600,
  w700 = 700,
  w800 = 800,
  w900 = 900
};
enum class FontStyle { normal, italic };
enum class TextDecoration { none, underline, overline, lineThrough };

// An OpenType feature: "tnum" with value 1 turns tabular figures on.
struct FontFeature {
  std::string tag;
  int value = 1;
  static FontFeature tabularFigures() { return {"tnum", 1}; }
  friend bool operator==(const FontFeature&, const FontFeature&) = default;
};

struct TextStyle {
  // A family name ("Inter", "Material Icons"); missing glyphs fall back to
  // the Noto fonts (Arabic, Devanagari, CJK, Hangul).
  std::string fontFamily = "Inter";
  // In logical pixels (the em size).
  double fontSize = 14;
  FontWeight fontWeight = FontWeight::w400;
  FontStyle fontStyle = FontStyle::normal;
  Color color{0xFF000000};
  // Extra space between characters, logical pixels (may be negative).
  double letterSpacing = 0;
  // Line height as a multiple of fontSize; 0 = the font's own line height.
  double height = 0;
  std::vector<FontFeature> fontFeatures;
  TextDecoration decoration = TextDecoration::none;
  // The decoration's colour; transparent = the text colour.
  Color decorationColor = Color::transparent();

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace engine
