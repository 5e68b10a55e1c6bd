/*
 * Builds a text button from its optional colors and the theme. The child is wrapped in a merged
 * text and icon style, then placed in an ink well over a decorated, padded and centered box.
 * Semantics and a FocusableControl go on top, and the control's builder adds a minimum height and
 * a focus ring around that body. Focus changes reach only the builder's `ring` flag, so the body
 * subtree is built once per build call and reused inside the builder.
 */
#include "toolkit/controls/text_button.h"

#include <utility>

#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {

// Used only when the button is disabled and has no disabledForegroundColor; an explicit disabled
// color is shown at full strength.
constexpr double kDisabledOpacity = 0.38;
// Ink strengths, as fractions of the foreground, so the feedback shows on
// light and dark pages alike.
constexpr double kSplashOpacity = 0.12;
constexpr double kHighlightOpacity = 0.06;
constexpr double kHoverOpacity = 0.06;

}  // namespace

ViewRef TextButton::build(BuildContext& context) const {
  const TextButton& v = *this;
  const ThemeData& theme = Theme::of(context);
  const bool enabled = v.enabled();
  // Foreground resolution: enabled uses foregroundColor or the theme's onSurface; disabled uses
  // disabledForegroundColor, else the same color as when enabled (dimmed later by opacity).
  const Color enabledForeground = v.foregroundColor.value_or(theme.colorScheme.onSurface);
  const Color foreground = enabled ? enabledForeground : v.disabledForegroundColor.value_or(enabledForeground);
  std::optional<Color> fill = v.backgroundColor;
  // A disabled button keeps backgroundColor unless disabledBackgroundColor is set; with neither,
  // fill is empty and the box paints no color.
  if (!enabled && v.disabledBackgroundColor) fill = v.disabledBackgroundColor;

  ViewRef label =
      DefaultTextStyle::merge(context, TextStyle{.color = foreground, .fontSize = 14, .fontWeight = FontWeight::w600},
                              IconTheme{.data = IconTheme::of(context).merge({.color = foreground}), .child = v.child});
  // Dimming the whole label instead of recoloring also fades any icon colors that the child sets
  // itself.
  if (!enabled && !v.disabledForegroundColor) label = Opacity{.opacity = kDisabledOpacity, .child = label};

  // The structure stays the same whatever the state, so the ink well keeps
  // its hover and splashes across focus changes.
  ViewRef body =
      InkWell{.onTap = v.onPressed,
              .splashColor = foreground.withOpacity(foreground.opacity() * kSplashOpacity),
              .highlightColor = foreground.withOpacity(foreground.opacity() * kHighlightOpacity),
              .hoverColor = foreground.withOpacity(foreground.opacity() * kHoverOpacity),
              .borderRadius = v.borderRadius,
              .child = DecoratedBox{
                  .decoration = BoxDecoration{.color = fill, .borderRadius = v.borderRadius},
                  .child = Padding{.padding = v.padding,
                                   .child = Center{.widthFactor = 1.0, .heightFactor = 1.0, .child = label}}}};

  // The ink well is the button node while it takes taps; disabled, this
  // is the node (a greyed button is still announced, as unavailable).
  SemanticsProperties semantics{.role = enabled ? std::nullopt : std::optional(SemanticsRole::button),
                                .enabled = enabled};
  // Disabled, the button role sits here and descendants merge into one node; enabled, role is left
  // empty so it does not duplicate the ink well's node.
  return Semantics{
      .properties = semantics,
      .mergeDescendants = !enabled,
      .child = FocusableControl{.onActivate = v.onPressed,
                                .focusNode = v.focusNode,
                                .autofocus = v.autofocus,
                                .debugLabel = "text button",
                                .builder = [body = std::move(body), minHeight = v.minHeight, radius = v.borderRadius,
                                            inside = v.focusRingInside](BuildContext&, bool ring) -> ViewRef {
                                  // The min height applies outside the focus ring, so the ring
                                  // draws around the full constrained body.
                                  return ConstrainedBox{
                                      .constraints = {.minHeight = minHeight},
                                      .child = FocusRing{
                                          .visible = ring, .borderRadius = radius, .inside = inside, .child = body}};
                                }}};
}

}  // namespace toolkit
