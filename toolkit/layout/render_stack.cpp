/*
 * Overlays children. Non-positioned children are laid out first, under constraints chosen by fit_,
 * and they decide this box's size. Positioned children are then laid out against that size from
 * their edge insets, and every child gets an offset. overflows_ records whether any child extends
 * outside the box, so paint can skip clipping when nothing spills over. Setters schedule layout,
 * except clip behavior, which only needs a repaint.
 */
#include "toolkit/layout/render_stack.h"

#include <algorithm>

#include "toolkit/paint/painting_context.h"

namespace toolkit {

void RenderStack::setAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  markNeedsLayout();
}

void RenderStack::setTextDirection(engine::TextDirection direction) {
  if (textDirection_ == direction) return;
  textDirection_ = direction;
  markNeedsLayout();
}

void RenderStack::setFit(StackFit fit) {
  if (fit_ == fit) return;
  fit_ = fit;
  markNeedsLayout();
}

void RenderStack::setClipBehavior(Clip clip) {
  if (clip_ == clip) return;
  clip_ = clip;
  markNeedsPaint();
}

std::unique_ptr<ParentData> RenderStack::createChildParentData() const { return std::make_unique<StackParentData>(); }

void RenderStack::performLayout() {
  const BoxConstraints& c = constraints();
  BoxConstraints nonPositioned = c;
  switch (fit_) {
    case StackFit::loose:
      // loose lets children be smaller than the stack, expand forces them to the largest allowed
      // size, and passthrough hands the constraints on unchanged.
      nonPositioned = c.loosen();
      break;
    case StackFit::expand:
      nonPositioned = BoxConstraints::tight(c.biggest());
      break;
    case StackFit::passthrough:
      break;
  }

  bool hasNonPositioned = false;
  // Starting from the minimums keeps the stack at least as large as required, even with small
  // children.
  double width = c.minWidth;
  double height = c.minHeight;
  for (std::size_t i = 0; i < childCount(); ++i) {
    RenderBox& child = childAt(i);
    // Positioned children wait for the second loop, because their constraints depend on the
    // stack's size.
    if (child.parentDataAs<StackParentData>().isPositioned()) continue;
    hasNonPositioned = true;
    child.layout(nonPositioned, ParentUsesSize::yes);
    width = std::max(width, child.size().width);
    height = std::max(height, child.size().height);
  }
  if (hasNonPositioned) {
    setSize(c.constrain({width, height}));
  } else {
    // Only positioned children: as large as allowed (on a bounded axis).
    setSize({c.hasBoundedWidth() ? c.maxWidth : c.minWidth, c.hasBoundedHeight() ? c.maxHeight : c.minHeight});
  }

  // Recomputed on every layout, so once no child extends outside, paint stops clipping again.
  overflows_ = false;
  const Rect bounds = Rect::fromOffsetSize({}, size());
  for (std::size_t i = 0; i < childCount(); ++i) {
    RenderBox& child = childAt(i);
    auto& data = child.parentDataAs<StackParentData>();
    if (data.isPositioned()) {
      layoutPositioned(child, data);
    } else {
      // Example: center alignment puts a 40-wide child at x 30 in a 100-wide stack.
      data.offset = alignment_.inscribe(size(), child.size());
    }
    const Rect placed = Rect::fromOffsetSize(data.offset, child.size());
    // The check covers both kinds of child, so an aligned child larger than the stack also counts
    // as overflow.
    if (placed.left < bounds.left || placed.top < bounds.top || placed.right > bounds.right ||
        placed.bottom > bounds.bottom) {
      overflows_ = true;
    }
  }
}

void RenderStack::layoutPositioned(RenderBox& child, const StackParentData& given) {
  // A copy, so start/end can be resolved to left/right without writing to the child's parent data.
  StackParentData data = given;
  const bool rtl = textDirection_ == engine::TextDirection::rtl;
  // In RTL, start means right. A given start or end replaces any left or right on that side.
  if (given.start) (rtl ? data.right : data.left) = given.start;
  if (given.end) (rtl ? data.left : data.right) = given.end;
  BoxConstraints inner;
  if (data.left && data.right) {
    // Both edges fix the width: a 300-wide stack with left 20 and right 30 forces 250, and the
    // width is clamped to zero if the insets exceed the size.
    inner = inner.tighten(std::max(0.0, size().width - *data.right - *data.left), std::nullopt);
  } else if (data.width) {
    // An explicit width is used only when the two horizontal edges don't already decide it.
    inner = inner.tighten(*data.width, std::nullopt);
  }
  if (data.top && data.bottom) {
    inner = inner.tighten(std::nullopt, std::max(0.0, size().height - *data.bottom - *data.top));
  } else if (data.height) {
    inner = inner.tighten(std::nullopt, *data.height);
  }
  child.layout(inner, ParentUsesSize::yes);
  // An axis with neither edge set falls back to the alignment position.
  const Offset aligned = alignment_.inscribe(size(), child.size());
  double x = aligned.x;
  if (data.left) {
    x = *data.left;
  } else if (data.right) {
    // Right anchoring needs the child's laid-out width: stack 300, right 30 and child 100 give x
    // 170.
    x = size().width - *data.right - child.size().width;
  }
  double y = aligned.y;
  if (data.top) {
    y = *data.top;
  } else if (data.bottom) {
    y = size().height - *data.bottom - child.size().height;
  }
  child.parentData()->offset = {x, y};
}

void RenderStack::paint(PaintingContext& context, Offset offset) {
  // With Clip::none, or when nothing lies outside the bounds, children are painted without saving
  // canvas state.
  if (clip_ == Clip::none || !overflows_) {
    paintChildren(context, offset);
    return;
  }
  engine::Canvas& canvas = context.canvas();
  canvas.save();
  canvas.clipRect(Rect::fromOffsetSize(offset, size()),
                  clip_ == Clip::antiAlias ? engine::AntiAlias::on : engine::AntiAlias::off);
  paintChildren(context, offset);
  canvas.restore();
}

}  // namespace toolkit
