// toolkit::DragGestureRecognizer: a pointer that moves past the slop along
// an axis (horizontal, vertical) or in any direction (free, a "pan").
//
// It accepts as soon as the pointer has moved far enough, so a drag beats a
// tap that is still waiting. onStart reports where the pointer went down;
// the movement up to acceptance arrives in the first onUpdate. onEnd carries
// the release velocity when it was a fling (zero otherwise).
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "toolkit/input/gesture_recognizer.h"
#include "toolkit/input/velocity_tracker.h"

namespace toolkit {

enum class DragAxis { horizontal, vertical, free };

inline constexpr double kMinFlingVelocity = 50;  // logical pixels per second
inline constexpr double kMaxFlingVelocity = 8000;
inline constexpr double kPanSlop = 36;  // touch; a mouse uses 2

struct DragStartDetails {
  Offset globalPosition;
  Offset localPosition;
  engine::TimePoint sourceTimeStamp;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
};

struct DragUpdateDetails {
  Offset delta;
  // The delta along the axis (horizontal, vertical drags only).
  std::optional<double> primaryDelta;
  Offset globalPosition;
  Offset localPosition;
  engine::TimePoint sourceTimeStamp;
};

struct DragEndDetails {
  Velocity velocity;
  std::optional<double> primaryVelocity;
};

class DragGestureRecognizer final : public GestureRecognizer {
 public:
  explicit DragGestureRecognizer(DragAxis axis) : axis_(axis) {}
  ~DragGestureRecognizer() override;

  DragAxis axis() const { return axis_; }

  std::function<void(const DragStartDetails&)> onStart;
  std::function<void(const DragUpdateDetails&)> onUpdate;
  std::function<void(const DragEndDetails&)> onEnd;
  std::function<void()> onCancel;

  void addPointer(const PointerEvent& down) override;
  void acceptGesture(int pointer) override;
  void rejectGesture(int pointer) override;

 protected:
  void handleEvent(const PointerEvent& event) override;
  void didStopTrackingLastPointer(int pointer) override;

 private:
  enum class State { ready, possible, accepted };
  Offset projected(Offset delta) const;
  std::optional<double> primaryOf(Offset delta) const;
  bool pastSlop(PointerDeviceKind kind) const;
  void giveUpPointer(int pointer);

  DragAxis axis_;
  State state_ = State::ready;
  PointerEvent initial_;
  PointerEvent last_;
  Offset pendingDelta_;
  Offset pendingLocalDelta_;
  std::map<int, VelocityTracker> trackers_;
  std::set<int> acceptedPointers_;
};

}  // namespace toolkit
