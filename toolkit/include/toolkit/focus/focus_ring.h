// toolkit::FocusRing: the one focus ring of every focusable control: a
// 2 px line 2 px outside the control's outline (a rounded rectangle of
// `borderRadius`; the glass controls follow their own shape the same way,
// RenderGlass), in focusRingColor: the scheme's onSurface at half alpha,
// which reads against the page in both looks whatever the control's own
// fill.
//
//   FocusRing{.visible = ring, .borderRadius = BorderRadius::circular(8), .child = button}
//
// Whether it shows is the control's (FocusableControl gives the rule);
// FocusWithinRing shows it while anything inside has the focus (a text
// field: its caret is there however the focus came).
#pragma once

#include <memory>
#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/border_radius.h"

namespace toolkit {

struct ColorScheme;

inline constexpr double kFocusRingWidth = 2;
// Between the control's outline and the ring's inner edge.
inline constexpr double kFocusRingGap = 2;

Color focusRingColor(const ColorScheme& scheme);

// Paints the child, then the ring around its bounds while it has a colour.
class RenderFocusRing final : public SingleChildRenderBox {
 public:
  RenderFocusRing(std::optional<Color> color, BorderRadius borderRadius, bool inside)
      : color_(color), borderRadius_(borderRadius), inside_(inside) {}

  void setColor(std::optional<Color> color);
  void setBorderRadius(BorderRadius borderRadius);
  void setInside(bool inside);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderFocusRing"; }

 private:
  std::optional<Color> color_;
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
