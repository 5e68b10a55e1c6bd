// engine::Paint: how a shape, an image or a layer is drawn.
//
// A plain value, copied into the picture with each operation; keep it small
// (the gradient is shared).
#pragma once

#include <memory>
#include <optional>

#include "engine/paint/blend_mode.h"
#include "engine/paint/color.h"
#include "engine/paint/color_filter.h"
#include "engine/paint/gradient.h"
#include "engine/paint/image_filter.h"

namespace engine {

enum class PaintStyle { fill, stroke };
enum class StrokeCap { butt, round, square };
enum class StrokeJoin { miter, round, bevel };
enum class AntiAlias { on, off };
// How images are sampled when scaled: none = nearest pixel, low = bilinear,
// medium/high = smoother (box-filtered when shrinking).
enum class FilterQuality { none, low, medium, high };

struct Paint {
  // Fill or stroke colour; its alpha is also the opacity of an image or of a
  // layer (saveLayer).
  Color color{0xFF000000};
  PaintStyle style = PaintStyle::fill;
  // Stroke width in logical pixels; 0 = one device pixel (hairline).
  double strokeWidth = 0;
  StrokeCap strokeCap = StrokeCap::butt;
  StrokeJoin strokeJoin = StrokeJoin::miter;
  double strokeMiterLimit = 4;
  BlendMode blendMode = BlendMode::srcOver;
  AntiAlias antiAlias = AntiAlias::on;
  FilterQuality filterQuality = FilterQuality::low;
  // Replaces `color` as the source when set (its colours, with the paint's
  // alpha applied on top).
  std::shared_ptr<const Gradient> shader;
  std::optional<ColorFilter> colorFilter;
  // Images and layers: the drawn pixels are filtered (blurred) first.
  std::optional<ImageFilter> imageFilter;
  // Shapes: the coverage is blurred with this sigma (logical pixels), as a
  // box shadow is. 0 = sharp.
  double maskBlurSigma = 0;

  static Paint fill(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
  static Paint stroke(Color c, double width) {
    Paint p;
    p.color = c;
    p.style = PaintStyle::stroke;
    p.strokeWidth = width;
    return p;
  }
  // The paint of a layer drawn at `opacity` (0..1).
  static Paint withOpacity(double opacity) {
    Paint p;
    p.color = Color(0xFF000000).withOpacity(opacity);
    return p;
  }
};

}  // namespace engine
