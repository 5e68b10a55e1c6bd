// toolkit::Stack and toolkit::Positioned: children layered on top of each
// other (see RenderStack). The stack's alignment (top-start by default)
// and its children's start/end edges follow the ambient Directionality.
//
//   Stack{.clipBehavior = Clip::none, .children = {
//       background, Positioned{.right = 8, .top = 8, .child = badge}}}
//   Positioned{.top = 8, .end = 8, .child = badge}   (the right in ltr, the left in rtl)
#pragma once

#include <optional>
#include <vector>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/render_stack.h"

namespace toolkit {

struct Stack : RenderView {
  AlignmentGeometry alignment = AlignmentDirectional::topStart();
  StackFit fit = StackFit::loose;
  Clip clipBehavior = Clip::hardEdge;
  std::vector<ViewRef> children;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    return std::make_unique<RenderStack>(Directionality::resolve(context, alignment), fit, clipBehavior,
                                         Directionality::of(context));
  }
  void updateRenderBox(BuildContext& context, RenderStack& box) const {
    box.setAlignment(Directionality::resolve(context, alignment));
    box.setFit(fit);
    box.setClipBehavior(clipBehavior);
    box.setTextDirection(Directionality::of(context));
  }
};

struct Positioned : ParentDataView {
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> width;
  std::optional<double> height;
  // Edges by reading direction: start is the left in left-to-right text,
  // the right in right-to-left text (they take the place of that side).
  std::optional<double> start;
  std::optional<double> end;
  ViewRef child;
  Key key;

  // All four edges at `inset` from the stack's (default: filling it).
  static Positioned fill(ViewRef child, double inset = 0) {
    return Positioned{.left = inset, .top = inset, .right = inset, .bottom = inset, .child = std::move(child)};
  }

  void applyParentData(RenderBox& box) const;
};

}  // namespace toolkit
