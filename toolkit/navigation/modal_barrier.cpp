/*
 * Builds a layer that catches every tap (opaque hit testing), calls onDismiss on a tap when one is
 * set, and paints the color only when it is not fully transparent.
 */
#include "toolkit/navigation/modal_barrier.h"

#include "toolkit/input/gesture_detector.h"
#include "toolkit/paint/colored_box.h"

namespace toolkit {

ViewRef ModalBarrier::build(BuildContext&) const {
  const bool tinted = color && color->alpha() > 0;
  std::function<void()> tap = onDismiss;
  return GestureDetector{.onTap = onDismiss ? [tap] { tap(); } : std::function<void()>(),
                         .behavior = HitTestBehavior::opaque,
                         .child = tinted ? ViewRef(ColoredBox{.color = *color}) : ViewRef()};
}

}  // namespace toolkit
