// Engine-private: compositing and colour filters on premultiplied ARGB32
// pixels, for the rasterizers that do these steps on the CPU (Windows does
// all of them; cairo takes the colour matrix from here).
#pragma once

#include <cstdint>

#include "engine/paint/blend_mode.h"
#include "engine/paint/color.h"
#include "engine/paint/color_filter.h"

namespace engine::pixels {

// Composites `count` source pixels onto `dst` with `mode`, the source first
// multiplied by `alpha` (0..255); where `coverage` is given (one byte a
// pixel) the result is mixed with what was there by it, as a clip's edge
// mixes. `src` null: every source pixel is `solid` (premultiplied).
void blend(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t solid, int count, BlendMode mode, int alpha,
           const std::uint8_t* coverage);

// Mixes `count` pixels of `over` into `dst` by `coverage` (255: `over`'s).
void mix(std::uint32_t* dst, const std::uint32_t* over, const std::uint8_t* coverage, int count);

// Applies a colour matrix (ColorFilter::Kind::matrix) to `width` × `height`
// pixels, rows `stride` bytes apart, in place.
void applyColorMatrix(std::uint8_t* data, int width, int height, int stride, const ColorFilter& filter);

// Applies `filter` (either kind) to the pixels, in place.
void applyColorFilter(std::uint8_t* data, int width, int height, int stride, const ColorFilter& filter);

}  // namespace engine::pixels
