// The app's glass surfaces: panes, bars, cards and round buttons drawn as
// translucent glass by the toolkit's glass kit, or, in the lite look
// (GlassPerf::lite, for machines whose graphics are too slow for the
// glass), as flat semi-transparent fills of the page colour.
//
//   LiquidGlass{.borderRadius = AppStyle::borderL, .child = rows}
//   LiquidGlass{.borderRadius = BorderRadius::vertical(Radius::circular(20), {}), .opaque = true,
//               .child = sheet}
//   GlassIconButton{.icon = AppIcons::close, .onPressed = close, .size = 40, .iconSize = 20}
//   GlassControlButton{.onPressed = play, .size = 64, .prominent = true, .child = Icon{...}}
//
// Every view here follows the lite look of the GlassPerf above it (none:
// the glass look) as it changes: when the probe
// switches to the lite look, every one of them on screen redraws plain at
// once. LiquidGlass keeps its child through the switch (nodes and state:
// typed text, focus, scroll offsets, animations); the buttons and the pane
// are built anew, so keep state that must survive above them. Colours: the theme's surface (page) colour for
// fills, its ink (secondary) for icons and text.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/glass/glass_shape.h"
#include "toolkit/glass/glass_theme_data.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/icon.h"
#include "toolkit/semantics/semantics_properties.h"
#include "toolkit/theme/color_scheme.h"

namespace quibs {

enum class GlassVariant {
  // Frosted glass.
  regular,
  // Nearly invisible glass.
  clear,
};

// "GlassVariant.regular", "GlassVariant.clear".
[[nodiscard]] std::string toString(GlassVariant variant);

// The app's glass look, installed at start-up above everything: the glass
// kit's light variant, and its dark variant with a dark grey glass
// (0xBE2A2A2E) and no edge (thickness 0).
[[nodiscard]] toolkit::GlassThemeData quibsGlassTheme();

// A glass surface holding `child`, sized to it.
//
// Glass look: the kit's GlassContainer, clipped anti-aliased, of the shape
// shapeFor(borderRadius). Settings: a clear surface and a regular opaque
// one use their own (see the .cpp), even inside another glass surface; a
// regular surface that is not opaque takes those of the glass it sits in,
// else the app's glass theme.
// Lite look: the child on `liteFill`, or else the theme's surface colour
// at alpha 0.92 (opaque) or 0.55, clipped to a rounded rectangle with all
// four given radii (28 each when none); the variant plays no part. Both
// looks are the same GlassContainer, flat in the lite look (FlatGlass), so
// the child keeps its place, and its state, when the look changes.
struct LiquidGlass : toolkit::StatelessView {
  // None: 28 on all four corners.
  std::optional<toolkit::BorderRadius> borderRadius;
  GlassVariant variant = GlassVariant::regular;
  // A surface that must stand out from what lies under it (sheets,
  // dialogs, alert cards).
  bool opaque = false;
  // The lite look's fill, for a surface whose plain one would not stand
  // out from what it sits on.
  std::optional<toolkit::Color> liteFill;
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;

 private:
  toolkit::ViewRef surface(toolkit::BuildContext& context, bool lite) const;
};

// A backdrop that fills all the space its parent gives it: square glass
// with the inherited settings, or in the lite look the surface colour at
// alpha 0.55.
struct GlassPane : toolkit::StatelessView {
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// A round icon button of diameter `size`, the icon at `iconSize` in the
// ink colour. Glass look: the kit's GlassRoundButton with
// buttonGlassSettings for `size` (keys, focus ring and hover are the
// kit's). Lite look: a circle of the surface colour at alpha 0.55 with a
// press ripple, focusable, Enter or Space press it. Without onPressed it
// is disabled in both looks. With a tooltip, the text shows while the
// mouse rests on it.
struct GlassIconButton : toolkit::StatelessView {
  toolkit::IconData icon;
  // Empty: disabled.
  std::function<void()> onPressed;
  // The diameter (the shell's buttons are 40 with a 20 icon).
  double size = 40;
  double iconSize = 20;
  std::optional<std::string> tooltip;
  // What assistive technology reads of it where the icon says it alone: a
  // label, a checked state.
  toolkit::SemanticsProperties semantics;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// A round control of diameter `size` holding a glyph or a short text.
//
// Active (switched on), in both looks: a circle of the ink colour, the
// child in the page colour, a press ripple.
// Inactive, glass look: the kit's oval GlassButton with
// buttonGlassSettings for `size`, prominent or filled, the child in the
// ink colour; without onPressed it still looks enabled and does nothing.
// Inactive, lite look: a circle of the surface colour at alpha 0.85
// (prominent) or 0.55 with a press ripple, the child in the ink colour;
// without onPressed no ripple, the same look.
// Every form is focusable while it has an action; Enter or Space press it.
struct GlassControlButton : toolkit::StatelessView {
  // Empty: does nothing (looks the same).
  std::function<void()> onPressed;
  double size = 40;
  // The control is switched on.
  bool active = false;
  // The main control of its group.
  bool prominent = false;
  // An icon or a short text; icons and text take the tint colour, text in
  // weight 600.
  toolkit::ViewRef child;
  // What assistive technology reads of it where an icon says it: a label,
  // a checked state (`active` is not one by itself).
  toolkit::SemanticsProperties semantics;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;

  // The child centred, its icons and text drawn in `color`, text in weight
  // 600.
  toolkit::ViewRef tintedChild(toolkit::BuildContext& context, toolkit::Color color) const;
};

// --- the pieces the views share (and their tests check) --------------------

using GlassViewBuilder = std::function<toolkit::ViewRef(toolkit::BuildContext&)>;

// A view that follows GlassPerf::lite (of the GlassPerf above it; none:
// never lite): on every build and every change of the flag it builds `plain` while the flag is set and `glass`
// otherwise, each with the current build context.
[[nodiscard]] toolkit::ViewRef liteAware(GlassViewBuilder glass, GlassViewBuilder plain);

// The glass outline for LiquidGlass's corners:
//   none                                   -> superellipse(28)
//   bottom-left 0 and top-left not 0       -> roundedTop(top-left)
//   otherwise                              -> superellipse(top-left)
// The other corners' radii are not used.
[[nodiscard]] toolkit::GlassShape shapeFor(const std::optional<toolkit::BorderRadius>& borderRadius);

// The settings of a round glass button of `diameter`: clear glass (no
// tint), blur 5, glow 0.75, no light, tint or dispersion; its edge is
// diameter × 0.22 clamped to 6 … 20 in the light theme and flat (0) in the
// dark one.
[[nodiscard]] toolkit::GlassSettings buttonGlassSettings(toolkit::Brightness brightness, double diameter);

}  // namespace quibs
