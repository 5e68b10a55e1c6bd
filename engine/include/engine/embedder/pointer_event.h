// engine::PointerEvent: one raw pointer event as the embedder delivers it.
//
// Positions are logical pixels from the view's top-left corner (the embedder
// divides device pixels by the pixel ratio). A mouse reports hover moves
// without buttons; touch reports only while in contact. Wheel and trackpad
// scrolling come as `scroll` events with a delta in logical pixels (positive
// y scrolls the content up, as a wheel turned towards the user does).
#pragma once

#include <cstdint>

#include "engine/async/event_loop.h"
#include "engine/paint/offset.h"

namespace engine {

enum class PointerDeviceKind { mouse, touch, stylus, trackpad };

enum class PointerPhase {
  down,    // contact starts / a button is pressed
  move,    // moves while down
  up,      // contact ends / the last button is released
  cancel,  // the platform took the pointer away (the sequence is void)
  hover,   // a mouse moves with no button pressed
  exit,    // a mouse left the view
  scroll,  // a wheel or trackpad scroll at `position`
};

// Button bits in PointerEvent::buttons.
inline constexpr int kPrimaryButton = 1;
inline constexpr int kSecondaryButton = 2;
inline constexpr int kMiddleButton = 4;

struct PointerEvent {
  PointerPhase phase = PointerPhase::hover;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
  // Which device (or which finger of a touch screen) this is.
  std::int32_t device = 0;
  Offset position;
  // Buttons held after this event (0 on up).
  int buttons = 0;
  // `scroll` only.
  Offset scrollDelta;
  TimePoint timeStamp;
};

}  // namespace engine
