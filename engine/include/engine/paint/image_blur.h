// engine::blurImage: a Gaussian blur of an image's own pixels, made once
// and kept, for a picture that would otherwise be blurred in every frame
// (a blurred cover behind a page).
#pragma once

#include "engine/export.h"
#include "engine/image/image.h"
#include "engine/paint/tile_mode.h"

namespace engine {

// A copy of `image` blurred with standard deviations in image pixels (no
// pixel ratio is applied: blur a picture made for the display at sigma ×
// ratio). It is the blur of image filters and backdrops (three box passes
// per axis, on a reduced copy for large sigmas), so it looks the same.
// clamp repeats the edge pixels outward, so an opaque picture stays opaque
// up to its edges; decal fades them into transparency. The copy keeps the
// image's size and scale(); an empty image, or sigmas below 0.3, give the
// image itself.
[[nodiscard]] ENGINE_API Image blurImage(const Image& image, double sigmaX, double sigmaY,
                                         TileMode tile = TileMode::clamp);

}  // namespace engine
