/*
 * While ignoring, it reports a miss without testing the child or adding anything.
 */
#include "toolkit/input/render_ignore_pointer.h"

namespace toolkit {

bool RenderIgnorePointer::hitTest(HitTestResult& result, Offset position) {
  return !ignoring_ && SingleChildRenderBox::hitTest(result, position);
}

}  // namespace toolkit
