// toolkit::RenderSliverGrid: a lazy grid of equal tiles, filled row by row
// (see GridDelegate); only the rows in the visible and cache area are built.
#pragma once

#include "toolkit/scroll/grid_delegate.h"
#include "toolkit/scroll/render_sliver_multi_box_adaptor.h"

namespace toolkit {

class RenderSliverGrid final : public RenderSliverMultiBoxAdaptor {
 public:
  explicit RenderSliverGrid(GridDelegate delegate) : delegate_(delegate) {}
  void setDelegate(const GridDelegate& delegate);

  const char* debugName() const override { return "RenderSliverGrid"; }

 protected:
  void performSliverLayout() override;

 private:
  GridDelegate delegate_;
};

}  // namespace toolkit
