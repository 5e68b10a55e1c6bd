/*
 * Handles optional text style fields. merge layers the set fields of another style over this one,
 * and resolve turns the result into an engine style scaled for text size.
 */
#include "toolkit/theme/text_style.h"

namespace toolkit {

TextStyle TextStyle::merge(const TextStyle& other) const {
  TextStyle out = *this;
  // take copies value only when it is set, so an unset field in other never clears a field in this
  // style.
  auto take = [](auto& field, const auto& value) {
    if (value) field = value;
  };
  take(out.color, other.color);
  take(out.fontFamily, other.fontFamily);
  take(out.fontSize, other.fontSize);
  take(out.fontWeight, other.fontWeight);
  take(out.fontStyle, other.fontStyle);
  take(out.letterSpacing, other.letterSpacing);
  take(out.height, other.height);
  take(out.fontFeatures, other.fontFeatures);
  take(out.decoration, other.decoration);
  take(out.decorationColor, other.decorationColor);
  return out;
}

engine::TextStyle TextStyle::resolve(double textScale) const {
  engine::TextStyle out;
  if (color) out.color = *color;
  if (fontFamily) out.fontFamily = *fontFamily;
  // Font size is always scaled, using the engine default when unset. For example, fontSize 14 with
  // textScale 1.5 gives 21.
  out.fontSize = fontSize.value_or(out.fontSize) * textScale;
  if (fontWeight) out.fontWeight = *fontWeight;
  if (fontStyle) out.fontStyle = *fontStyle;
  if (letterSpacing) out.letterSpacing = *letterSpacing;
  if (height) out.height = *height;
  if (fontFeatures) out.fontFeatures = *fontFeatures;
  if (decoration) out.decoration = *decoration;
  if (decorationColor) out.decorationColor = *decorationColor;
  return out;
}

}  // namespace toolkit
