// toolkit::RenderSliverList: a lazy list of boxes along the scroll axis.
//
// Children of their own length are placed one after another from the
// children already laid out (the first one is the anchor), building the
// ones that come into the visible or cache area and dropping the ones that
// leave it. The extent of children never built is estimated from the
// average of those that are (a long jump lands on the estimated child
// without building the ones in between); when the estimate proves wrong on
// the way back to the start, the sliver asks the viewport to correct its
// scroll offset.
//
// With a fixed item extent (or a fraction of the viewport, for pages) the
// children go by index: the visible ones are built directly, however far
// the list jumps.
#pragma once

#include <optional>

#include "toolkit/scroll/render_sliver_multi_box_adaptor.h"

namespace toolkit {

class RenderSliverList final : public RenderSliverMultiBoxAdaptor {
 public:
  RenderSliverList(std::optional<double> itemExtent, std::optional<double> viewportFraction)
      : itemExtent_(itemExtent), viewportFraction_(viewportFraction) {}

  void setItemExtent(std::optional<double> extent);
  void setViewportFraction(std::optional<double> fraction);

  const char* debugName() const override { return "RenderSliverList"; }

 protected:
  void performSliverLayout() override;

 private:
  std::optional<double> fixedExtent() const;
  void layoutFixed(double extent);
  void layoutVariable();
  // Far from every child (a long jump): starts over at the child the
  // average extent puts at `target`, instead of building all in between.
  // False when the target is near enough to walk to.
  bool jumpNear(double target, bool forward);
  // Shifts every child's layout offset by `delta`.
  void shiftChildren(double delta);

  std::optional<double> itemExtent_;
  std::optional<double> viewportFraction_;
};

}  // namespace toolkit
