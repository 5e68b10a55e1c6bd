// toolkit::GlassSettings: how a glass surface looks: its tint, blur and the
// light effects drawn over the blurred backdrop. A plain value; the
// defaults are the kit's light variant.
//
//   GlassSettings pane = GlassSettings::defaultLight();
//   pane.glassColor = surface.withOpacity(0.85);
//   GlassContainer{.settings = pane, .useOwnSettings = UseOwnSettings::yes, .child = ...}
//
// What each value does (RenderGlass paints them, in this order):
// - blur: the Gaussian sigma, in logical pixels, of the backdrop under the
//   shape (0: no blur).
// - glassColor: a fill over the blurred backdrop (its alpha is the
//   frosting).
// - ambientStrength: the glass colour again, at full saturation, as a tint
//   of up to 30 % (0: none).
// - lightIntensity: light falling from the top left: a white wash of up to
//   30 % that fades across the surface (0: none).
// - glowIntensity: a soft sheen along the top edge (0: none).
// - thickness: the glass's edge in logical pixels: a bright rim that
//   catches the light and a soft inner shadow whose width grows with it
//   (0: a flat sheet, neither).
// - dispersion: how strongly the rim splits into colours: a cool fringe up
//   and left of it, a warm one down and right, each about
//   dispersion × thickness × 8 pixels off the edge (0: none; the kit's
//   0.01 gives a faint fringe of about a pixel on a 12-pixel edge). No
//   effect without thickness.
// - visibility: scales all of the above, blur included (1: full glass;
//   0: no glass at all, the content still drawn and clipped).
#pragma once

#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"

namespace toolkit {

struct GlassSettings {
  double visibility = 1;
  Color glassColor{0x29FFFFFF};
  double thickness = 12;
  double blur = 12;
  double lightIntensity = 0.5;
  double ambientStrength = 0.1;
  double glowIntensity = 0.6;
  double dispersion = 0.01;

  // The kit's defaults for light and dark pages.
  static GlassSettings defaultLight() { return {}; }
  static GlassSettings defaultDark() {
    return {.visibility = 1,
            .glassColor = Color(0x3D1C1C1E),
            .thickness = 8,
            .blur = 12,
            .lightIntensity = 0.25,
            .ambientStrength = 0.1,
            .glowIntensity = 0.4,
            .dispersion = 0.01};
  }

  friend bool operator==(const GlassSettings&, const GlassSettings&) = default;
};

// Whether a surface's own settings win over those of the glass surface it
// sits in (yes), or apply only where it sits in none (no).
enum class UseOwnSettings { no, yes };

// A glass surface drawn flat instead, for machines too slow for the glass:
// `fill` over the whole box under the child, both clipped to a rounded
// rectangle of `borderRadius` (as its clip behaviour says); no blur, light,
// edge, highlight or focus ring, and hits only inside that rectangle. The
// surface keeps its place in the tree either way, so turning it flat or
// back keeps the content and everything it holds (text, focus, scroll
// offsets, animations).
struct FlatGlass {
  Color fill;
  BorderRadius borderRadius;

  friend bool operator==(const FlatGlass&, const FlatGlass&) = default;
};

}  // namespace toolkit
