/*
 * A single global binding that turns raw engine pointer events into toolkit events, giving each
 * down a new pointer id and working out deltas per device. It hit-tests once at the down and
 * reuses that path for the pointer's moves, up and cancel. Each event then goes to the hit targets
 * and to the router. The arena closes after the down has reached everyone and is swept on up.
 * Scrolls are hit-tested afresh and passed to the signal resolver.
 */
#include "toolkit/input/gesture_binding.h"

#include <cassert>

#include "toolkit/layout/render_box.h"

namespace toolkit {

namespace {
// The live binding; only one may exist at a time, as the constructor asserts.
GestureBinding* current = nullptr;
}  // namespace

GestureBinding::GestureBinding(std::function<RenderBox*()> root)
    : root_(std::move(root)), mouseTracker_([this](Offset p) { return hitTest(p); }) {
  assert(!current && "one GestureBinding at a time");
  current = this;
}

GestureBinding::~GestureBinding() {
  // Only clears the slot when this binding still holds it.
  if (current == this) current = nullptr;
}

GestureBinding& GestureBinding::instance() {
  assert(current && "no GestureBinding: create a ViewBinding (or a ViewTester) first");
  return *current;
}

HitTestResult GestureBinding::hitTest(Offset position) const {
  HitTestResult result;
  // With no root callback, or no root, the result is empty and the event reaches no view.
  if (RenderBox* root = root_ ? root_() : nullptr) root->hitTest(result, position);
  return result;
}

PointerEvent GestureBinding::convert(const engine::PointerEvent& raw) {
  PointerEvent event;
  event.phase = raw.phase;
  event.kind = raw.kind;
  event.device = raw.device;
  event.position = raw.position;
  event.buttons = raw.buttons;
  event.scrollDelta = raw.scrollDelta;
  event.timeStamp = raw.timeStamp;
  // Each down gives the device a fresh pointer id, and its later events reuse that id until the
  // next down.
  if (raw.phase == PointerPhase::down) pointerByDevice_[raw.device] = nextPointer_++;
  event.pointer = pointerByDevice_[raw.device];
  auto last = lastPositionByDevice_.find(raw.device);
  // The delta is zero on a down, on a scroll, and on a device's first event, so a gesture never
  // starts with a jump.
  const bool continues =
      last != lastPositionByDevice_.end() && raw.phase != PointerPhase::down && raw.phase != PointerPhase::scroll;
  event.delta = continues ? raw.position - last->second : Offset{};
  lastPositionByDevice_[raw.device] = raw.position;
  // Forgetting the position on exit makes the next entry start with a zero delta.
  if (raw.phase == PointerPhase::exit) lastPositionByDevice_.erase(raw.device);
  // Local values start equal to the global ones. dispatch transforms the event for each hit entry.
  event.localPosition = event.position;
  event.localDelta = event.delta;
  return event;
}

void GestureBinding::dispatch(const PointerEvent& event, const HitTestResult& result) {
  for (const HitTestEntry& entry : result.path()) {
    if (RenderBox* target = entry.liveTarget()) target->handleEvent(event.transformed(entry.transform), entry);
  }
}

void GestureBinding::handlePointerEvent(const engine::PointerEvent& raw) {
  const PointerEvent event = convert(raw);
  if (event.kind == PointerDeviceKind::mouse) mouseTracker_.handleMouseEvent(event);

  switch (event.phase) {
    case PointerPhase::down: {
      // The path is fixed at the down, so later events reach the same targets even after layout
      // changes.
      HitTestResult& path = pathByPointer_[event.pointer] = hitTest(event.position);
      dispatch(event, path);
      // Targets and routes have to add their recognisers before close(), or a sole early member
      // could win before rivals join.
      router_.route(event);
      arena_.close(event.pointer);
      return;
    }
    case PointerPhase::move: {
      auto it = pathByPointer_.find(event.pointer);
      if (it != pathByPointer_.end()) dispatch(event, it->second);
      router_.route(event);
      return;
    }
    case PointerPhase::up:
    case PointerPhase::cancel: {
      auto it = pathByPointer_.find(event.pointer);
      if (it != pathByPointer_.end()) {
        // The path is removed before dispatch, so the map no longer holds it while handlers run.
        const HitTestResult path = std::move(it->second);
        pathByPointer_.erase(it);
        dispatch(event, path);
      }
      router_.route(event);
      // Only up sweeps. A cancelled arena is left to the members rejecting it.
      if (event.phase == PointerPhase::up) arena_.sweep(event.pointer);
      return;
    }
    case PointerPhase::scroll:
      dispatch(event, hitTest(event.position));
      signalResolver_.resolve(event);
      return;
    case PointerPhase::hover:
    case PointerPhase::exit:
      return;
  }
}

}  // namespace toolkit
