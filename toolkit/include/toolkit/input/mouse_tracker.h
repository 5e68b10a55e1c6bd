// toolkit::MouseTracker: tells mouse regions when a mouse enters, moves
// over and leaves them, also when the regions move under a still mouse
// (checked again after every frame).
#pragma once

#include <functional>
#include <map>
#include <vector>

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
  explicit MouseTracker(std::function<HitTestResult(Offset)> hitTest) : hitTest_(std::move(hitTest)) {}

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

  std::function<HitTestResult(Offset)> hitTest_;
  std::map<int, PointerEvent> devices_;         // device → last event
  std::map<int, std::vector<Region>> regions_;  // device → regions under it
};

}  // namespace toolkit
