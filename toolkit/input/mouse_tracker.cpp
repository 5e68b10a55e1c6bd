/*
 * Tracks, for each mouse device, its last event and the mouse regions under it, and sends enter,
 * exit and hover callbacks as they change. handleMouseEvent hit-tests the pointer position, and
 * update compares the new list of annotated boxes with the stored one. A scroll-wheel event holds
 * its device. While held, updateAfterFrame leaves the device's regions alone until kWheelRest
 * passes with no wheel event. The timer then clears every hold and updates all devices.
 */
#include "toolkit/input/mouse_tracker.h"

#include <algorithm>

#include "toolkit/layout/render_box.h"

namespace toolkit {

std::vector<MouseTracker::Region> MouseTracker::regionsAt(Offset position) const {
  std::vector<Region> found;
  const HitTestResult result = hitTest_(position);
  for (const HitTestEntry& entry : result.path()) {
    RenderBox* box = entry.liveTarget();
    // dynamic_cast of a null target yields null, so destroyed boxes and boxes without the
    // annotation are skipped; the hit path's order is kept.
    if (auto* annotation = dynamic_cast<MouseTrackerAnnotation*>(box)) found.push_back(Region{annotation, entry});
  }
  return found;
}

void MouseTracker::handleMouseEvent(const PointerEvent& event) {
  if (event.phase == PointerPhase::exit) {
    // An exit sends exit callbacks to every region still under the device, and then all of that
    // device's state is dropped.
    update(event, {}, false);
    devices_.erase(event.device);
    regions_.erase(event.device);
    held_.erase(event.device);
    return;
  }
  // A wheel turned somewhere else than the mouse was (it moved with no
  // event of its own) first finds what it is over there.
  const auto last = devices_.find(event.device);
  // A device seen for the first time counts as moved.
  const bool moved = last == devices_.end() || last->second.position != event.position;
  devices_[event.device] = event;
  // The hold needs an event loop for its timer; without one, a scroll is handled like any other
  // event.
  const bool wheel = event.phase == PointerPhase::scroll && engine::EventLoop::currentOrNull();
  if (!wheel || moved) {
    const bool hover = event.phase == PointerPhase::hover || event.phase == PointerPhase::move;
    // Only hover and move phases send onMouseHover; other phases still update enters and exits.
    update(event, regionsAt(event.position), hover);
  }
  if (wheel) {
    // Each wheel event restarts the rest timer; any other event from this device ends its hold.
    hold(event.device);
  } else {
    held_.erase(event.device);
  }
}

void MouseTracker::hold(int device) {
  held_.insert(device);
  // One timer serves all devices, so a new wheel event on any device delays the update for all of
  // them.
  rest_.cancel();
  rest_ = engine::Timer::start(kWheelRest, [this] {
    held_.clear();
    updateAfterFrame();
  });
}

void MouseTracker::updateAfterFrame() {
  for (auto& [device, last] : devices_) {
    // Each device that is not held is tested again at its last position, because the content under
    // a still mouse may have changed.
    if (held_.contains(device)) continue;
    PointerEvent still = last;
    still.phase = PointerPhase::hover;
    still.delta = {};
    // Passes hover as false, so this synthetic event produces only enters and exits.
    update(still, regionsAt(still.position), false);
  }
}

void MouseTracker::update(const PointerEvent& event, std::vector<Region> now, bool hover) {
  // A reference into regions_, so assigning to before replaces the stored list for this device.
  std::vector<Region>& before = regions_[event.device];
  auto contains = [](const std::vector<Region>& list, const Region& r) {
    return std::any_of(list.begin(), list.end(), [&r](const Region& x) { return x.entry.target == r.entry.target; });
  };
  // Exits innermost first, enters outermost first.
  for (const Region& old : before) {
    // Boxes destroyed since the last update get no exit callback.
    if (old.entry.alive.expired() || contains(now, old)) continue;
    old.annotation->onMouseExit(event.transformed(old.entry.transform));
  }
  const std::vector<Region> previous = before;
  // Stored before the enter callbacks run, so an update triggered from inside a callback compares
  // against the new list.
  before = now;
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (it->entry.alive.expired()) continue;
    if (!contains(previous, *it)) it->annotation->onMouseEnter(event.transformed(it->entry.transform));
  }
  if (!hover) return;
  for (const Region& region : now) {
    if (!region.entry.alive.expired()) region.annotation->onMouseHover(event.transformed(region.entry.transform));
  }
}

}  // namespace toolkit
