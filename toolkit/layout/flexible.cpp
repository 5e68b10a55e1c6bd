/*
 * Writes flex settings into a child's flex parent data, and defines Spacer as an Expanded with an
 * empty child.
 */
#include "toolkit/layout/flexible.h"

#include "toolkit/layout/render_box.h"
#include "toolkit/layout/sized_box.h"

namespace toolkit {

void applyFlexParentData(RenderBox& child, int flex, FlexFit fit) {
  auto* data = dynamic_cast<FlexParentData*>(child.parentData());
  if (!data) return;  // not inside a Row or Column: nothing to share
  // Unchanged values return early so the parent is not laid out again for nothing.
  if (data->flex == flex && data->fit == fit) return;
  data->flex = flex;
  data->fit = fit;
  if (RenderBox* parent = child.parent()) parent->markNeedsLayout();
}

ViewRef Spacer::build(BuildContext&) const { return Expanded{.flex = flex, .child = SizedBox::shrink()}; }

}  // namespace toolkit
