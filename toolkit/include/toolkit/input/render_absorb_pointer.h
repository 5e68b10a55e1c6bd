// toolkit::RenderAbsorbPointer: while absorbing, its subtree cannot be hit,
// but the box itself stops pointers: what lies behind is not hit either.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderAbsorbPointer final : public SingleChildRenderBox {
 public:
  explicit RenderAbsorbPointer(bool absorbing) : absorbing_(absorbing) {}

  void setAbsorbing(bool absorbing) { absorbing_ = absorbing; }
  bool absorbing() const { return absorbing_; }

  bool hitTest(HitTestResult& result, Offset position) override;
  const char* debugName() const override { return "RenderAbsorbPointer"; }

 private:
  bool absorbing_;
};

}  // namespace toolkit
