#include "toolkit/scroll/render_viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/debug.h"
#include "toolkit/input/hit_test_result.h"
#include "toolkit/paint/device_pixels.h"
#include "toolkit/paint/painting_context.h"
#include "toolkit/scroll/scroll_position.h"

namespace toolkit {

namespace {
constexpr int kMaxLayoutCycles = 10;

RenderSliver& sliverAt(const MultiChildRenderBox& box, std::size_t i) {
  return static_cast<RenderSliver&>(box.childAt(i));
}
}  // namespace

RenderViewport::RenderViewport(Axis axis, ScrollPosition* position, double cacheExtent, Clip clip,
                               ViewportSizing sizing)
    : axis_(axis), position_(position), cacheExtent_(cacheExtent), clip_(clip), sizing_(sizing) {}

RenderViewport::~RenderViewport() { unlisten(); }

void RenderViewport::listen() {
  if (listening_ || !position_) return;
  listener_ = position_->addListener([this] { markNeedsLayout(); });
  listening_ = true;
}

void RenderViewport::unlisten() {
  if (!listening_) return;
  listener_.reset();
  listening_ = false;
}

void RenderViewport::attach(PipelineOwner& owner) {
  MultiChildRenderBox::attach(owner);
  listen();
}

void RenderViewport::detach() {
  unlisten();
  MultiChildRenderBox::detach();
}

void RenderViewport::setAxis(Axis axis) {
  if (axis_ == axis) return;
  axis_ = axis;
  markNeedsLayout();
}

void RenderViewport::setOrder(AxisOrder order) {
  if (order_ == order) return;
  order_ = order;
  markNeedsLayout();
}

void RenderViewport::setPosition(ScrollPosition* position) {
  if (position_ == position) return;
  const bool wasListening = listening_;
  unlisten();
  position_ = position;
  if (wasListening || attached()) listen();
  markNeedsLayout();
}

void RenderViewport::setCacheExtent(double extent) {
  if (cacheExtent_ == extent) return;
  cacheExtent_ = extent;
  markNeedsLayout();
}

void RenderViewport::setClip(Clip clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  markNeedsPaint();
}

void RenderViewport::setSizing(ViewportSizing sizing) {
  if (sizing_ == sizing) return;
  sizing_ = sizing;
  markNeedsLayout();
}

void RenderViewport::setPixelRatio(double ratio) {
  if (pixelRatio_ == ratio) return;
  pixelRatio_ = ratio;
  markNeedsLayout();
}

void RenderViewport::setWindowUncovered(const Rect& uncovered) {
  // Read when the focus moves, as laid out then: nothing to lay out again.
  windowUncovered_ = uncovered;
}

void RenderViewport::performLayout() {
  const BoxConstraints& c = constraints();
  const bool vertical = axis_ == Axis::vertical;
  const double maxMain = vertical ? c.maxHeight : c.maxWidth;
  const double minMain = vertical ? c.minHeight : c.minWidth;
  const double cross = vertical ? c.constrainWidth() : c.constrainHeight();
  const bool shrinkWrap = sizing_ == ViewportSizing::shrinkWrap || std::isinf(maxMain);
  if (!position_) {
    setSize(c.smallest());
    return;
  }

  double mainExtent = shrinkWrap ? minMain : maxMain;
  for (int cycle = 0;; ++cycle) {
    if (cycle == kMaxLayoutCycles) {
      engine::debugPrint("RenderViewport: the scroll offset kept being corrected; laid out as it stands");
      break;
    }
    if (!shrinkWrap && !position_->applyViewportDimension(mainExtent)) continue;
    const double correction = layoutSlivers(shrinkWrap ? maxMain : mainExtent, cross, shownPixels());
    if (correction != 0) {
      position_->correctBy(correction);
      continue;
    }
    if (shrinkWrap) {
      mainExtent = std::clamp(shrinkWrapExtent_, minMain, maxMain);
      if (!position_->applyViewportDimension(mainExtent)) continue;
    }
    if (position_->applyContentDimensions(0, std::max(0.0, totalExtent_ - mainExtent))) break;
  }
  setSize(vertical ? Size{cross, mainExtent} : Size{mainExtent, cross});
  if (!position_->isScrolling()) restingPixels_ = position_->pixels();
  if (order_ == AxisOrder::reverse) {
    // Laid out from the near end; the slivers go to the mirrored places.
    for (std::size_t i = 0; i < childCount(); ++i) {
      RenderSliver& sliver = sliverAt(*this, i);
      Offset& at = sliver.parentData()->offset;
      if (vertical) {
        at.y = mainExtent - at.y - sliver.size().height;
      } else {
        at.x = mainExtent - at.x - sliver.size().width;
      }
    }
  }
}

double RenderViewport::layoutSlivers(double mainExtent, double crossExtent, double scrollOffset) {
  double layoutOffset = 0;
  double maxPaintOffset = 0;
  double precedingScrollExtent = 0;
  double cacheOrigin = -cacheExtent_;
  double remainingCache = mainExtent + 2 * cacheExtent_;
  shrinkWrapExtent_ = 0;
  hasVisualOverflow_ = false;
  for (std::size_t i = 0; i < childCount(); ++i) {
    RenderSliver& sliver = sliverAt(*this, i);
    const double sliverScrollOffset = std::max(0.0, scrollOffset);
    const double correctedCacheOrigin = std::max(cacheOrigin, -sliverScrollOffset);
    const double cacheCorrection = cacheOrigin - correctedCacheOrigin;
    SliverConstraints sc;
    sc.axis = axis_;
    sc.order = order_;
    sc.scrollOffset = sliverScrollOffset;
    sc.precedingScrollExtent = precedingScrollExtent;
    sc.overlap = maxPaintOffset - layoutOffset;
    sc.remainingPaintExtent = std::max(0.0, mainExtent - layoutOffset);
    sc.crossAxisExtent = crossExtent;
    sc.viewportMainAxisExtent = mainExtent;
    sc.cacheOrigin = correctedCacheOrigin;
    sc.remainingCacheExtent = std::max(0.0, remainingCache + cacheCorrection);
    sliver.layoutAsSliver(sc);
    const SliverGeometry& g = sliver.geometry();
    if (g.scrollOffsetCorrection != 0) return g.scrollOffsetCorrection;

    const double paintAt = layoutOffset + g.paintOrigin;
    sliver.parentData()->offset = axis_ == Axis::vertical ? Offset{0, paintAt} : Offset{paintAt, 0};
    maxPaintOffset = std::max(paintAt + g.paintExtent, maxPaintOffset);
    scrollOffset -= g.scrollExtent;
    precedingScrollExtent += g.scrollExtent;
    layoutOffset += g.layoutExtent;
    shrinkWrapExtent_ += g.maxPaintExtent;
    hasVisualOverflow_ = hasVisualOverflow_ || g.hasVisualOverflow;
    if (g.cacheExtent != 0) {
      remainingCache -= g.cacheExtent - cacheCorrection;
      cacheOrigin = std::min(correctedCacheOrigin + g.cacheExtent, 0.0);
    }
  }
  totalExtent_ = precedingScrollExtent;
  return 0;
}

void RenderViewport::paint(PaintingContext& context, Offset offset) {
  if (childCount() == 0) return;
  engine::Canvas& canvas = context.canvas();
  const bool clip = clip_ != Clip::none;
  if (clip) {
    canvas.save();
    canvas.clipRect(Rect::fromOffsetSize(offset, size()),
                    clip_ == Clip::antiAlias ? engine::AntiAlias::on : engine::AntiAlias::off);
  }
  // The slivers go into a layer of their own, at places that do not depend
  // on the scroll offset (a row keeps its place in it while the list
  // scrolls), drawn moved by the offset: a scrolled frame moves that one
  // layer, which the rasterizer moves in its last frame's pixels when the
  // move is by whole device pixels, rather than every row.
  const Offset scrolled = scrolledBy();
  engine::Canvas content;
  PaintingContext slivers(content);
  // Later slivers first: the first ones (pinned headers) end up on top.
  for (std::size_t i = childCount(); i-- > 0;) {
    RenderSliver& sliver = sliverAt(*this, i);
    if (!sliver.geometry().visible()) continue;
    slivers.paintChild(sliver, sliver.parentData()->offset - scrolled);
  }
  content_->setPicture(content.finishRecording());
  canvas.save();
  canvas.translate(offset.x + scrolled.x, offset.y + scrolled.y);
  canvas.drawLayer(content_);
  canvas.restore();
  if (clip) canvas.restore();
}

double RenderViewport::shownPixels() const {
  if (!position_) return 0;
  const double pixels = position_->pixels();
  if (!position_->isScrolling()) return pixels;
  return restingPixels_ + onDevicePixels(pixels - restingPixels_, pixelRatio_);
}

Offset RenderViewport::scrolledBy() const {
  // Forward, the content moves towards the start as the offset grows; in
  // reverse, towards the end.
  const double pixels = shownPixels();
  const double by = order_ == AxisOrder::forward ? -pixels : pixels;
  return axis_ == Axis::vertical ? Offset{0, by} : Offset{by, 0};
}

void RenderViewport::applyPaintTransform(const RenderBox& child, Matrix& transform) const {
  const Offset o = child.parentData()->offset;
  transform = transform.preConcat(Matrix::translation(o.x, o.y));
}

bool RenderViewport::hitTestChildren(HitTestResult& result, Offset position) {
  // The reverse of the paint order: the first sliver is on top.
  for (std::size_t i = 0; i < childCount(); ++i) {
    RenderSliver& sliver = sliverAt(*this, i);
    if (!sliver.geometry().visible()) continue;
    const bool hit = result.addWithPaintOffset(sliver.parentData()->offset, position,
                                               [&sliver](HitTestResult& r, Offset p) { return sliver.hitTest(r, p); });
    if (hit) return true;
  }
  return false;
}

double RenderViewport::offsetToReveal(const RenderBox& target, double alignment) const {
  const Rect r = target.transformTo(this).mapRect(Rect::fromOffsetSize({}, target.size()));
  double leading = axis_ == Axis::vertical ? r.top : r.left;
  if (order_ == AxisOrder::reverse) leading = mainOf(size()) - (axis_ == Axis::vertical ? r.bottom : r.right);
  const double extent = axis_ == Axis::vertical ? r.height() : r.width();
  const double pixels = position_ ? position_->pixels() : 0;
  // Measured along where the target can be seen: past what a pinned header
  // before its sliver or a bar over the window's edge covers, short of what
  // a bar over the other edge does.
  const double cover = leadingCover(target);
  const double visible = std::max(0.0, mainOf(size()) - cover - trailingCover());
  return leading - cover + pixels - (visible - extent) * alignment;
}

const RenderSliver* RenderViewport::sliverHolding(const RenderBox& box) const {
  const RenderBox* child = &box;
  while (child && child->parent() != this) child = child->parent();
  return static_cast<const RenderSliver*>(child);
}

double RenderViewport::leadingCover(const RenderBox& box) const {
  const double bar = windowCover().first;
  const RenderSliver* sliver = sliverHolding(box);
  if (!sliver || sliver->sliverConstraints().overlap <= 0) return bar;
  // The overlap counts from where the sliver is laid out: where it is
  // painted, less its paint origin, from the leading edge.
  const Offset at = sliver->parentData()->offset;
  double painted = axis_ == Axis::vertical ? at.y : at.x;
  if (order_ == AxisOrder::reverse) painted = mainOf(size()) - painted - mainOf(sliver->size());
  return std::max(bar, painted - sliver->geometry().paintOrigin + sliver->sliverConstraints().overlap);
}

double RenderViewport::trailingCover() const { return windowCover().second; }

std::pair<double, double> RenderViewport::windowCover() const {
  if (!hasSize()) return {0, 0};
  const Rect shown = transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, size()));
  const double extent = mainOf(size());
  const bool vertical = axis_ == Axis::vertical;
  const double before = vertical ? windowUncovered_.top - shown.top : windowUncovered_.left - shown.left;
  const double after = vertical ? shown.bottom - windowUncovered_.bottom : shown.right - windowUncovered_.right;
  const std::pair<double, double> cover{std::clamp(before, 0.0, extent), std::clamp(after, 0.0, extent)};
  return order_ == AxisOrder::forward ? cover : std::pair{cover.second, cover.first};
}

Rect RenderViewport::readingPlaceOf(const RenderBox& descendant, const Rect& rect) const {
  // The view reads as one block at its place: what lies before the visible
  // part's start (scrolled off, or under a pinned header or a bar) is read
  // at that start, what lies past its end (not yet scrolled to, or under a
  // bar over the window's bottom) at that end, before what follows the view.
  // Along the axis every position outside the visible part is squeezed
  // towards the edge it lies beyond, and the visible part stays as it is:
  // one map for every edge of every box, so that what is read keeps its
  // lines and their order whatever the scroll, and what an edge cuts across
  // (a tall control half under a pinned header) reads on the line it shows
  // on, with the short one beside it.
  constexpr double kSqueeze = 1e-6;
  const Rect shown = transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, size()));
  const double cover = leadingCover(descendant);
  const double trail = trailingCover();
  const bool forward = order_ == AxisOrder::forward;
  const bool vertical = axis_ == Axis::vertical;
  // The visible part along the axis, from the top or the left.
  const double near = vertical ? shown.top : shown.left;
  const double far = vertical ? shown.bottom : shown.right;
  const double from = forward ? near + cover : near + trail;
  const double to = std::max(from, forward ? far - trail : far - cover);
  const auto place = [&](double at) {
    if (at < from) return from + (at - from) * kSqueeze;
    if (at > to) return to + (at - to) * kSqueeze;
    return at;
  };
  if (vertical) return Rect{rect.left, place(rect.top), rect.right, place(rect.bottom)};
  return Rect{place(rect.left), rect.top, place(rect.right), rect.bottom};
}

std::optional<Rect> RenderViewport::readingBlock() const {
  if (!hasSize()) return std::nullopt;
  const Rect shown = transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, size()));
  const Rect uncovered = shown.intersect(windowUncovered_);
  return uncovered.isEmpty() ? shown : uncovered;
}

RenderViewport* RenderViewport::of(const RenderBox& box) {
  for (RenderBox* b = box.parent(); b; b = b->parent()) {
    if (auto* viewport = dynamic_cast<RenderViewport*>(b)) return viewport;
  }
  return nullptr;
}

}  // namespace toolkit
