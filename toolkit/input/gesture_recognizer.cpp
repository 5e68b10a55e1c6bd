/*
 * Base gesture recogniser that follows pointers and settles them in the arena.
 * startTrackingPointer saves the pointer's transform into local coordinates, adds a router route
 * that calls route(), and enters the arena for that pointer. route passes each tracked pointer's
 * events to handleEvent in local coordinates. A pointer leaves inArena_ when the arena accepts or
 * rejects it, or when this recogniser rejects itself. Stopping the last tracked pointer calls
 * didStopTrackingLastPointer.
 */
#include "toolkit/input/gesture_recognizer.h"

#include "toolkit/input/gesture_binding.h"

namespace toolkit {

GestureRecognizer::GestureRecognizer() : binding_(GestureBinding::instance()) {}

GestureRecognizer::~GestureRecognizer() {
  // Removes this recogniser from the arena and from every pointer route before the object goes
  // away.
  binding_.arena().removeMember(*this);
  binding_.router().removeAllRoutes(this);
}

void GestureRecognizer::acceptGesture(int pointer) { inArena_.erase(pointer); }

void GestureRecognizer::rejectGesture(int pointer) { inArena_.erase(pointer); }

void GestureRecognizer::startTrackingPointer(int pointer, const Matrix& toLocal) {
  tracked_[pointer] = toLocal;
  binding_.router().addRoute(pointer, this, [this](const PointerEvent& e) { route(e); });
  binding_.arena().add(pointer, *this);
  inArena_.insert(pointer);
}

void GestureRecognizer::stopTrackingPointer(int pointer) {
  // An untracked pointer does nothing, so a second stop does not remove routes again or call
  // didStopTrackingLastPointer twice.
  if (tracked_.erase(pointer) == 0) return;
  binding_.router().removeRoute(pointer, this);
  if (tracked_.empty()) didStopTrackingLastPointer(pointer);
}

void GestureRecognizer::stopTrackingIfPointerNoLongerDown(const PointerEvent& event) {
  if (event.phase == PointerPhase::up || event.phase == PointerPhase::cancel) stopTrackingPointer(event.pointer);
}

void GestureRecognizer::resolve(GestureDisposition disposition) {
  // Iterates over a copy because resolvePointer erases rejected pointers from inArena_ while the
  // loop runs.
  const std::set<int> pointers = inArena_;
  for (int pointer : pointers) resolvePointer(pointer, disposition);
}

void GestureRecognizer::resolvePointer(int pointer, GestureDisposition disposition) {
  if (!inArena_.count(pointer)) return;
  // A rejected pointer leaves inArena_ before the arena is told; an accepted one stays until the
  // arena calls acceptGesture.
  if (disposition == GestureDisposition::rejected) inArena_.erase(pointer);
  binding_.arena().resolve(pointer, *this, disposition);
}

void GestureRecognizer::route(const PointerEvent& event) {
  auto it = tracked_.find(event.pointer);
  if (it == tracked_.end()) return;
  handleEvent(event.transformed(it->second));
}

}  // namespace toolkit
