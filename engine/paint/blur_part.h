// Engine-private: a part of a reduced blur, equal to the same pixels of the
// whole.
//
// shrinkAndBlur reduces a box by block averages on a grid from its
// top-left corner (or its lead's rows above it), runs three boxes per axis over the reduced copy
// (repeating or fading its edges), and enlarge/enlargeInto mix the two
// reduced pixels around each full-size one. Each step reaches only so far:
// a block holds f pixels, a box pass r reduced pixels each way, a mix one
// reduced pixel. So a change of some input pixels moves only a known part
// of the reduced copy, and of the enlargement; and that part can be
// blurred again from the input around it alone, on the whole box's grid,
// with the whole box's edges, giving the whole blur's bytes.
#pragma once

#include <cstdint>

#include "engine/paint/tile_mode.h"
#include "paint/blur.h"

namespace engine {

// How far one reduced pixel's change spreads along an axis blurred by
// `sigma` on a copy reduced by `factor`: the radii of its three boxes
// added (0 when the axis is not blurred).
int reducedBoxReach(double sigma, int factor);

// What a change of the input pixels `changed` (the box's coordinates)
// reaches. Empty windows when the change is outside the box.
struct BlurPart {
  // The reduced pixels whose blurred value it may move.
  BlurWindow reduced;
  // The full-size pixels those are blurred from: the reduced part grown by
  // the boxes' reach, on the reduction's grid, within the box.
  BlurWindow input;
  // The full-size pixels whose enlargement reads that reduced part.
  BlurWindow output;
};
BlurPart blurPartReached(const ReducedBlur& blur, BlurWindow changed);

// The farthest a change of one input pixel moves the enlarged output along
// an axis of `size` pixels blurred by `sigma` on a copy reduced by
// `factor`, in full-size pixels (the largest distance between a changed
// pixel and an output pixel it moves, over the places of the pixel on the
// grid), away from the box's edges.
int blurChangeReach(double sigma, int factor);

// Blurs again the reduced pixels `reduced` of `blur`'s reduced copy `dst`
// (`dstStride` bytes a row; the others are left as they are) from the
// input pixels they are made of (blurPartReached's `input` for the part),
// `src` being the box's top-left pixel: the same bytes as shrinkAndBlur of
// the whole box gives there.
void shrinkAndBlurPart(const std::uint8_t* src, int srcStride, int channels, const ReducedBlur& blur, TileMode tile,
                       BlurWindow reduced, std::uint8_t* dst, int dstStride, BlurKernels kernels = BlurKernels::vector);

}  // namespace engine
