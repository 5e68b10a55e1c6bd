// toolkit::MouseTracker: tells mouse regions when a mouse enters, moves
// over and leaves them, also when the regions move under a still mouse
// (checked again after every frame).
//
// A wheel turn holds what the mouse is over: the rows a list scrolls under
// a still pointer are not entered and left while the wheel turns (each
// would be drawn again in every scrolled frame). Once the wheel has rested
// for kWheelRest, or the mouse moves or presses, the regions under it are
// looked up again.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/timer.h"
#include "toolkit/input/hit_test_result.h"
#include "toolkit/input/pointer_event.h"

namespace toolkit {

// Implemented by render boxes that want mouse enter/hover/exit events.
class MouseTrackerAnnotation {
 public:
  virtual void onMouseEnter(const PointerEvent& event) = 0;
  virtual void onMouseHover(const PointerEvent& event) = 0;
  virtual void onMouseExit(const PointerEvent& event) = 0;

 protected:
  ~MouseTrackerAnnotation() = default;
};

class MouseTracker {
 public:
  // How long the wheel rests before what lies under the mouse counts again.
  static constexpr engine::Duration kWheelRest = std::chrono::milliseconds(100);

  explicit MouseTracker(std::function<HitTestResult(Offset)> hitTest) : hitTest_(std::move(hitTest)) {}
  ~MouseTracker() { rest_.cancel(); }
  MouseTracker(const MouseTracker&) = delete;
  MouseTracker& operator=(const MouseTracker&) = delete;

  // Every event of a mouse (hover, move, down, up, exit).
  void handleMouseEvent(const PointerEvent& event);
  // The tree changed: regions may have moved under the mice.
  void updateAfterFrame();
  bool hasMouse() const { return !devices_.empty(); }

 private:
  struct Region {
    MouseTrackerAnnotation* annotation;
    HitTestEntry entry;
  };
  std::vector<Region> regionsAt(Offset position) const;
  void update(const PointerEvent& event, std::vector<Region> now, bool hover);
  // Holds what `device` is over until the wheel rests.
  void hold(int device);

  std::function<HitTestResult(Offset)> hitTest_;
  std::map<int, PointerEvent> devices_;         // device → last event
  std::map<int, std::vector<Region>> regions_;  // device → regions under it
  std::set<int> held_;                          // devices whose wheel turns
  engine::Timer rest_;
};

}  // namespace toolkit
