// toolkit::IgnorePointer and toolkit::AbsorbPointer: switch pointer input
// off for a subtree, letting it through to what is behind (ignore) or
// stopping it (absorb).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/input/render_absorb_pointer.h"
#include "toolkit/input/render_ignore_pointer.h"

namespace toolkit {

struct IgnorePointer : RenderView {
  bool ignoring = true;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderIgnorePointer>(ignoring);
  }
  void updateRenderBox(BuildContext&, RenderIgnorePointer& box) const { box.setIgnoring(ignoring); }
};

struct AbsorbPointer : RenderView {
  bool absorbing = true;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderAbsorbPointer>(absorbing);
  }
  void updateRenderBox(BuildContext&, RenderAbsorbPointer& box) const { box.setAbsorbing(absorbing); }
};

}  // namespace toolkit
