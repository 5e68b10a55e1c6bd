// toolkit::GestureRecognizer: turns the pointer events of one sequence into a
// gesture, competing for the pointer in the gesture arena.
//
// A view hands each pointer-down that hits it to addPointer(); the
// recogniser then tracks the pointer (its later events come through the
// pointer router), joins its arena, and fires its callbacks once it has won.
// Destroying a recogniser takes it out of every arena and route without
// calling it back.
#pragma once

#include <map>
#include <set>

#include "toolkit/input/gesture_arena.h"
#include "toolkit/input/pointer_event.h"

namespace toolkit {

class GestureBinding;

class GestureRecognizer : public GestureArenaMember {
 public:
  GestureRecognizer();
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // A pointer went down on the view this recogniser serves; `down` is in
  // that view's coordinates.
  virtual void addPointer(const PointerEvent& down) = 0;

  // GestureArenaMember:
  void acceptGesture(int pointer) override;
  void rejectGesture(int pointer) override;

 protected:
  // Events of tracked pointers, in the view's coordinates.
  virtual void handleEvent(const PointerEvent& event) = 0;
  // The last tracked pointer was released (up, cancel or rejected).
  virtual void didStopTrackingLastPointer(int pointer) = 0;

  void startTrackingPointer(int pointer, const Matrix& toLocal);
  void stopTrackingPointer(int pointer);
  // Up or cancel ends the tracking of that pointer.
  void stopTrackingIfPointerNoLongerDown(const PointerEvent& event);
  // Settles every pointer this recogniser is in an arena for.
  void resolve(GestureDisposition disposition);
  void resolvePointer(int pointer, GestureDisposition disposition);
  bool isTracking(int pointer) const { return tracked_.count(pointer) != 0; }
  GestureBinding& binding() const { return binding_; }

 private:
  void route(const PointerEvent& event);

  GestureBinding& binding_;
  std::map<int, Matrix> tracked_;  // pointer → root-to-local transform
  std::set<int> inArena_;
};

}  // namespace toolkit
