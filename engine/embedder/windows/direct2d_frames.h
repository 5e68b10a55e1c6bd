// Engine-private (Windows): the view's frames drawn by the engine's
// Direct2D rasterizer.
#pragma once

#include "embedder/windows/win32_platform_view.h"

namespace engine {

// A FrameRasterizer over a Rasterizer of its own (so frames redraw only what
// changed). Where Direct2D cannot draw (under Wine without a display), the
// frame is the background.
FrameRasterizer direct2DFrames();

}  // namespace engine
