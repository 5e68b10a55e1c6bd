// toolkit::RenderIgnorePointer: while ignoring, neither it nor its subtree
// can be hit; pointers go to whatever lies behind.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderIgnorePointer final : public SingleChildRenderBox {
 public:
  explicit RenderIgnorePointer(bool ignoring) : ignoring_(ignoring) {}

  void setIgnoring(bool ignoring) { ignoring_ = ignoring; }
  bool ignoring() const { return ignoring_; }

  bool hitTest(HitTestResult& result, Offset position) override;
  const char* debugName() const override { return "RenderIgnorePointer"; }

 private:
  bool ignoring_;
};

}  // namespace toolkit
