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
#include "engine/paint/pixel_rect.h"
#include "paint/blur.h"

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

// The pixels a device-space rectangle covers whole.
PixelRect coveredPixels(const Rect& r);
// Whether `m` only scales and moves (a rectangle stays one).
bool axisAligned(const cairo_matrix_t& m);
// Device pixels that `outline`, added as a clip under the matrix `m`, lets
// through whole: a box found for a convex outline under an axis-aligned
// matrix; none (an empty box) otherwise.
PixelRect coveredByOutline(const Path& outline, const cairo_matrix_t& m);

// Enlarges a blurred copy (`sw` pixels a row, made by shrinkAndBlur by
// `factor` from the target's pixels `read`) straight into the pixels of the
// target's `area` under the current clip of `cr`: in `covered` (target
// pixels the clip lets through whole) the copy replaces the pixels, in the
// rest of the area the clip's coverage, painted by cairo for those parts
// alone, mixes it in.
void enlargeUnderClip(cairo_t* cr, const std::uint8_t* copy, int sw, int factor, PixelRect read, PixelRect area,
                      PixelRect covered, unsigned char* pixels, int stride, BlurKernels kernels = BlurKernels::vector);

}  // namespace engine::cairo
