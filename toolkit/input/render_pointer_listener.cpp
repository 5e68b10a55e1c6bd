/*
 * Sends each pointer event to the callback for its phase; scroll events go to onPointerSignal, and
 * hover and exit reach no callback.
 */
#include "toolkit/input/render_pointer_listener.h"

namespace toolkit {

void RenderPointerListener::handleEvent(const PointerEvent& event, const HitTestEntry&) {
  // Copies: a callback may replace the callbacks (a rebuild) while it runs.
  std::function<void(const PointerEvent&)> callback;
  switch (event.phase) {
    case PointerPhase::down:
      callback = callbacks_.onPointerDown;
      break;
    case PointerPhase::move:
      callback = callbacks_.onPointerMove;
      break;
    case PointerPhase::up:
      callback = callbacks_.onPointerUp;
      break;
    case PointerPhase::cancel:
      callback = callbacks_.onPointerCancel;
      break;
    case PointerPhase::scroll:
      callback = callbacks_.onPointerSignal;
      break;
    // No callback exists for these phases, so such events end here.
    case PointerPhase::hover:
    case PointerPhase::exit:
      break;
  }
  if (callback) callback(event);
}

}  // namespace toolkit
