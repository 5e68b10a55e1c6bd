// toolkit::RenderFractionallySizedBox: sizes its child to a fraction of the
// available space (on each axis with a factor; the other axis passes the
// constraints through) and aligns it inside itself.
#pragma once

#include <optional>

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderFractionallySizedBox final : public SingleChildRenderBox {
 public:
  RenderFractionallySizedBox(Alignment alignment, std::optional<double> widthFactor, std::optional<double> heightFactor)
      : alignment_(alignment), widthFactor_(widthFactor), heightFactor_(heightFactor) {}

  void setAlignment(Alignment alignment);
  void setWidthFactor(std::optional<double> factor);
  void setHeightFactor(std::optional<double> factor);

  const char* debugName() const override { return "RenderFractionallySizedBox"; }

 protected:
  void performLayout() override;

 private:
  BoxConstraints childConstraints() const;

  Alignment alignment_;
  std::optional<double> widthFactor_;
  std::optional<double> heightFactor_;
};

}  // namespace toolkit
