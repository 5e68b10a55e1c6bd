/*
 * Makes a round glass button: an oval filled GlassButton with no padding and an icon as its child.
 */
#include "toolkit/glass/glass_round_button.h"

#include "toolkit/glass/glass_button.h"

namespace toolkit {

ViewRef GlassRoundButton::build(BuildContext&) const {
  // The icon defaults to half the diameter: a 40 wide button gets a 20 icon.
  return GlassButton{.onTap = onTap,
                     .width = diameter,
                     .height = diameter,
                     .shape = GlassShape::oval(),
                     .settings = settings,
                     .style = GlassButtonStyle::filled,
                     .padding = EdgeInsets::all(0),
                     .focusNode = focusNode,
                     .autofocus = autofocus,
                     .child = Icon{.icon = icon, .size = iconSize.value_or(diameter / 2), .color = iconColor}};
}

}  // namespace toolkit
