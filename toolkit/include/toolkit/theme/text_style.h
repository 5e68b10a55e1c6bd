// toolkit::TextStyle: a partial text style: unset fields inherit from the
// style it is merged over (DefaultTextStyle, a parent span), and finally
// take the engine's defaults ("Inter", 14, weight 400, black).
//
//   TextStyle{.color = ink, .fontSize = 13, .fontWeight = FontWeight::w600}
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/text_style.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

using engine::FontFeature;
using engine::FontStyle;
using engine::FontWeight;
using engine::TextDecoration;

struct TextStyle {
  std::optional<Color> color;
  std::optional<std::string> fontFamily;
  std::optional<double> fontSize;
  std::optional<FontWeight> fontWeight;
  std::optional<FontStyle> fontStyle;
  std::optional<double> letterSpacing;
  // Line height as a multiple of the font size.
  std::optional<double> height;
  std::optional<std::vector<FontFeature>> fontFeatures;
  std::optional<TextDecoration> decoration;
  std::optional<Color> decorationColor;

  // This style with every field that `other` sets replaced.
  [[nodiscard]] TextStyle merge(const TextStyle& other) const;
  // A full engine style; the font size is multiplied by `textScale`.
  [[nodiscard]] engine::TextStyle resolve(double textScale = 1) const;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace toolkit
