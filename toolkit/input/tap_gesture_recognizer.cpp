/*
 * Recognises a single tap of the primary button, built on GestureRecognizer's tracking and arena.
 * addPointer records the down event and starts a press timeout. onTapDown fires when that timeout
 * runs out or when the arena is won. onTapUp and then onTap fire only once the arena is won and
 * the pointer is up, in whichever order those happen. Moving past kTouchSlop, changing buttons or
 * a cancel rejects the gesture, and losing after tap-down was sent calls onTapCancel.
 */
#include "toolkit/input/tap_gesture_recognizer.h"

#include <cmath>

namespace toolkit {

namespace {

double distance(Offset a, Offset b) { return std::hypot(a.x - b.x, a.y - b.y); }

TapDetails detailsOf(const PointerEvent& e) { return TapDetails{e.position, e.localPosition, e.kind}; }

}  // namespace

TapGestureRecognizer::~TapGestureRecognizer() { deadline_.cancel(); }

void TapGestureRecognizer::addPointer(const PointerEvent& down) {
  // One tap at a time, of the primary button only.
  if (down_ || down.buttons != kPrimaryButton) return;
  primaryPointer_ = down.pointer;
  down_ = down;
  up_.reset();
  sentTapDown_ = false;
  wonArena_ = false;
  startTrackingPointer(down.pointer, down.transform);
  // The timer shows tap-down after kPressTimeout even if the arena is still undecided.
  deadline_ = engine::Timer::start(kPressTimeout, [this] { checkDown(); });
}

void TapGestureRecognizer::handleEvent(const PointerEvent& event) {
  if (event.pointer != primaryPointer_ || !down_) return;
  switch (event.phase) {
    case PointerPhase::move:
      // Slop is measured between global positions, from the down event.
      if (distance(event.position, down_->position) > kTouchSlop || event.buttons != kPrimaryButton) giveUp();
      return;
    case PointerPhase::up:
      up_ = event;
      // checkUp runs before tracking stops, so a won arena fires the tap first; otherwise up_
      // waits for acceptGesture.
      checkUp();
      stopTrackingIfPointerNoLongerDown(event);
      return;
    case PointerPhase::cancel:
      giveUp();
      return;
    default:
      return;
  }
}

void TapGestureRecognizer::giveUp() {
  const int pointer = primaryPointer_;
  // Already won: the arena will not call back, so cancel here.
  if (wonArena_) cancel();
  // Rejecting also drops this pointer from inArena_ before the arena is told.
  resolve(GestureDisposition::rejected);
  stopTrackingPointer(pointer);
}

void TapGestureRecognizer::acceptGesture(int pointer) {
  GestureRecognizer::acceptGesture(pointer);
  // For other pointers, or after reset, only the base bookkeeping applies.
  if (pointer != primaryPointer_ || !down_) return;
  wonArena_ = true;
  // Winning sends tap-down at once, and completes the tap if the pointer is already up.
  checkDown();
  checkUp();
}

void TapGestureRecognizer::rejectGesture(int pointer) {
  GestureRecognizer::rejectGesture(pointer);
  if (pointer != primaryPointer_ || !down_) return;
  // Losing cancels (onTapCancel fires only if tap-down was sent) and stops listening to the
  // pointer.
  cancel();
  stopTrackingPointer(pointer);
}

void TapGestureRecognizer::didStopTrackingLastPointer(int) {
  // Released before the arena decided: wait for the sweep, which calls
  // acceptGesture or rejectGesture.
  if (up_ && !wonArena_) return;
  // Otherwise the tap is finished or abandoned, so all of its state is cleared.
  reset();
}

void TapGestureRecognizer::checkDown() {
  // Runs once per tap, from the timer, from winning the arena or from checkUp, whichever comes
  // first.
  if (sentTapDown_ || !down_) return;
  sentTapDown_ = true;
  deadline_.cancel();
  if (onTapDown) onTapDown(detailsOf(*down_));
}

void TapGestureRecognizer::checkUp() {
  if (!wonArena_ || !up_) return;
  // Makes sure onTapDown comes before onTapUp, even for a quick tap that wins the arena on
  // release.
  checkDown();
  const PointerEvent up = *up_;
  // Keep the callbacks alive while they run: one may destroy this recogniser.
  auto tapUp = onTapUp;
  auto tap = onTap;
  // State is cleared before the callbacks run, so a callback that starts a new tap finds a clean
  // recogniser.
  reset();
  if (tapUp) tapUp(detailsOf(up));
  if (tap) tap();
}

void TapGestureRecognizer::cancel() {
  const bool sent = sentTapDown_;
  auto tapCancel = onTapCancel;
  reset();
  // A tap rejected before tap-down was sent produces no callbacks at all.
  if (sent && tapCancel) tapCancel();
}

void TapGestureRecognizer::reset() {
  deadline_.cancel();
  down_.reset();
  up_.reset();
  sentTapDown_ = false;
  wonArena_ = false;
}

}  // namespace toolkit
