// toolkit::SizedBox: a box of a given width and/or height (each within the
// parent's constraints); an unset side follows the child.
//
//   SizedBox{.height = 8}    SizedBox{.width = 40, .height = 40, .child = ...}
//   SizedBox::expand(child)  SizedBox::shrink()
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_constrained_box.h"

namespace toolkit {

struct SizedBox : RenderView {
  std::optional<double> width;
  std::optional<double> height;
  ViewRef child;
  Key key;

  static SizedBox expand(ViewRef child = {}) {
    return SizedBox{.width = kInfinity, .height = kInfinity, .child = std::move(child)};
  }
  static SizedBox shrink(ViewRef child = {}) { return SizedBox{.width = 0, .height = 0, .child = std::move(child)}; }
  static SizedBox square(double side, ViewRef child = {}) {
    return SizedBox{.width = side, .height = side, .child = std::move(child)};
  }

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(width, height));
  }
  void updateRenderBox(BuildContext&, RenderConstrainedBox& box) const {
    box.setAdditionalConstraints(BoxConstraints::tightFor(width, height));
  }
};

}  // namespace toolkit
