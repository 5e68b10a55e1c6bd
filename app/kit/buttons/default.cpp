/*
 * Builds DefaultButton as one of two controls that share an 18 px icon and 10 px of padding. When
 * filled it is an ink-filled TextButton, otherwise the glass kit's GlassButton. Both run onTap.
 */
#include "kit/buttons/default.h"

#include "kit/theme/style.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

constexpr double kIconSize = 18;
// 18 + 2 × 10 gives the 38 × 38 button.
constexpr double kRoom = 10;

}  // namespace

ViewRef DefaultButton::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  if (filled) {
    // minHeight 0 drops the TextButton's height floor, so its height comes from the icon and
    // padding alone: 18 + 2 × 10 = 38, like the glass form.
    return TextButton{.onPressed = onTap,
                      .foregroundColor = scheme.primary,
                      .backgroundColor = scheme.secondary,
                      .borderRadius = AppStyle::borderM,
                      .padding = EdgeInsets::all(kRoom),
                      .minHeight = 0,
                      .child = Icon{.icon = icon, .size = kIconSize, .color = scheme.primary}};
  }
  // The kit's own control: it keeps the glass in the lite look as well.
  return GlassButton{.onTap = onTap,
                     .shape = GlassShape::superellipse(AppStyle::borderM.topLeft.x),
                     .style = GlassButtonStyle::filled,
                     .padding = EdgeInsets::all(kRoom),
                     .child = Icon{.icon = icon, .size = kIconSize, .color = scheme.secondary}};
}

}  // namespace quibs
