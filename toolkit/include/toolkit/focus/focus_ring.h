// toolkit::FocusRing: the one focus ring of every focusable control, in
// two tones: a 2 px line in the scheme's ink (onSurface) 2 px outside the
// control's outline, and between the two a halo in the page colour
// (surface). The ring reads against the page, the halo against the
// control, so it shows on any fill in both looks: an ink-filled button in
// the light look is ringed in white, then ink. A rounded rectangle of
// `borderRadius` here; the glass controls follow their own shape with the
// same paintFocusRing() (RenderGlass).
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
  RenderFocusRing(std::optional<FocusRingColors> colors, BorderRadius borderRadius, bool inside)
      : colors_(colors), borderRadius_(borderRadius), inside_(inside) {}

  const std::optional<FocusRingColors>& colors() const { return colors_; }
  bool inside() const { return inside_; }

  void setColors(std::optional<FocusRingColors> colors);
  void setBorderRadius(BorderRadius borderRadius);
  void setInside(bool inside);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderFocusRing"; }

 private:
  std::optional<FocusRingColors> colors_;
  BorderRadius borderRadius_;
  bool inside_ = false;
};

struct FocusRing : RenderView {
  bool visible = false;
  BorderRadius borderRadius;
  // Just inside the outline instead: a row that fills a clipped group (a
  // settings row in its card), where a ring outside would be cut off.
  bool inside = false;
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
