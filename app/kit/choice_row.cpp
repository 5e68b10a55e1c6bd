/*
 * Builds one row of a radio-style choice list as a single button: an optional icon, a label that
 * takes the remaining width, and a radio mark, all tinted from the theme's secondary colour. Being
 * chosen only changes weights, alphas, the background and the mark.
 */
#include "kit/choice_row.h"

#include <utility>
#include <vector>

#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

ViewRef ChoiceRow::build(BuildContext& context) const {
  const Color ink = Theme::of(context).colorScheme.secondary;
  // Scales the ink's own alpha rather than replacing it, so a translucent ink stays proportionally
  // faint: opaque ink at strength 0.45 gives alpha 0.45, ink at 0.8 gives 0.36.
  const auto shade = [&](double strength) { return ink.withOpacity(ink.opacity() * strength); };
  std::vector<ViewRef> row;
  if (icon) row.push_back(Icon{.icon = *icon, .size = 22, .color = chosen ? ink : shade(0.6)});
  row.push_back(Expanded{
      .child =
          Text{.text = label,
               .style = {.color = ink, .fontSize = 15, .fontWeight = chosen ? FontWeight::w600 : FontWeight::w400}}});
  row.push_back(Icon{.icon = chosen ? AppIcons::radio_button_checked : AppIcons::radio_button_unchecked,
                     .size = 22,
                     .color = chosen ? ink : shade(0.45)});
  return TextButton{.onPressed = onTap,
                    .foregroundColor = ink,
                    .backgroundColor = shade(chosen ? 0.14 : 0.05),
                    .borderRadius = AppStyle::borderM,
                    .padding = EdgeInsets::symmetric(16, 10),
                    .child = Row{.spacing = 12, .children = std::move(row)}};
}

}  // namespace quibs
