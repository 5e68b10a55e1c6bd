// toolkit::Flexible, toolkit::Expanded, toolkit::Spacer: children of a Row
// or Column that take a share of the free space by their flex factor.
// Expanded fills its share; Flexible may stay smaller; Spacer is empty.
#pragma once

#include "toolkit/core/view.h"
#include "toolkit/layout/flex_parent_data.h"

namespace toolkit {

class RenderBox;

// Writes flex settings into a child's parent data (relayouts the parent
// when they changed).
void applyFlexParentData(RenderBox& child, int flex, FlexFit fit);

struct Flexible : ParentDataView {
  int flex = 1;
  FlexFit fit = FlexFit::loose;
  ViewRef child;
  Key key;

  void applyParentData(RenderBox& box) const { applyFlexParentData(box, flex, fit); }
};

struct Expanded : ParentDataView {
  int flex = 1;
  ViewRef child;
  Key key;

  void applyParentData(RenderBox& box) const { applyFlexParentData(box, flex, FlexFit::tight); }
};

struct Spacer : StatelessView {
  int flex = 1;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
