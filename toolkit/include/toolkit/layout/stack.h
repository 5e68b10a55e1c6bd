// toolkit::Stack and toolkit::Positioned: children layered on top of each
// other (see RenderStack).
//
//   Stack{.clipBehavior = Clip::none, .children = {
//       background, Positioned{.right = 8, .top = 8, .child = badge}}}
#pragma once

#include <optional>
#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_stack.h"

namespace toolkit {

struct Stack : RenderView {
  Alignment alignment = Alignment::topLeft();
  StackFit fit = StackFit::loose;
  Clip clipBehavior = Clip::hardEdge;
  std::vector<ViewRef> children;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderStack>(alignment, fit, clipBehavior);
  }
  void updateRenderBox(BuildContext&, RenderStack& box) const {
    box.setAlignment(alignment);
    box.setFit(fit);
    box.setClipBehavior(clipBehavior);
  }
};

struct Positioned : ParentDataView {
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> width;
  std::optional<double> height;
  ViewRef child;
  Key key;

  // All four edges at `inset` from the stack's (default: filling it).
  static Positioned fill(ViewRef child, double inset = 0) {
    return Positioned{.left = inset, .top = inset, .right = inset, .bottom = inset, .child = std::move(child)};
  }

  void applyParentData(RenderBox& box) const;
};

}  // namespace toolkit
