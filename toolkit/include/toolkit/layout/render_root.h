// toolkit::RenderRoot: the root of the render tree: as large as the window,
// its child laid out tightly to that size. A repaint boundary, so the frame
// replays clean subtrees.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderRoot final : public SingleChildRenderBox {
 public:
  explicit RenderRoot(Size size) : rootSize_(size) {}

  Size rootSize() const { return rootSize_; }
  void setRootSize(Size size);

  // RenderBox:
  bool isRepaintBoundary() const override { return true; }
  const char* debugName() const override { return "RenderRoot"; }

 protected:
  void performLayout() override;

 private:
  Size rootSize_;
};

}  // namespace toolkit
