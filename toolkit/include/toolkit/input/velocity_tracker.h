// toolkit::VelocityTracker: estimates a pointer's velocity from its recent
// positions (a least-squares line over the last 100 ms; a pause of more
// than 40 ms before the end means the pointer stopped).
#pragma once

#include <array>
#include <cstddef>

#include "engine/async/event_loop.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct Velocity {
  Offset pixelsPerSecond;
  friend bool operator==(const Velocity&, const Velocity&) = default;
};

class VelocityTracker {
 public:
  void addPosition(engine::TimePoint time, Offset position);
  // Zero when there is too little to go on.
  Velocity velocity() const;

 private:
  struct Sample {
    engine::TimePoint time;
    Offset position;
  };
  static constexpr std::size_t kHistory = 20;
  std::array<Sample, kHistory> samples_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

}  // namespace toolkit
