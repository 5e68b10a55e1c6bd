/*
 * Builds a Container by wrapping its child in one layer per setting that is present, from the
 * inside out, and returns the outermost layer. Width and height, when either is given, tighten the
 * container's constraints (or default constraints when none are set) into one sized constraint.
 * The child layers come first, then padding, clip, colour and decorations. The size, margin and
 * transform go outside all of them, so a transform also moves the margin.
 */
#include "toolkit/paint/container.h"

#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/limited_box.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/transform.h"

namespace toolkit {

ViewRef Container::build(BuildContext& context) const {
  // Inside out: child, alignment, padding, clip, colour, decoration,
  // size, margin, transform.
  const std::optional<BoxConstraints> sized =
      width || height ? std::optional<BoxConstraints>(constraints.value_or(BoxConstraints{}).tighten(width, height))
                      : constraints;

  // Without a child and without tight sizing, the child slot gets a placeholder: an
  // expand-constrained box inside a LimitedBox with zero limits. In that case alignment is not
  // applied. With no child but tight sizing, `current` stays empty and the outer layers wrap
  // nothing.
  ViewRef current = child;
  if (!current && !(sized && sized->isTight())) {
    current =
        LimitedBox{.maxWidth = 0, .maxHeight = 0, .child = ConstrainedBox{.constraints = BoxConstraints::expand()}};
  } else if (alignment) {
    current = Align{.alignment = *alignment, .child = current};
  }
  EdgeInsets inner = padding ? Directionality::resolve(context, *padding) : EdgeInsets{};
  // A border widens the inner padding on every side by its widest edge, so the child sits inside
  // the border. For example, padding 8 and a widest border edge of 2 give 10 on each side.
  if (decoration && decoration->border) inner = inner + EdgeInsets::all(decoration->borderWidthMax());
  // All-zero insets add no Padding layer.
  if (!(inner == EdgeInsets{})) current = Padding{.padding = inner, .child = current};
  // Clipping needs a decoration, since the clip shape comes from its border radius.
  if (clipBehavior != Clip::none && decoration) {
    current = ClipRRect{.borderRadius = decoration->borderRadius, .clipBehavior = clipBehavior, .child = current};
  }
  if (color) current = ColoredBox{.color = *color, .child = current};
  // The decoration wraps the colour, so the RenderDecoratedBox paints its background before the
  // coloured child.
  if (decoration) current = DecoratedBox{.decoration = *decoration, .child = current};
  if (foregroundDecoration) {
    current =
        DecoratedBox{.decoration = *foregroundDecoration, .position = DecorationPosition::foreground, .child = current};
  }
  // Sizing sits outside the decorations, so they fill the sized area. The margin is added outside
  // the size.
  if (sized) current = ConstrainedBox{.constraints = *sized, .child = current};
  if (margin) current = Padding{.padding = *margin, .child = current};
  if (transform) current = Transform{.transform = *transform, .alignment = transformAlignment, .child = current};
  return current;
}

}  // namespace toolkit
