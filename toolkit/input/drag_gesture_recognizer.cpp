/*
 * A drag recogniser holds a primary-button pointer as possible, adds up its movement until it
 * passes the slop for its axis and pointer kind, and then claims the gesture. Once accepted it
 * reports a start, replays the movement buffered before acceptance, and sends each later move as
 * an update. When tracking ends it reports an end with a clamped fling velocity, or cancels if the
 * drag never won. state_ goes from ready to possible to accepted and back to ready, and trackers_
 * keep positions per pointer for the velocity.
 */
#include "toolkit/input/drag_gesture_recognizer.h"

#include <algorithm>
#include <cmath>

#include "toolkit/input/tap_gesture_recognizer.h"

namespace toolkit {

namespace {

// A mouse is precise: a drag starts after a pixel or two.
constexpr double kPreciseHitSlop = 1;
constexpr double kPrecisePanSlop = 2;
// A fling must travel further than its kind of pointer wobbles: a finger
// 18 px, a mouse or a trackpad a pixel (a short flick of either is meant).
constexpr double kMinFlingDistance = kTouchSlop;
constexpr double kPreciseMinFlingDistance = kPreciseHitSlop;

// Euclidean length, used for free pans, where there is no single axis to measure along.
double length(Offset o) { return std::hypot(o.x, o.y); }

}  // namespace

DragGestureRecognizer::~DragGestureRecognizer() = default;

// Drops the component across the axis, so a vertical drag reports only y; a free pan keeps both.
Offset DragGestureRecognizer::projected(Offset delta) const {
  switch (axis_) {
    case DragAxis::horizontal:
      return {delta.x, 0};
    case DragAxis::vertical:
      return {0, delta.y};
    case DragAxis::free:
      return delta;
  }
  // Only reached for a value outside the three axes.
  return delta;
}

// The signed distance along the axis; nullopt for a free pan, which tells callers to use the
// vector length instead.
std::optional<double> DragGestureRecognizer::primaryOf(Offset delta) const {
  switch (axis_) {
    case DragAxis::horizontal:
      return delta.x;
    case DragAxis::vertical:
      return delta.y;
    case DragAxis::free:
      return std::nullopt;
  }
  return std::nullopt;
}

// Axis drags count only movement along their axis, so a vertical drag of (30, 1) from a mouse
// moves 1, which is not past kPreciseHitSlop. Free pans use the Euclidean length against the pan
// slop.
bool DragGestureRecognizer::pastSlop(PointerDeviceKind kind) const {
  const bool precise = kind == PointerDeviceKind::mouse || kind == PointerDeviceKind::trackpad;
  if (axis_ == DragAxis::free) return length(pendingDelta_) > (precise ? kPrecisePanSlop : kPanSlop);
  // Safe to dereference because the free axis returned above.
  const double moved = std::fabs(*primaryOf(pendingDelta_));
  return moved > (precise ? kPreciseHitSlop : kTouchSlop);
}

void DragGestureRecognizer::addPointer(const PointerEvent& down) {
  // Downs without the primary button are ignored completely, so they are never tracked.
  if (!(down.buttons & kPrimaryButton)) return;
  startTrackingPointer(down.pointer, down.transform);
  // The down seeds the velocity tracker, giving the fling measurement its starting point.
  trackers_[down.pointer].addPosition(down.timeStamp, down.position);
  // Only the first pointer starts a drag. initial_ keeps the start position and time for onStart
  // and the fling distance, and the buffers restart at zero.
  if (state_ == State::ready) {
    state_ = State::possible;
    initial_ = down;
    last_ = down;
    pendingDelta_ = {};
    pendingLocalDelta_ = {};
    return;
  }
  // Another finger joins a drag that already won: it is ours too.
  if (state_ == State::accepted) resolvePointer(down.pointer, GestureDisposition::accepted);
}

void DragGestureRecognizer::handleEvent(const PointerEvent& event) {
  // Downs are not added here, because addPointer already recorded them.
  if (event.phase == PointerPhase::move || event.phase == PointerPhase::up) {
    trackers_[event.pointer].addPosition(event.timeStamp, event.position);
  }
  if (event.phase == PointerPhase::move) {
    last_ = event;
    // After acceptance each move goes straight out as its own update, and nothing is buffered.
    if (state_ == State::accepted) {
      if (onUpdate) {
        onUpdate(DragUpdateDetails{projected(event.localDelta), primaryOf(event.localDelta), event.position,
                                   event.localPosition, event.timeStamp});
      }
      return;
    }
    // Both deltas accumulate. The global one decides the slop, and the local one is replayed as
    // the first update on acceptance.
    pendingDelta_ = pendingDelta_ + event.delta;
    pendingLocalDelta_ = pendingLocalDelta_ + event.localDelta;
    // The arena may grant this later rather than now, for example while it is still open.
    if (pastSlop(event.kind)) resolve(GestureDisposition::accepted);
    return;
  }
  // Ending a pointer that never won also rejects it in its arena.
  if (event.phase == PointerPhase::up || event.phase == PointerPhase::cancel) giveUpPointer(event.pointer);
}

// Can run once per pointer. acceptedPointers_ records each one so giveUpPointer will not reject
// it. Only the first acceptance fires onStart and replays the buffer: a horizontal drag that
// buffered (12, 5) sends one update of (12, 0) with primary 12, so the content catches up with the
// finger.
void DragGestureRecognizer::acceptGesture(int pointer) {
  GestureRecognizer::acceptGesture(pointer);
  acceptedPointers_.insert(pointer);
  if (state_ == State::accepted) return;
  state_ = State::accepted;
  const Offset delta = pendingLocalDelta_;
  pendingDelta_ = {};
  pendingLocalDelta_ = {};
  if (onStart) {
    onStart(DragStartDetails{initial_.position, initial_.localPosition, initial_.timeStamp, initial_.kind});
  }
  const Offset along = projected(delta);
  // An all-zero buffer, possible when acceptance comes without movement, sends no update.
  if ((along.x != 0 || along.y != 0) && onUpdate) {
    onUpdate(DragUpdateDetails{along, primaryOf(delta), last_.position, last_.localPosition, last_.timeStamp});
  }
}

void DragGestureRecognizer::rejectGesture(int pointer) {
  GestureRecognizer::rejectGesture(pointer);
  giveUpPointer(pointer);
}

void DragGestureRecognizer::giveUpPointer(int pointer) {
  stopTrackingPointer(pointer);
  // Pointers that were never accepted are rejected in their arena, so rival members can win it.
  if (acceptedPointers_.erase(pointer) == 0) resolvePointer(pointer, GestureDisposition::rejected);
}

void DragGestureRecognizer::didStopTrackingLastPointer(int pointer) {
  // The state resets before any callback runs, so a callback sees the recogniser ready again.
  const State state = std::exchange(state_, State::ready);
  // Still possible means the drag never passed the slop, so it gives up and cancels.
  if (state == State::possible) {
    resolve(GestureDisposition::rejected);
    if (onCancel) onCancel();
  } else if (state == State::accepted && onEnd) {
    // The velocity comes only from the pointer passed in; the other trackers are discarded below.
    Velocity v = trackers_[pointer].velocity();
    DragEndDetails details;
    const Offset moved = last_.position - initial_.position;
    const std::optional<double> primary = primaryOf(v.pixelsPerSecond);
    const double speed = primary ? std::fabs(*primary) : length(v.pixelsPerSecond);
    // The distance runs from the first down to the last move, along the axis when there is one.
    const double distance = primaryOf(moved) ? std::fabs(*primaryOf(moved)) : length(moved);
    const bool precise = last_.kind == PointerDeviceKind::mouse || last_.kind == PointerDeviceKind::trackpad;
    // A fling needs both enough speed and enough travel. A mouse needs only a pixel of travel, so
    // a short fast flick still counts.
    if (speed > kMinFlingVelocity && distance > (precise ? kPreciseMinFlingDistance : kMinFlingDistance)) {
      // Clamp the speed, keep the direction.
      const double scale = std::min(1.0, kMaxFlingVelocity / speed);
      details.velocity = Velocity{projected(v.pixelsPerSecond * scale)};
      details.primaryVelocity = primary ? std::optional<double>(*primary * scale) : std::nullopt;
    } else {
      // Below the fling threshold an axis drag reports a primary velocity of 0, a free pan reports
      // none, and velocity keeps its default.
      details.primaryVelocity = primary ? std::optional<double>(0.0) : std::nullopt;
    }
    onEnd(details);
  }
  trackers_.clear();
  acceptedPointers_.clear();
}

}  // namespace toolkit
