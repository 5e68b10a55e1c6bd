// Engine-private: a fast Gaussian blur on pixel buffers.
//
// Three successive box blurs per axis approximate a Gaussian closely; each
// pass costs the same whatever the radius (a sliding sum), and passes run
// over whole rows so memory is read in order. Large blurs run on a copy
// reduced by a power of two and are enlarged back bilinearly. Reducing, the box
// passes and enlarging run on vectors of pixels (GCC/clang vector types, 32
// bytes on CPUs with AVX2, 16 elsewhere; plain code where those are missing).
#pragma once

#include <cstdint>

#include "engine/paint/tile_mode.h"

namespace engine {

// Which code runs the per-pixel steps (reducing, the box passes, widening
// and mixing rows when enlarging): vectors of pixels, or the plain
// one-pixel-at-a-time code every vector width must match exactly (kept as
// the reference, for boxes wider than 201 pixels and for compilers without
// vector types).
enum class BlurKernels {
  vector,    // the widest vectors this CPU runs (what the engine uses)
  vector16,  // 16-byte vectors (SSE2 on x86)
  avx2,      // 32-byte vectors, on x86 CPUs with AVX2
  scalar,    // the plain reference
};

// The kernels a request runs here: `vector` is avx2 where the CPU has it
// (asked of the CPU at the first blur) and vector16 elsewhere; a request
// this CPU or build cannot run (avx2 without AVX2, any vectors without
// vector types) falls back to the widest it can.
[[nodiscard]] BlurKernels resolveBlurKernels(BlurKernels kernels);

// Blurs `channels`-byte pixels (4 = premultiplied ARGB32, 1 = A8) in place.
// `stride` is in bytes; sigmas in pixels (below 0.3 an axis is left alone).
// clamp repeats the edge pixels outward; decal treats outside as transparent.
void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX, double sigmaY,
                  TileMode tile, BlurKernels kernels = BlurKernels::vector);

// How far (in pixels) a blur of `sigma` spreads: 3σ rounded up.
int blurMargin(double sigma);

// Blurs can run on a copy shrunk by this power of two (1 to 16; block
// averages): the result is smooth, so scaling it back up bilinearly loses
// nothing visible, and the work drops by factor². The largest factor at
// which each blurred axis still reaches its sigma closely (the boxes on the
// copy are whole odd widths, at least 1, 3 and 3 pixels); the copy keeps at
// least 4 pixels a side.
int blurReduction(double sigmaX, double sigmaY, int width, int height);
// The sigma to blur a copy reduced by `factor` with, so that the reduction's
// block averages and the bilinear enlargement (which spread the picture too)
// and the blur together spread it by `sigma` full-size pixels. 0 when the
// axis is not blurred (sigma below 0.3).
double reducedSigma(double sigma, int factor);
// The widths (odd, from 1) of the three boxes a blur of `sigma` runs.
void blurBoxWidths(double sigma, int out[3]);

// Shrinks `src` (width × height, `channels` bytes per pixel) by `factor`
// into `dst` (ceil(width/factor) × ceil(height/factor), `dstStride` bytes
// a row) and blurs it there with reducedSigma().
void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, TileMode tile, std::uint8_t* dst, int dstStride,
                   BlurKernels kernels = BlurKernels::vector);

// A box blurred on a reduced copy: width × height full-size pixels,
// reduced by `factor`, blurred by sigmaX and sigmaY (full-size pixels).
// Its blocks are counted from `lead` rows above its first row (0 to
// factor − 1): the first block averages only the rows the box has, as the
// last one does where the height is not a multiple of the factor. A box cut
// by its target's top edge keeps its blocks on its content so (a glass
// panel leaving a page over the window's top).
struct ReducedBlur {
  int width = 0, height = 0, factor = 1;
  double sigmaX = 0, sigmaY = 0;
  int lead = 0;
  int reducedWidth() const { return (width + factor - 1) / factor; }
  int reducedHeight() const { return (height + lead + factor - 1) / factor; }
};

// shrinkAndBlur of the box `box` describes, `src` its first row.
void shrinkAndBlur(const std::uint8_t* src, int srcStride, int channels, const ReducedBlur& box, TileMode tile,
                   std::uint8_t* dst, int dstStride, BlurKernels kernels = BlurKernels::vector);

// A part of the full-size frame an enlargement is made for: columns
// [x0, x1) and rows [y0, y1) of the width × height it was reduced from.
struct BlurWindow {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Enlarges a copy made by shrinkAndBlur back to `width` × `height`
// (bilinear, sample centres aligned).
void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width, int height,
             int dstStride, BlurKernels kernels = BlurKernels::vector);

// Enlarges only `window` of it and puts it straight into `dst` (the
// window's top-left pixel, `dstStride` bytes a row): where `coverage` (one
// byte per window pixel, `coverageStride` bytes a row) is 255 the result
// replaces the pixel, where it is 0 the pixel stays, in between they mix
// (a clip's antialiased edge). No coverage = every pixel replaced.
void enlargeInto(const std::uint8_t* src, int srcStride, int channels, int factor, int width, int height,
                 BlurWindow window, std::uint8_t* dst, int dstStride, const std::uint8_t* coverage, int coverageStride,
                 BlurKernels kernels = BlurKernels::vector);

}  // namespace engine
