/*
 * Turns AppMenuActions into toolkit popup menu items and hands them to PopupMenuAnchor with a
 * fixed item height, icon size and a rounded, opaque glass surface. Plain and destructive actions
 * are split into two groups, each keeping its order.
 */
#include "kit/menus.h"

#include "kit/glass.h"
#include "kit/theme/style.h"
#include "toolkit/navigation/popup_menu.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr double kItemHeight = 44;
constexpr double kIconSize = 18;
constexpr double kMenuRadius = 16;

// Destructive items take the fixed red for both icon and label; the others use the ink passed in,
// which is the theme's secondary colour.
PopupMenuItem itemFor(const AppMenuAction& action, Color ink) {
  return PopupMenuItem{.icon = action.icon,
                       .label = action.label,
                       .onSelected = action.onTap,
                       .color = action.destructive ? kDestructiveRed : ink};
}

ViewRef glassSurface(BuildContext& context, ViewRef items) {
  // The shadow box and the glass share one radius, so the shadow follows the rounded corners.
  const BorderRadius radius = BorderRadius::circular(kMenuRadius);
  return DecoratedBox{
      .decoration = {.borderRadius = radius, .boxShadow = AppStyle::floatingShadow(Theme::of(context).brightness)},
      .child = LiquidGlass{
          .borderRadius = radius, .variant = GlassVariant::regular, .opaque = true, .child = std::move(items)}};
}

}  // namespace

ViewRef AppContextMenu::build(BuildContext& context) const {
  const Color ink = Theme::of(context).colorScheme.secondary;
  std::vector<PopupMenuItem> plain;
  std::vector<PopupMenuItem> destructive;
  for (const AppMenuAction& action : actions)
    (action.destructive ? destructive : plain).push_back(itemFor(action, ink));

  std::vector<PopupMenuItem> items = std::move(plain);
  // For example, two plain actions and one destructive action give plain, plain, divider,
  // destructive; with no plain actions, the destructive ones come alone with no divider.
  if (!items.empty() && !destructive.empty()) items.push_back(PopupMenuItem::divider());
  items.insert(items.end(), destructive.begin(), destructive.end());

  return PopupMenuAnchor{.items = std::move(items),
                         .triggerBuilder = triggerBuilder,
                         .trigger = trigger,
                         .width = width,
                         .itemHeight = kItemHeight,
                         .iconSize = kIconSize,
                         .surfaceBuilder = glassSurface};
}

}  // namespace quibs
