/*
 * Draws SideFrame from the current theme on each build. A DecoratedBox paints the tertiary fill
 * and, on the light theme only, the outline border. The child is clipped by a ClipRRect with the
 * same borderL radius, so nothing spills past the rounded corners.
 */
#include "player/side_frame.h"

#include <optional>

#include "kit/theme/style.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

ViewRef SideFrame::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  return DecoratedBox{
      .decoration = {.color = scheme.tertiary,
                     .border = theme.brightness == Brightness::light ? std::optional(Border::all(scheme.outline))
                                                                     : std::nullopt,
                     .borderRadius = AppStyle::borderL},
      .child = ClipRRect{.borderRadius = AppStyle::borderL, .child = child}};
}

}  // namespace quibs
