// On Windows: Direct2D draws into WIC bitmaps only where Wine has a display
// (its render targets need Direct3D, which the null graphics driver does
// not give). Without one, a program that includes this skips its tests,
// saying why, rather than fail on every picture.
#pragma once

#if defined(_WIN32)
#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"
#include "support/wine.h"

namespace engine::testing {

class Direct2DCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!underWine()) return;
    try {
      engine::Canvas canvas;
      (void)engine::Rasterizer::toImage(canvas.finishRecording(), {1, 1}, 1);
    } catch (const engine::Error& e) {
      GTEST_SKIP() << "Direct2D cannot draw here (" << e.what()
                   << "): under Wine it needs a display (an X server and Wine's X11 driver)";
    }
  }
};

inline const auto* const kDirect2DCheck = ::testing::AddGlobalTestEnvironment(new Direct2DCheck);

}  // namespace engine::testing
#endif
