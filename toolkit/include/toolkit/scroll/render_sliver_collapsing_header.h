// toolkit::RenderSliverCollapsingHeader: a header at the top of a scroll
// view that is `maxExtent` long when the view is at its start and shrinks
// as the content scrolls, down to `minExtent`, where it stays pinned while
// the content slides under it. Its child is built for each length it takes
// (see SliverCollapsingHeader) and laid out at exactly that length.
#pragma once

#include <functional>
#include <optional>

#include "toolkit/scroll/render_sliver_with_child.h"

namespace toolkit {

class RenderSliverCollapsingHeader final : public RenderSliverWithChild {
 public:
  using BuildCallback = std::function<void(double extent)>;

  RenderSliverCollapsingHeader(double minExtent, double maxExtent);

  void setExtents(double minExtent, double maxExtent);
  // Called during layout to build the child for the header's length.
  void setBuildCallback(BuildCallback callback) { build_ = std::move(callback); }
  // The builder changed: build again at the next layout.
  void markNeedsBuild();
  // The length the header has now.
  double currentExtent() const { return currentExtent_; }

  const char* debugName() const override { return "RenderSliverCollapsingHeader"; }

 protected:
  void performSliverLayout() override;

 private:
  double minExtent_;
  double maxExtent_;
  BuildCallback build_;
  std::optional<double> builtFor_;
  double currentExtent_ = 0;
};

}  // namespace toolkit
