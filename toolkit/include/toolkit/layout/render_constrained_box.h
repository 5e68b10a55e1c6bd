// toolkit::RenderConstrainedBox: adds constraints to those of its parent
// (enforced within them) for its child; without a child it is the smallest
// size the combined constraints allow.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderConstrainedBox final : public SingleChildRenderBox {
 public:
  explicit RenderConstrainedBox(BoxConstraints additional) : additional_(additional) {}

  const BoxConstraints& additionalConstraints() const { return additional_; }
  void setAdditionalConstraints(const BoxConstraints& constraints);

  const char* debugName() const override { return "RenderConstrainedBox"; }

 protected:
  void performLayout() override;

 private:
  BoxConstraints additional_;
};

}  // namespace toolkit
