#include "toolkit/focus/focus_ring.h"

#include "engine/paint/paint.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/paint/painting_context.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

constexpr double kRingOpacity = 0.5;

std::optional<Color> ringColorOf(BuildContext& context, bool visible) {
  if (!visible) return std::nullopt;
  return focusRingColor(Theme::of(context).colorScheme);
}

}  // namespace

Color focusRingColor(const ColorScheme& scheme) {
  const Color ink = scheme.onSurface;
  return ink.withOpacity(ink.opacity() * kRingOpacity);
}

void RenderFocusRing::setColor(std::optional<Color> color) {
  if (color_ == color) return;
  color_ = color;
  markNeedsPaint();
}

void RenderFocusRing::setBorderRadius(BorderRadius borderRadius) {
  if (borderRadius_ == borderRadius) return;
  borderRadius_ = borderRadius;
  markNeedsPaint();
}

void RenderFocusRing::setInside(bool inside) {
  if (inside_ == inside) return;
  inside_ = inside;
  markNeedsPaint();
}

void RenderFocusRing::paint(PaintingContext& context, Offset offset) {
  paintChildren(context, offset);
  if (!color_ || size().isEmpty()) return;
  const RRect outline = borderRadius_.toRRect(Rect::fromOffsetSize(offset, size()));
  const double centre = inside_ ? -kFocusRingWidth / 2 : kFocusRingGap + kFocusRingWidth / 2;
  context.canvas().drawRRect(outline.inflate(centre), engine::Paint::stroke(*color_, kFocusRingWidth));
}

std::unique_ptr<RenderBox> FocusRing::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderFocusRing>(ringColorOf(context, visible), borderRadius, inside);
}

void FocusRing::updateRenderBox(BuildContext& context, RenderFocusRing& box) const {
  box.setColor(ringColorOf(context, visible));
  box.setBorderRadius(borderRadius);
  box.setInside(inside);
}

namespace {

class FocusWithinRingState final : public ViewState<FocusWithinRing> {
 public:
  ViewRef build(BuildContext&) override {
    // A node that only listens: Tab passes it, and keys go on up from it.
    return Focus{.onFocusChange =
                     [this](bool hasFocus) {
                       if (mounted()) setState([&] { focused_ = hasFocus; });
                     },
                 .canRequestFocus = false,
                 .skipTraversal = true,
                 .child = FocusRing{.visible = focused_, .borderRadius = view().borderRadius, .child = view().child}};
  }

 private:
  bool focused_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> FocusWithinRing::createState() const { return std::make_shared<FocusWithinRingState>(); }

}  // namespace toolkit
