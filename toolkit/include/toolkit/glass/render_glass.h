// toolkit::RenderGlass: a glass surface: the backdrop under its shape
// blurred, then the settings' tint, light, glow and edge drawn over it
// (see GlassSettings for each value), then its child, clipped to the shape.
// Only one blur runs per surface (the backdrop's); the rest is fills,
// gradients and strokes under the shape's clip. A surface whose blur (or
// visibility) is 0 opens no backdrop layer at all.
//
// Size: its child's (the smallest allowed without one). Hits: only inside
// the shape, and the surface itself counts as hit there, so pointers do not
// reach what lies behind the glass.
//
// `highlight` lays white of that alpha over the fill (hover and press
// feedback); `focusRing` draws the shared focus ring (paintFocusRing) around
// the shape (unclipped by it). The backdrop is read from what was painted
// before the surface on the same layer: glass under an Opacity (or any
// other layer) blurs only what that layer holds.
//
// `flat` draws the surface flat instead of the glass (see FlatGlass); the
// child stays where it is.
#pragma once

#include <optional>

#include "engine/paint/picture.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/glass/glass_shape.h"
#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/paint/clip.h"

namespace engine {
class Canvas;
}

namespace toolkit {

class RenderGlass final : public SingleChildRenderBox {
 public:
  RenderGlass(const GlassSettings& settings, const GlassShape& shape, Clip clipBehavior)
      : settings_(settings), shape_(shape), clip_(clipBehavior) {}

  const GlassSettings& settings() const { return settings_; }
  const GlassShape& shape() const { return shape_; }
  double highlight() const { return highlight_; }
  const std::optional<FocusRingColors>& focusRing() const { return focusRing_; }
  const std::optional<FlatGlass>& flat() const { return flat_; }

  // Each repaints (none changes the size).
  void setSettings(const GlassSettings& settings);
  void setShape(const GlassShape& shape);
  // How the child is clipped; the glass itself always follows the shape
  // (anti-aliased unless hardEdge).
  void setClipBehavior(Clip clip);
  // 0..1.
  void setHighlight(double highlight);
  void setFocusRing(std::optional<FocusRingColors> colors);
  // None: the glass.
  void setFlat(const std::optional<FlatGlass>& flat);

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTest(HitTestResult& result, Offset position) override;
  const char* debugName() const override { return "RenderGlass"; }

 protected:
  // RenderBox:
  bool hitTestSelf(Offset position) override;

 private:
  void paintGlass(engine::Canvas& canvas, const Rect& rect);
  void paintFlat(PaintingContext& context, Offset offset);
  void paintEdge(engine::Canvas& canvas, const Rect& rect, double visibility);
  void recordEdge(engine::Canvas& canvas, const Rect& rect, const engine::Path& outline, double visibility) const;
  // What lies farther inside than every stroke of the edge reaches, in the
  // box at the origin.
  std::optional<Rect> edgeHollow() const;

  // The edge, recorded at the origin for one size, shape and look, so a
  // window keeps its pixels while none of these change.
  struct EdgeKey {
    Size size;
    GlassShape shape = GlassShape::oval();
    double thickness = 0, dispersion = 0, visibility = 0;
    friend bool operator==(const EdgeKey&, const EdgeKey&) = default;
  };
  std::optional<EdgeKey> edgeKey_;
  engine::Picture edge_;

  GlassSettings settings_;
  GlassShape shape_;
  Clip clip_;
  double highlight_ = 0;
  std::optional<FocusRingColors> focusRing_;
  std::optional<FlatGlass> flat_;
};

}  // namespace toolkit
