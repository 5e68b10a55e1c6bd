/*
 * Runs a build callback during layout with the current constraints, and reruns it only when
 * markNeedsBuild was called or the constraints differ from the last build; the resulting child is
 * then laid out by the plain single-child layout.
 */
#include "toolkit/layout/render_layout_builder.h"

namespace toolkit {

void RenderLayoutBuilder::markNeedsBuild() {
  needsBuild_ = true;
  markNeedsLayout();
}

void RenderLayoutBuilder::performLayout() {
  if (callback_ && (needsBuild_ || builtFor_ != constraints())) {
    needsBuild_ = false;
    builtFor_ = constraints();
    invokeLayoutCallback([this] { callback_(constraints()); });
  }
  SingleChildRenderBox::performLayout();
}

}  // namespace toolkit
