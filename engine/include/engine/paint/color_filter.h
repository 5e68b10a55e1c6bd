// engine::ColorFilter: a per-pixel colour change applied to what a paint
// draws (an image, a layer).
#pragma once

#include <array>

#include "engine/paint/blend_mode.h"
#include "engine/paint/color.h"

namespace engine {

struct ColorFilter {
  enum class Kind { mode, matrix };

  Kind kind = Kind::mode;
  // mode: `color` blended over the drawn pixels with `blendMode` as source
  // (srcIn tints: every pixel takes the colour and keeps its own coverage).
  Color color;
  BlendMode blendMode = BlendMode::srcIn;
  // matrix: a 4×5 row-major matrix over un-premultiplied RGBA in 0..255
  // (the fifth column is an offset), as used for greyscale and saturation.
  std::array<float, 20> matrix{};

  static ColorFilter tint(Color c) { return ColorFilter{Kind::mode, c, BlendMode::srcIn, {}}; }
  static ColorFilter mode(Color c, BlendMode m) { return ColorFilter{Kind::mode, c, m, {}}; }
  static ColorFilter colorMatrix(const std::array<float, 20>& m) {
    return ColorFilter{Kind::matrix, {}, BlendMode::srcIn, m};
  }

  friend bool operator==(const ColorFilter&, const ColorFilter&) = default;
};

}  // namespace engine
