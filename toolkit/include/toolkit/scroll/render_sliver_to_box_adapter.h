// toolkit::RenderSliverToBoxAdapter: one ordinary box in a scrolling
// viewport: as wide as the viewport across, as long as it wants along the
// scroll axis.
#pragma once

#include "toolkit/scroll/render_sliver_with_child.h"

namespace toolkit {

class RenderSliverToBoxAdapter final : public RenderSliverWithChild {
 public:
  double childScrollOffset(const RenderBox& child) const override;
  const char* debugName() const override { return "RenderSliverToBoxAdapter"; }

 protected:
  void performSliverLayout() override;
};

}  // namespace toolkit
