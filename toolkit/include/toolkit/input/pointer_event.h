// toolkit::PointerEvent: a pointer event as views and recognisers see it:
// the raw event plus the pointer's sequence id, its movement since the last
// event, and its position in the receiving box's coordinates.
#pragma once

#include <cstdint>

#include "engine/embedder/pointer_event.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

using engine::kMiddleButton;
using engine::kPrimaryButton;
using engine::kSecondaryButton;
using engine::PointerDeviceKind;
using engine::PointerPhase;

struct PointerEvent {
  PointerPhase phase = PointerPhase::hover;
  PointerDeviceKind kind = PointerDeviceKind::mouse;
  // One id per down…up sequence (hover events carry the device's last one).
  int pointer = 0;
  std::int32_t device = 0;
  // Root (view) coordinates.
  Offset position;
  Offset delta;
  // The receiving box's coordinates (equal to the root's until transformed).
  Offset localPosition;
  Offset localDelta;
  int buttons = 0;
  Offset scrollDelta;
  engine::TimePoint timeStamp;
  // Root coordinates → local coordinates.
  Matrix transform;

  // This event as seen by a box whose root → local transform is `toLocal`.
  PointerEvent transformed(const Matrix& toLocal) const;
  bool isMouse() const { return kind == PointerDeviceKind::mouse; }
};

}  // namespace toolkit
