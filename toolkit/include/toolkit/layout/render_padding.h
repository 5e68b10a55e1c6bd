// toolkit::RenderPadding: insets its child by a padding; without a child it
// is as large as the padding.
#pragma once

#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderPadding final : public SingleChildRenderBox {
 public:
  explicit RenderPadding(EdgeInsets padding) : padding_(padding) {}

  const EdgeInsets& padding() const { return padding_; }
  void setPadding(const EdgeInsets& padding);

  const char* debugName() const override { return "RenderPadding"; }

 protected:
  void performLayout() override;

 private:
  EdgeInsets padding_;
};

}  // namespace toolkit
