#include "toolkit/input/render_absorb_pointer.h"

namespace toolkit {

bool RenderAbsorbPointer::hitTest(HitTestResult& result, Offset position) {
  if (!absorbing_) return SingleChildRenderBox::hitTest(result, position);
  // Counts as hit inside, so siblings behind are not tried, but adds nothing.
  return Rect::fromOffsetSize({}, size()).contains(position);
}

}  // namespace toolkit
