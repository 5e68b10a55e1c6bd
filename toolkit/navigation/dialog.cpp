/*
 * Builds a dialog box: the child, clipped to the rounded corners when a clip is asked for, sits on
 * a filled, shadowed rounded box that is sized by the constraints, centered, and kept inside the
 * inset padding.
 */
#include "toolkit/navigation/dialog.h"

#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/padding.h"
#include "toolkit/navigation/elevation.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

ViewRef Dialog::build(BuildContext& context) const {
  // Without its own color, the dialog takes the theme's surface color.
  const Color fill = backgroundColor.value_or(Theme::of(context).colorScheme.surface);
  ViewRef content = child;
  // The clip sits inside the decoration, so the child is cut to the same radius as the fill.
  if (clipBehavior != Clip::none) {
    content = ClipRRect{.borderRadius = borderRadius, .clipBehavior = clipBehavior, .child = std::move(content)};
  }
  return Padding{
      .padding = insetPadding,
      .child = Center{.child = ConstrainedBox{
                          .constraints = constraints,
                          .child = DecoratedBox{.decoration = BoxDecoration{.color = fill,
                                                                            .borderRadius = borderRadius,
                                                                            .boxShadow = elevationShadows(elevation)},
                                                .child = std::move(content)}}}};
}

}  // namespace toolkit
