// toolkit::RenderViewport: the visible window onto a scroll position's
// content: its children are slivers, laid out one after another along the
// axis from the position's offset (see SliverConstraints), painted clipped
// to the viewport (earlier slivers on top, so a pinned header covers the
// content sliding under it).
//
// It tells the position its length and the content's range; when a sliver
// asks for a correction, or the position corrects itself, it lays out
// again (a few times at most). A viewport that is not given a bounded
// length along its axis, or is told to shrink-wrap, is as long as its
// content (up to the maximum allowed). With AxisOrder::reverse the content
// starts at the far end (the right of a horizontal list in right-to-left
// text) and scrolls towards the near one.
#pragma once

#include <memory>
#include <utility>

#include "engine/async/change_notifier.h"
#include "engine/paint/layer.h"
#include "toolkit/layout/multi_child_render_box.h"
#include "toolkit/paint/clip.h"
#include "toolkit/scroll/render_sliver.h"

namespace toolkit {

class ScrollPosition;

enum class ViewportSizing { fill, shrinkWrap };

inline constexpr double kDefaultCacheExtent = 250;

class RenderViewport final : public MultiChildRenderBox {
 public:
  RenderViewport(Axis axis, ScrollPosition* position, double cacheExtent, Clip clip, ViewportSizing sizing);
  ~RenderViewport() override;

  Axis axis() const { return axis_; }
  ScrollPosition* position() const { return position_; }
  void setAxis(Axis axis);
  AxisOrder order() const { return order_; }
  void setOrder(AxisOrder order);
  // Not owned; the viewport listens to it while attached.
  void setPosition(ScrollPosition* position);
  void setCacheExtent(double extent);
  void setClip(Clip clip);
  void setSizing(ViewportSizing sizing);
  // While the position moves (a page turning), the content is laid out
  // moved from where it last stood at rest by whole device pixels at
  // `ratio`, so it moves by whole pixels from frame to frame and the
  // rasterizer moves it in the last frame's pixels; at rest it stands where
  // the position does. 0 (the default): always where the position stands.
  void setPixelRatio(double ratio);

  // The part of the window (in the root's coordinates) that no bar laid
  // over its edges covers: MediaQuery's padding, where the shell's glass
  // bars stand over the page. Unbounded (the default) where nothing is.
  void setWindowUncovered(const Rect& uncovered);

  // The scroll offset at which `target` (a box inside this viewport) shows
  // at `alignment` along the part of the viewport left visible to it: 0 its
  // start at that part's start (below a pinned header the content slides
  // under, or a bar over the window's edge), 1 its end at that part's end
  // (above a bar over the window's bottom), 0.5 centred.
  double offsetToReveal(const RenderBox& target, double alignment) const;
  // How far from the viewport's leading edge what is painted over `box` is:
  // the slivers before the one that holds it (a pinned header that the
  // content slides under) or a bar over the window's edge, as laid out now;
  // 0 when nothing is.
  double leadingCover(const RenderBox& box) const;
  // How far from the viewport's trailing edge a bar over the window's edge
  // covers it (the glass tab bar over the page's bottom), as laid out now;
  // 0 when nothing does.
  double trailingCover() const;
  // The nearest viewport above `box`, or null.
  static RenderViewport* of(const RenderBox& box);

  // RenderBox:
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void paint(PaintingContext& context, Offset offset) override;
  void applyPaintTransform(const RenderBox& child, Matrix& transform) const override;
  Rect readingPlaceOf(const RenderBox& descendant, const Rect& rect) const override;
  // The visible part, less what bars over the window's edges cover.
  std::optional<Rect> readingBlock() const override;
  const char* debugName() const override { return "RenderViewport"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  bool hitTestSelf(Offset) override { return false; }

 private:
  double mainOf(Size s) const { return axis_ == Axis::vertical ? s.height : s.width; }
  double crossOf(Size s) const { return axis_ == Axis::vertical ? s.width : s.height; }
  // Lays the slivers out from `scrollOffset`; returns a correction asked for
  // by a sliver (0: none). Sets totalExtent_ and shrinkWrapExtent_.
  double layoutSlivers(double mainExtent, double crossExtent, double scrollOffset);
  void listen();
  void unlisten();
  // The sliver (a child of this viewport) that holds `box`, or null.
  const RenderSliver* sliverHolding(const RenderBox& box) const;
  // How far the bars over the window's edges reach into the viewport along
  // its axis: from its leading edge and from its trailing edge.
  std::pair<double, double> windowCover() const;
  // The scroll offset the content is laid out and drawn at.
  double shownPixels() const;
  // How far the slivers are drawn moved by the scroll offset.
  Offset scrolledBy() const;

  Axis axis_;
  AxisOrder order_ = AxisOrder::forward;
  ScrollPosition* position_;
  double cacheExtent_;
  Clip clip_;
  ViewportSizing sizing_;
  double pixelRatio_ = 0;
  Rect windowUncovered_ = Rect::largest();
  // The offset the content last stood at at rest.
  double restingPixels_ = 0;
  double totalExtent_ = 0;
  double shrinkWrapExtent_ = 0;
  bool hasVisualOverflow_ = false;
  // The slivers, recorded at places that do not depend on the scroll
  // offset and drawn moved by it (paint()).
  std::shared_ptr<engine::Layer> content_ = engine::Layer::create();
  engine::ListenerHandle listener_;
  bool listening_ = false;
};

}  // namespace toolkit
