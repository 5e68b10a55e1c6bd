// Engine-private (Linux): small bridges between engine paint values and
// cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "engine/image/image.h"
#include "engine/paint/blend_mode.h"
#include "engine/paint/color_filter.h"
#include "engine/paint/paint.h"
#include "engine/paint/path.h"

namespace engine::cairo {

cairo_operator_t operatorOf(BlendMode mode);
void setColor(cairo_t* cr, Color c);
// Sets the paint's colour or gradient as the source (gradients in the
// current user space).
void setSource(cairo_t* cr, const Paint& paint);
void appendPath(cairo_t* cr, const Path& path);
// Stroke settings; a zero width is one device pixel.
void setStroke(cairo_t* cr, const Paint& paint);
// A cairo surface over the image's pixels, without copying (read only).
cairo_surface_t* surfaceOf(const Image& image);
// Applies `filter` to every pixel of an ARGB32 image surface, in place.
void applyColorFilter(cairo_surface_t* surface, const ColorFilter& filter);
// Blurs an ARGB32 or A8 image surface in place (sigmas in pixels).
void blurSurface(cairo_surface_t* surface, double sigmaX, double sigmaY, TileMode tile);
// `copy` (reduced by `factor`) enlarged back to `width` × `height`. Our
// own enlargement: pixman's bilinear scaling under a clip is several times
// slower than blitting a ready full-size surface.
cairo_surface_t* enlarged(cairo_surface_t* copy, int factor, int width, int height);

// How much of each pixel of the box [x0, x1) × [y0, y1) of the group
// target's pixels the current clip of `cr` lets through, one byte a pixel
// (`stride` bytes a row). No bytes (data() null) when the clip is a
// pixel-aligned rectangle: all of the box; `empty` when it covers none.
struct ClipCoverage {
  std::vector<std::uint8_t> pixels;
  int stride = 0;
  bool empty = false;
  const std::uint8_t* data() const { return pixels.empty() ? nullptr : pixels.data(); }
};
ClipCoverage clipCoverage(cairo_t* cr, int x0, int y0, int x1, int y1);

}  // namespace engine::cairo
