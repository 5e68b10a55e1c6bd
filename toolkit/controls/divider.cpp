/*
 * Builds a horizontal rule: a box whose height falls back to the theme's space and then 16,
 * holding a full-width colored line centered in it. The line's thickness falls back to the theme
 * and then 1, and it is inset by indent and endIndent.
 */
#include "toolkit/controls/divider.h"

#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

ViewRef Divider::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const Color line = color.value_or(theme.dividerColor);
  return SizedBox{
      .height = height.value_or(theme.divider.space.value_or(16)),
      .child =
          Center{.child = Padding{.padding = {.left = indent, .right = endIndent},
                                  .child = SizedBox{.width = kInfinity,
                                                    .height = thickness.value_or(theme.divider.thickness.value_or(1)),
                                                    .child = ColoredBox{.color = line}}}}};
}

}  // namespace toolkit
