// toolkit::FocusRing: the one focus ring of every focusable control, in
// two tones: a 2 px line in the scheme's ink (onSurface) 2 px outside the
// control's outline, and between the two a halo in the page colour
// (surface). The ring reads against the page, the halo against the
// control, so it shows on any fill in both looks: an ink-filled button in
// the light look is ringed in white, then ink. A rounded rectangle of
// `borderRadius` here; the glass controls follow their own shape with the
// same paintFocusRing() (RenderGlass). A control that draws past its box
// (a seek bar's thumb at either end of its track) gives that reach as
// `outset`, and the ring goes round it too.
//
//   FocusRing{.visible = ring, .borderRadius = BorderRadius::circular(8), .child = button}
//
// Whether it shows is the control's (FocusableControl gives the rule);
// FocusWithinRing shows it while anything inside has the focus (a text
// field) and the window shows rings (FocusManager::focusShown); the
// field's caret is no ring and shows however the focus came.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/paint/path.h"
#include "toolkit/core/render_view.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/border_radius.h"

namespace engine {
class Canvas;
}

namespace toolkit {

struct ColorScheme;

inline constexpr double kFocusRingWidth = 2;
// Between the control's outline and the ring's inner edge: the halo.
inline constexpr double kFocusRingGap = 2;

struct FocusRingColors {
  Color ring;
  Color halo;
  friend bool operator==(const FocusRingColors&, const FocusRingColors&) = default;
};

FocusRingColors focusRingColors(const ColorScheme& scheme);

// Paints the ring around a control whose outline, moved out by `by` (in
// when negative), is `outline(by)`: the halo in the gap, the ring beyond
// it. `inside`: the ring along the inside of the outline, the halo within
// the ring.
void paintFocusRing(engine::Canvas& canvas, const FocusRingColors& colors,
                    const std::function<engine::Path(double by)>& outline, bool inside = false);
void paintFocusRing(engine::Canvas& canvas, const FocusRingColors& colors, const RRect& outline, bool inside = false);

// Paints the child, then the ring around its bounds while it has colours.
class RenderFocusRing final : public SingleChildRenderBox {
 public:
  RenderFocusRing(std::optional<FocusRingColors> colors, BorderRadius borderRadius, bool inside, EdgeInsets outset)
      : colors_(colors), borderRadius_(borderRadius), inside_(inside), outset_(outset) {}

  const std::optional<FocusRingColors>& colors() const { return colors_; }
  bool inside() const { return inside_; }
  // How far the outline the ring follows lies outside the box on each side.
  const EdgeInsets& outset() const { return outset_; }

  void setColors(std::optional<FocusRingColors> colors);
  void setBorderRadius(BorderRadius borderRadius);
  void setInside(bool inside);
  void setOutset(EdgeInsets outset);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderFocusRing"; }

 private:
  std::optional<FocusRingColors> colors_;
  BorderRadius borderRadius_;
  bool inside_ = false;
  EdgeInsets outset_;
};

struct FocusRing : RenderView {
  bool visible = false;
  BorderRadius borderRadius;
  // Just inside the outline instead: a row that fills a clipped group (a
  // settings row in its card), where a ring outside would be cut off.
  bool inside = false;
  // What the control draws past its box on each side: the ring's outline is
  // the box grown by it.
  EdgeInsets outset;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const;
  void updateRenderBox(BuildContext& context, RenderFocusRing& box) const;
};

struct FocusWithinRing : StatefulView {
  BorderRadius borderRadius;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
