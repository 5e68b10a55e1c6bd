// The engine's blur before its kernels ran on 32-byte vectors (see
// blur_before.cpp): the same functions as paint/blur.h.
#pragma once

#include <cstdint>

#include "paint/blur.h"

namespace blur_before {

// Blurs `data` in place, with a separate sigma for each axis; `kernels` defaults to `vector`, like
// the other defaulted declarations here.
void gaussianBlur(std::uint8_t* data, int width, int height, int stride, int channels, double sigmaX,
                  double sigmaY, engine::TileMode tile, engine::BlurKernels kernels = engine::BlurKernels::vector);
int blurMargin(double sigma);
int blurReduction(double sigmaX, double sigmaY, int width, int height);
double reducedSigma(double sigma, int factor);
// Reads `src` and writes a reduced, blurred copy to `dst`. In the benchmark, the caller gives
// `dst` room for (width + factor - 1) / factor by (height + factor - 1) / factor pixels, e.g. 1280
// at factor 3 gives 427.
void shrinkAndBlur(const std::uint8_t* src, int width, int height, int srcStride, int channels, int factor,
                   double sigmaX, double sigmaY, engine::TileMode tile, std::uint8_t* dst, int dstStride,
                   engine::BlurKernels kernels = engine::BlurKernels::vector);
void enlarge(const std::uint8_t* src, int srcStride, int channels, int factor, std::uint8_t* dst, int width,
             int height, int dstStride, engine::BlurKernels kernels = engine::BlurKernels::vector);
// Unlike `enlarge`, it takes a `window` and a `coverage` mask; the benchmark passes nullptr and 0
// for the mask.
void enlargeInto(const std::uint8_t* src, int srcStride, int channels, int factor, int width, int height,
                 engine::BlurWindow window, std::uint8_t* dst, int dstStride, const std::uint8_t* coverage,
                 int coverageStride, engine::BlurKernels kernels = engine::BlurKernels::vector);

}  // namespace blur_before
