#include "toolkit/input/pointer_event.h"

namespace toolkit {

PointerEvent PointerEvent::transformed(const Matrix& toLocal) const {
  PointerEvent out = *this;
  out.transform = toLocal;
  out.localPosition = toLocal.map(position);
  // Deltas move with the linear part only.
  const Offset origin = toLocal.map({0, 0});
  out.localDelta = toLocal.map(delta) - origin;
  return out;
}

}  // namespace toolkit
