/*
 * Builds a glass button from GlassInteractive, which calls the builder again with fresh feedback
 * on hover, press, focus or enabled changes. Each call resolves the glass settings, dims glass and
 * content when disabled, and sizes, pads and centres the child. It then scales the whole surface
 * by the press and adds the style's frost to the hover and press highlight. The resolved settings
 * are published again below the surface, so glass inside it matches.
 */
#include "toolkit/glass/glass_button.h"
#include "toolkit/focus/focus_ring.h"

#include "glass_interactive.h"
#include "toolkit/glass/glass_scope.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/transform.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

// Multiplies the content's opacity when disabled.
constexpr double kDisabledOpacity = 0.38;
// Multiplies the glass visibility when disabled.
constexpr double kDisabledGlass = 0.5;

// White over the glass that makes it read as a control: a faint frost for
// the filled style, a dense one for the prominent (less on dark pages,
// where white shows more).
double frostOf(GlassButtonStyle style, Brightness brightness) {
  const bool dark = brightness == Brightness::dark;
  // Prominent: 0.4 on light pages, 0.16 on dark ones. Filled: 0.08 and 0.05.
  if (style == GlassButtonStyle::prominent) return dark ? 0.16 : 0.4;
  return dark ? 0.05 : 0.08;
}

}  // namespace

ViewRef GlassButton::build(BuildContext&) const {
  return GlassInteractive{
      .onActivate = onTap,
      .focusNode = focusNode,
      .autofocus = autofocus,
      .builder = [button = *this](BuildContext& context, const GlassFeedback& feedback) -> ViewRef {
        const ThemeData& theme = Theme::of(context);
        // UseOwnSettings::yes lets the button's own settings win over an enclosing scope's.
        GlassSettings used = GlassScope::resolve(context, button.settings, UseOwnSettings::yes);
        if (!feedback.enabled) used.visibility *= kDisabledGlass;
        ViewRef content = button.child;
        // Only wrapped when there is content to dim.
        if (!feedback.enabled && content) content = Opacity{.opacity = kDisabledOpacity, .child = content};
        content =
            SizedBox{.width = button.width,
                     .height = button.height,
                     .child = Padding{.padding = button.padding,
                                      .child = Center{.widthFactor = 1.0, .heightFactor = 1.0, .child = content}}};
        std::optional<FocusRingColors> ring;
        // Colours only when the feedback asks for a ring; otherwise the surface draws none.
        if (feedback.focusRing) ring = focusRingColors(theme.colorScheme);
        // With a pressScale of 0.9, a half press gives 1 - 0.1 * 0.5 = 0.95.
        const double scale = feedback.scale();
        return Transform{
            .transform = Matrix::scaling(scale, scale),
            .alignment = Alignment::center(),
            .child = GlassSurface{.settings = used,
                                  .shape = button.shape,
                                  .highlight = frostOf(button.style, theme.brightness) + feedback.highlight(),
                                  .focusRing = ring,
                                  .child = GlassScope{.settings = used, .child = content}}};
      }};
}

}  // namespace toolkit
