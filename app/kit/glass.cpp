/*
 * Implements the app's glass views and their lite look. Each view reaches its look through
 * followingTheLook, which reads the GlassPerf above the context and, when there is one, rebuilds
 * through an ObservableBuilder on its lite flag. liteAware wraps that in a Builder so a view can
 * pass separate glass and plain builders. LiquidGlass instead keeps one GlassContainer in both
 * looks and only sets a FlatGlass, so its child keeps its place. The buttons share plainCircle for
 * their lite form and described for their semantics, and take their glass edges from
 * buttonGlassSettings.
 */
#include "kit/glass.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "kit/glass_perf.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_container.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

// Only the dark variant is changed; the light variant keeps GlassThemeData's defaults.
GlassThemeData quibsGlassTheme() {
  GlassThemeData data;
  data.dark.glassColor = Color(0xBE2A2A2E);
  data.dark.thickness = 0;
  return data;
}

namespace {

// The corner radius for a surface without its own radii, used both by the glass shape and by the
// lite clip.
constexpr double kDefaultRadius = 28;
// The lite look's fills: the page colour, denser where a surface must
// stand out from what lies under it.
constexpr double kPlainOpaqueAlpha = 0.92;
constexpr double kPlainAlpha = 0.55;
constexpr double kPlainProminentAlpha = 0.85;

BorderRadius radiiOrDefault(const std::optional<BorderRadius>& radii) {
  return radii.value_or(BorderRadius::circular(kDefaultRadius));
}

// Sheets, dialogs and alert cards: dense frosting of the page colour, an
// edge only where it shows (the light theme).
GlassSettings regularOpaqueSettings(Brightness brightness, Color surface) {
  // The fill is the given surface colour at opacity 0.85. The 12 px edge applies only in the light
  // theme; the dark theme gets thickness 0.
  return {.visibility = 1,
          .glassColor = surface.withOpacity(0.85),
          .thickness = brightness == Brightness::light ? 12.0 : 0.0,
          .blur = 18,
          .lightIntensity = 0,
          .ambientStrength = 0,
          .glowIntensity = 0.75,
          .dispersion = 0};
}

// A fully transparent tint with a light blur, for GlassVariant::clear.
GlassSettings clearSettings() {
  return {.visibility = 1,
          .glassColor = Color(0x00FFFFFF),
          .thickness = 0,
          .blur = 5,
          .lightIntensity = 0,
          .ambientStrength = 0,
          .glowIntensity = 0.75,
          .dispersion = 0};
}

Color plainFill(BuildContext& context, double alpha) {
  const Color surface = Theme::of(context).colorScheme.surface;
  // Scales the surface's own opacity rather than replacing it: a surface of opacity 1 at alpha
  // 0.55 gives 0.55, and one of opacity 0.8 gives 0.44.
  return surface.withOpacity(surface.opacity() * alpha);
}

// A round, focusable circle with a press ripple: the lite look of the
// round buttons. Without an action it keeps its colours and takes no
// input when `keepLookWhenDisabled`, else it dims like any disabled button.
ViewRef plainCircle(double diameter, Color fill, Color foreground, std::function<void()> onPressed,
                    bool keepLookWhenDisabled, ViewRef child) {
  // With no onPressed the TextButton is disabled. Its disabled background stays the fill, and its
  // disabled foreground is the normal ink only when keepLookWhenDisabled is set; otherwise it is
  // left unset.
  return TextButton{
      .onPressed = std::move(onPressed),
      .foregroundColor = foreground,
      .backgroundColor = fill,
      .disabledForegroundColor = keepLookWhenDisabled ? std::optional<Color>(foreground) : std::nullopt,
      .disabledBackgroundColor = fill,
      .borderRadius = BorderRadius::circular(diameter / 2),
      .padding = EdgeInsets::all(0),
      .minHeight = diameter,
      .child = SizedBox{.width = diameter, .height = diameter, .child = Center{.child = std::move(child)}}};
}

// `button` with what `semantics` says of it filled into its node.
ViewRef described(const SemanticsProperties& semantics, ViewRef button) {
  // Empty properties add no Semantics node, so a button without a description is returned
  // unchanged.
  if (semantics.isEmpty()) return button;
  return Semantics{.properties = semantics, .child = std::move(button)};
}

// `build` with the run's look (GlassPerf::lite), again whenever it changes;
// with no GlassPerf above `context`, once with the glass look.
ViewRef followingTheLook(BuildContext& context, std::function<ViewRef(BuildContext&, bool lite)> build) {
  // maybeRead gives null when no GlassPerf is provided above. In that case the builder runs once
  // with lite false and is never rebuilt for a look change.
  GlassPerf* perf = maybeRead<GlassPerf>(context);
  if (!perf) return build(context, false);
  // The ObservableBuilder watches the GlassPerf's own lite field and reruns build with the inner
  // context and the new flag each time it changes.
  return ObservableBuilder<bool>{.observable = &perf->lite,
                                 .builder = [build = std::move(build)](BuildContext& inner, const bool& lite,
                                                                       const ViewRef&) { return build(inner, lite); }};
}

}  // namespace

std::string toString(GlassVariant variant) {
  switch (variant) {
    case GlassVariant::regular:
      return "GlassVariant.regular";
    case GlassVariant::clear:
      return "GlassVariant.clear";
  }
  return "GlassVariant.regular";
}

// The Builder supplies a context below this view, from which followingTheLook looks up GlassPerf.
// Glass or plain is chosen again on each build, not fixed once.
ViewRef liteAware(GlassViewBuilder glass, GlassViewBuilder plain) {
  return Builder{.builder = [glass = std::move(glass), plain = std::move(plain)](BuildContext& context) -> ViewRef {
    return followingTheLook(
        context, [glass, plain](BuildContext& inner, bool lite) { return lite ? plain(inner) : glass(inner); });
  }};
}

GlassShape shapeFor(const std::optional<BorderRadius>& borderRadius) {
  // For example, vertical(top 20, bottom 0) has topLeft 20 and bottomLeft 0, giving
  // roundedTop(20). circular(16) gives superellipse(16), and all zero gives superellipse(0), a
  // square.
  if (!borderRadius) return GlassShape::superellipse(kDefaultRadius);
  const double topLeft = borderRadius->topLeft.x;
  if (borderRadius->bottomLeft.x == 0 && topLeft != 0) return GlassShape::roundedTop(topLeft);
  return GlassShape::superellipse(topLeft);
}

GlassSettings buttonGlassSettings(Brightness brightness, double diameter) {
  // In the light theme the edge scales with size: diameter 40 gives 8.8, 20 gives 4.4 raised to 6,
  // and 100 gives 22 capped at 20.
  return {.visibility = 1,
          .glassColor = Color(0x00FFFFFF),
          .thickness = brightness == Brightness::dark ? 0.0 : std::clamp(diameter * 0.22, 6.0, 20.0),
          .blur = 5,
          .lightIntensity = 0,
          .ambientStrength = 0,
          .glowIntensity = 0.75,
          .dispersion = 0};
}

// --- LiquidGlass ---------------------------------------------------------------

// One surface in both looks, the child at the same place under it: a look
// switch while a sheet is open keeps what the sheet holds (typed text,
// focus, scroll offsets).
ViewRef LiquidGlass::build(BuildContext& context) const {
  // The whole LiquidGlass is captured by value, so the builder does not depend on this object when
  // the observable triggers a rebuild.
  return followingTheLook(context,
                          [self = *this](BuildContext& inner, bool lite) { return self.surface(inner, lite); });
}

ViewRef LiquidGlass::surface(BuildContext& context, bool lite) const {
  const ThemeData& theme = Theme::of(context);
  std::optional<GlassSettings> settings;
  // The clear variant takes precedence over opaque: a clear opaque surface still uses
  // clearSettings.
  if (variant == GlassVariant::clear) {
    settings = clearSettings();
  } else if (opaque) {
    settings = regularOpaqueSettings(theme.brightness, theme.colorScheme.surface);
  }
  // Surfaces with their own settings ignore any enclosing glass. A regular, non-opaque surface
  // passes nullopt and UseOwnSettings::no, so it inherits.
  const bool ownSettings = opaque || variant == GlassVariant::clear;
  std::optional<FlatGlass> flat;
  // flat stays nullopt in the glass look. In the lite look, liteFill wins over the derived fill,
  // which uses alpha 0.92 for opaque surfaces and 0.55 otherwise.
  if (lite) {
    flat = FlatGlass{.fill = liteFill.value_or(plainFill(context, opaque ? kPlainOpaqueAlpha : kPlainAlpha)),
                     .borderRadius = radiiOrDefault(borderRadius)};
  }
  // The same GlassContainer type is returned in both looks and only flat changes between them.
  // This is what lets the toolkit keep the child's nodes and state across a look switch.
  return GlassContainer{.shape = shapeFor(borderRadius),
                        .settings = settings,
                        .useOwnSettings = ownSettings ? UseOwnSettings::yes : UseOwnSettings::no,
                        .clipBehavior = Clip::antiAlias,
                        .flat = flat,
                        .child = child};
}

// --- GlassPane -----------------------------------------------------------------

ViewRef GlassPane::build(BuildContext&) const {
  return liteAware(
      [](BuildContext&) -> ViewRef {
        // superellipse(0) gives a square pane that takes whatever settings it inherits and expands
        // to fill its parent.
        return GlassContainer{.shape = GlassShape::superellipse(0), .child = SizedBox::expand()};
      },
      [](BuildContext& context) -> ViewRef {
        return ColoredBox{.color = plainFill(context, kPlainAlpha), .child = SizedBox::expand()};
      });
}

// --- GlassIconButton -------------------------------------------------------------

ViewRef GlassIconButton::build(BuildContext&) const {
  // Both builders capture a copy of the button, so each rebuild reads its icon, action and size.
  // An empty onPressed leaves the button disabled in both looks.
  ViewRef button = liteAware(
      [self = *this](BuildContext& context) -> ViewRef {
        const ThemeData& theme = Theme::of(context);
        return GlassRoundButton{.icon = self.icon,
                                .onTap = self.onPressed,
                                .diameter = self.size,
                                .iconSize = self.iconSize,
                                .iconColor = theme.colorScheme.secondary,
                                .settings = buttonGlassSettings(theme.brightness, self.size)};
      },
      [self = *this](BuildContext& context) -> ViewRef {
        const Color ink = Theme::of(context).colorScheme.secondary;
        // With keepLookWhenDisabled false, a lite icon button without an action dims like a
        // disabled TextButton.
        return plainCircle(self.size, plainFill(context, kPlainAlpha), ink, self.onPressed,
                           /*keepLookWhenDisabled=*/false,
                           Icon{.icon = self.icon, .size = self.iconSize, .color = ink});
      });
  button = described(semantics, std::move(button));
  // The Tooltip wraps outside the Semantics node, so the semantics describe the button itself.
  if (!tooltip) return button;
  return Tooltip{.message = *tooltip, .child = button};
}

// --- GlassControlButton ----------------------------------------------------------

ViewRef GlassControlButton::tintedChild(BuildContext& context, Color color) const {
  return Center{.child = IconTheme{.data = IconTheme::of(context).merge({.color = color}),
                                   .child = DefaultTextStyle::merge(
                                       context, TextStyle{.color = color, .fontWeight = FontWeight::w600}, child)}};
}

ViewRef GlassControlButton::build(BuildContext& context) const {
  // Active means the secondary colour fills the circle and the primary colour tints the child.
  // keepLookWhenDisabled true keeps these colours when there is no action.
  if (active) {
    // The same in both looks: the switched-on state must read at a glance.
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return described(semantics, plainCircle(size, scheme.secondary, scheme.primary, onPressed,
                                            /*keepLookWhenDisabled=*/true, tintedChild(context, scheme.primary)));
  }
  return described(
      semantics,
      liteAware(
          [self = *this](BuildContext& context) -> ViewRef {
            const ThemeData& theme = Theme::of(context);
            // The kit dims a button without an action; this one keeps its look.
            std::function<void()> onTap = self.onPressed ? self.onPressed : [] {};
            // prominent picks the kit's prominent style in the glass look and alpha 0.85 in the
            // lite look; otherwise the filled style and alpha 0.55.
            return GlassButton{.onTap = std::move(onTap),
                               .width = self.size,
                               .height = self.size,
                               .shape = GlassShape::oval(),
                               .settings = buttonGlassSettings(theme.brightness, self.size),
                               .style = self.prominent ? GlassButtonStyle::prominent : GlassButtonStyle::filled,
                               .padding = EdgeInsets::all(0),
                               .child = self.tintedChild(context, theme.colorScheme.secondary)};
          },
          [self = *this](BuildContext& context) -> ViewRef {
            const Color ink = Theme::of(context).colorScheme.secondary;
            return plainCircle(self.size, plainFill(context, self.prominent ? kPlainProminentAlpha : kPlainAlpha), ink,
                               self.onPressed, /*keepLookWhenDisabled=*/true, self.tintedChild(context, ink));
          }));
}

}  // namespace quibs
