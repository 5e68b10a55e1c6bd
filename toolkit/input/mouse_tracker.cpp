#include "toolkit/input/mouse_tracker.h"

#include <algorithm>

#include "toolkit/layout/render_box.h"

namespace toolkit {

std::vector<MouseTracker::Region> MouseTracker::regionsAt(Offset position) const {
  std::vector<Region> found;
  const HitTestResult result = hitTest_(position);
  for (const HitTestEntry& entry : result.path()) {
    RenderBox* box = entry.liveTarget();
    if (auto* annotation = dynamic_cast<MouseTrackerAnnotation*>(box)) found.push_back(Region{annotation, entry});
  }
  return found;
}

void MouseTracker::handleMouseEvent(const PointerEvent& event) {
  if (event.phase == PointerPhase::exit) {
    update(event, {}, false);
    devices_.erase(event.device);
    regions_.erase(event.device);
    return;
  }
  devices_[event.device] = event;
  const bool hover = event.phase == PointerPhase::hover || event.phase == PointerPhase::move;
  update(event, regionsAt(event.position), hover);
}

void MouseTracker::updateAfterFrame() {
  for (auto& [device, last] : devices_) {
    PointerEvent still = last;
    still.phase = PointerPhase::hover;
    still.delta = {};
    update(still, regionsAt(still.position), false);
  }
}

void MouseTracker::update(const PointerEvent& event, std::vector<Region> now, bool hover) {
  std::vector<Region>& before = regions_[event.device];
  auto contains = [](const std::vector<Region>& list, const Region& r) {
    return std::any_of(list.begin(), list.end(), [&r](const Region& x) { return x.entry.target == r.entry.target; });
  };
  // Exits innermost first, enters outermost first.
  for (const Region& old : before) {
    if (old.entry.alive.expired() || contains(now, old)) continue;
    old.annotation->onMouseExit(event.transformed(old.entry.transform));
  }
  const std::vector<Region> previous = before;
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
