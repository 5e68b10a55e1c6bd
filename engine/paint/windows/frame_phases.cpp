// The rasterizer's phases, timed with the performance counter.
#include "paint/windows/frame_phases.h"

#include <windows.h>

namespace engine::d2d {
namespace {

constexpr int kNone = -1;

struct Counting {
  std::array<LONGLONG, kPhases> ticks{};
  FramePhases counted;
  int current = kNone;
  LONGLONG since = 0;
};

Counting& counting() {
  static Counting state;
  return state;
}

LONGLONG now() {
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return t.QuadPart;
}

// The time since the last switch goes to the phase being left, then the new phase's count starts.
void switchTo(int phase) {
  Counting& c = counting();
  const LONGLONG t = now();
  if (c.current != kNone) c.ticks[std::size_t(c.current)] += t - c.since;
  c.since = t;
  c.current = phase;
}

}  // namespace

FramePhases takeFramePhases() {
  Counting& c = counting();
  // Switching to the same phase closes its running interval, so time up to now is counted without
  // leaving it.
  switchTo(c.current);
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  FramePhases taken = c.counted;
  for (std::size_t i = 0; i < kPhases; ++i) {
    // Ticks become milliseconds: 30000 ticks at a 10 MHz frequency are 3 ms.
    taken.ms[i] = double(c.ticks[i]) * 1000.0 / double(frequency.QuadPart);
    c.ticks[i] = 0;
  }
  c.counted = {};
  return taken;
}

// The interrupted phase is kept so the destructor resumes it; nested scopes count time only to the
// innermost.
PhaseScope::PhaseScope(Phase phase) : previous_(counting().current) {
  ++counting().counted.times[std::size_t(phase)];
  switchTo(int(phase));
}

PhaseScope::~PhaseScope() { switchTo(previous_); }

}  // namespace engine::d2d
