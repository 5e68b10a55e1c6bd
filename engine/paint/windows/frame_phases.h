// Engine-private (Windows): where the Direct2D rasterizer's time goes, by
// phase, for the frame benchmark (bench/windows/). Each phase's time is its
// own: a readback inside a CPU effect counts as a readback only. Drawing
// (Direct2D's shapes, pictures and text) is what the others leave of a
// frame. UI thread only; the counting costs a clock read at each change of
// phase.
#pragma once

#include <array>
#include <cstddef>

#include "engine/export.h"

namespace engine::d2d {

enum class Phase : std::size_t {
  // Making a WIC bitmap and a render target over it.
  targets,
  // Taking Direct2D's pixels out (EndDraw and the copy out of the bitmap).
  readbacks,
  // Work on pixels by the CPU: blurs, blends, mixes by coverage, fills.
  effects,
  // Putting pixels the CPU changed back into a render target.
  uploads,
};
inline constexpr std::size_t kPhases = 4;

struct FramePhases {
  std::array<double, kPhases> ms{};
  std::array<int, kPhases> times{};
};

// What was counted since the last call, and a new start.
ENGINE_API FramePhases takeFramePhases();

// Counts the time until its end towards `phase`, setting aside the phase
// it interrupts.
class PhaseScope {
 public:
  explicit PhaseScope(Phase phase);
  ~PhaseScope();
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

 private:
  int previous_;
};

}  // namespace engine::d2d
