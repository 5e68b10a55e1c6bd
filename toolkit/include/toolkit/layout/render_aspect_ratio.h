// toolkit::RenderAspectRatio: takes the largest size of the given
// width:height ratio that the constraints allow, and gives it to its child.
#pragma once

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderAspectRatio final : public SingleChildRenderBox {
 public:
  explicit RenderAspectRatio(double aspectRatio);

  double aspectRatio() const { return aspectRatio_; }
  void setAspectRatio(double aspectRatio);

  const char* debugName() const override { return "RenderAspectRatio"; }

 protected:
  void performLayout() override;

 private:
  Size applyAspectRatio(const BoxConstraints& c) const;
  double aspectRatio_;
};

}  // namespace toolkit
