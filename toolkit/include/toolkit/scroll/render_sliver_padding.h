// toolkit::RenderSliverPadding: space before, after and beside a child
// sliver (a list with room at its top and bottom that scrolls with it).
#pragma once

#include "toolkit/layout/edge_insets.h"
#include "toolkit/scroll/render_sliver_with_child.h"

namespace toolkit {

class RenderSliverPadding final : public RenderSliverWithChild {
 public:
  explicit RenderSliverPadding(EdgeInsets padding) : padding_(padding) {}
  void setPadding(const EdgeInsets& padding);

  double childScrollOffset(const RenderBox& child) const override;
  const char* debugName() const override { return "RenderSliverPadding"; }

 protected:
  void performSliverLayout() override;

 private:
  // Along the axis from the content's start (the right side of a reversed
  // horizontal list comes first).
  bool reversed() const { return sliverConstraints().order == AxisOrder::reverse; }
  double before() const {
    if (axis() == Axis::vertical) return reversed() ? padding_.bottom : padding_.top;
    return reversed() ? padding_.right : padding_.left;
  }
  double after() const {
    if (axis() == Axis::vertical) return reversed() ? padding_.top : padding_.bottom;
    return reversed() ? padding_.left : padding_.right;
  }
  double crossBefore() const { return axis() == Axis::vertical ? padding_.left : padding_.top; }
  double crossSum() const { return axis() == Axis::vertical ? padding_.horizontalSum() : padding_.verticalSum(); }

  EdgeInsets padding_;
};

}  // namespace toolkit
