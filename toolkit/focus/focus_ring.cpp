/*
 * Paints the focus ring as two strokes, a halo in the surface colour and a ring in the onSurface
 * colour, each placed at an offset from the control's outline. Both paintFocusRing overloads share
 * paintTones, which chooses the offsets for a ring outside or inside the outline. RenderFocusRing
 * paints its children, then draws the ring around its box, grown by an outset and rounded by a
 * radius. Each setter repaints only when its value changes. FocusRing turns visible into colours
 * or no colours for that box. FocusWithinRing wraps a non-focusable listening node and shows the
 * ring while the focus is inside it and the manager shows focus.
 */
#include "toolkit/focus/focus_ring.h"

#include "engine/paint/canvas.h"
#include "engine/paint/paint.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/paint/painting_context.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

// No colours means no ring: RenderFocusRing::paint then draws only its children.
std::optional<FocusRingColors> ringColorsOf(BuildContext& context, bool visible) {
  if (!visible) return std::nullopt;
  return focusRingColors(Theme::of(context).colorScheme);
}

// Strokes the halo, then the ring, each `stroke(centre, width, colour)`
// along the outline moved out by `centre`.
template <class Stroke>
void paintTones(const FocusRingColors& colors, bool inside, const Stroke& stroke) {
  // Each value is the centre of a stroke, so a stroke covers its centre plus or minus half its
  // width. With a width of 2 and a gap of 1, outside: the halo is centred at 0.5 and spans 0 to 1,
  // and the ring is centred at 2 and spans 1 to 3. Inside: the halo spans -3 to -2 and the ring
  // spans -2 to 0.
  const double halo = inside ? -kFocusRingWidth - kFocusRingGap / 2 : kFocusRingGap / 2;
  const double ring = inside ? -kFocusRingWidth / 2 : kFocusRingGap + kFocusRingWidth / 2;
  // The halo goes down first, so the ring is drawn over any seam where they meet.
  stroke(halo, kFocusRingGap, colors.halo);
  stroke(ring, kFocusRingWidth, colors.ring);
}

}  // namespace

FocusRingColors focusRingColors(const ColorScheme& scheme) {
  return {.ring = scheme.onSurface, .halo = scheme.surface};
}

void paintFocusRing(engine::Canvas& canvas, const FocusRingColors& colors,
                    const std::function<engine::Path(double by)>& outline, bool inside) {
  // outline is called once for each tone with that tone's offset.
  paintTones(colors, inside, [&](double by, double width, Color color) {
    canvas.drawPath(outline(by), engine::Paint::stroke(color, width));
  });
}

void paintFocusRing(engine::Canvas& canvas, const FocusRingColors& colors, const RRect& outline, bool inside) {
  paintTones(colors, inside, [&](double by, double width, Color color) {
    // A negative offset, as for an inside ring, shrinks the rounded rectangle.
    canvas.drawRRect(outline.inflate(by), engine::Paint::stroke(color, width));
  });
}

void RenderFocusRing::setColors(std::optional<FocusRingColors> colors) {
  if (colors_ == colors) return;
  colors_ = colors;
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

void RenderFocusRing::setOutset(EdgeInsets outset) {
  if (outset_ == outset) return;
  outset_ = outset;
  markNeedsPaint();
}

void RenderFocusRing::paint(PaintingContext& context, Offset offset) {
  // Children are painted first so the ring lies on top of them.
  paintChildren(context, offset);
  if (!colors_ || size().isEmpty()) return;
  // The outset grows the box before the corner radius is applied.
  const Rect outline = outset_.inflateRect(Rect::fromOffsetSize(offset, size()));
  paintFocusRing(context.canvas(), *colors_, borderRadius_.toRRect(outline), inside_);
}

std::unique_ptr<RenderBox> FocusRing::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderFocusRing>(ringColorsOf(context, visible), borderRadius, inside, outset);
}

void FocusRing::updateRenderBox(BuildContext& context, RenderFocusRing& box) const {
  // Visibility reaches the box only as present or absent colours.
  box.setColors(ringColorsOf(context, visible));
  box.setBorderRadius(borderRadius);
  box.setInside(inside);
  box.setOutset(outset);
}

namespace {

class FocusWithinRingState final : public ViewState<FocusWithinRing> {
 public:
  ViewRef build(BuildContext&) override {
    // A node that only listens: Tab passes it, and keys go on up from it.
    return Focus{.onFocusChange =
                     [this](bool hasFocus) {
                       // Skips the update once the state is no longer mounted.
                       if (mounted()) setState([&] { focused_ = hasFocus; });
                     },
                 .canRequestFocus = false,
                 .skipTraversal = true,
                 .child = FocusRing{.visible = focused_ && FocusManager::instance().focusShown(),
                                    .borderRadius = view().borderRadius,
                                    .child = view().child}};
  }

 protected:
  void initState() override {
    // A change of the shown mode rebuilds only while focused, since an unfocused ring stays hidden
    // either way. The handle is kept in shownListener_.
    shownListener_ = FocusManager::instance().addFocusShownListener([this] {
      if (mounted() && focused_) setState([] {});
    });
  }

 private:
  bool focused_ = false;
  engine::ListenerHandle shownListener_;
};

}  // namespace

std::shared_ptr<ViewStateBase> FocusWithinRing::createState() const { return std::make_shared<FocusWithinRingState>(); }

}  // namespace toolkit
