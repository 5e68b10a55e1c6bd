/*
 * Copies a Positioned's offsets and sizes into its box's Stack parent data, and lays out the Stack
 * again only when a value changed.
 */
#include "toolkit/layout/stack.h"

namespace toolkit {

void Positioned::applyParentData(RenderBox& box) const {
  auto* data = dynamic_cast<StackParentData*>(box.parentData());
  if (!data) return;  // not inside a Stack
  StackParentData wanted;
  wanted.left = left;
  wanted.top = top;
  wanted.right = right;
  wanted.bottom = bottom;
  wanted.width = width;
  wanted.height = height;
  wanted.start = start;
  wanted.end = end;
  // Comparing a filled copy first avoids marking layout when nothing differs.
  if (*data == wanted) return;
  data->left = left;
  data->top = top;
  data->right = right;
  data->bottom = bottom;
  data->width = width;
  data->height = height;
  data->start = start;
  data->end = end;
  if (RenderBox* parent = box.parent()) parent->markNeedsLayout();
}

}  // namespace toolkit
