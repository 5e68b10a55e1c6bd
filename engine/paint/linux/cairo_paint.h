// Engine-private (Linux): small bridges between engine paint values and
// cairo.
#pragma once

#include <cairo.h>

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

}  // namespace engine::cairo
