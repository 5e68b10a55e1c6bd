// toolkit::GlassSurface: the painted glass (RenderGlass) with settings
// already decided. Most code wants GlassContainer, which decides them by
// the kit's rule and passes them on to glass inside it; the kit's controls
// use this to add their hover, press and focus feedback.
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/glass/render_glass.h"

namespace toolkit {

struct GlassSurface : RenderView {
  GlassSettings settings;
  GlassShape shape = GlassShape::superellipse(16);
  Clip clipBehavior = Clip::antiAlias;
  // White over the fill, as an alpha (0..1).
  double highlight = 0;
  // The focus ring around the shape in these colours; none: no ring.
  std::optional<FocusRingColors> focusRing;
  // Drawn flat instead of the glass (see FlatGlass); none: the glass.
  std::optional<FlatGlass> flat;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    auto box = std::make_unique<RenderGlass>(settings, shape, clipBehavior);
    box->setHighlight(highlight);
    box->setFocusRing(focusRing);
    box->setFlat(flat);
    return box;
  }
  void updateRenderBox(BuildContext&, RenderGlass& box) const {
    box.setSettings(settings);
    box.setShape(shape);
    box.setClipBehavior(clipBehavior);
    box.setHighlight(highlight);
    box.setFocusRing(focusRing);
    box.setFlat(flat);
  }
};

}  // namespace toolkit
