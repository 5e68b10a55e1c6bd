/*
 * Paints a popup menu's background: a box rounded to the theme's radius (16 by default), with a
 * shadow scaled by elevation. The child is clipped to the same corners.
 */
#include "toolkit/navigation/popup_menu_surface.h"

#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

namespace {
constexpr double kDefaultRadius = 16;
constexpr double kDefaultElevation = 8;
}  // namespace

ViewRef PopupMenuSurface::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const PopupMenuThemeData& look = theme.popupMenu;
  const BorderRadius radius = BorderRadius::circular(look.radius.value_or(kDefaultRadius));
  const double elevation = look.elevation.value_or(kDefaultElevation);
  std::vector<BoxShadow> shadows;
  // An elevation of zero or less drops the shadow. An elevation of 8 gives a shadow offset 4 down
  // with a blur of 12.
  if (elevation > 0) {
    shadows.push_back(BoxShadow{.color = look.shadowColor.value_or(Color(0x33000000)),
                                .offset = {0, elevation / 2},
                                .blurRadius = elevation * 1.5});
  }
  return DecoratedBox{
      .decoration = BoxDecoration{.color = color.value_or(look.color.value_or(theme.colorScheme.surface)),
                                  .borderRadius = radius,
                                  .boxShadow = std::move(shadows)},
      .child = ClipRRect{.borderRadius = radius, .clipBehavior = Clip::antiAlias, .child = child}};
}

}  // namespace toolkit
