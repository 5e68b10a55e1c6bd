/*
 * Builds AppChip as a rounded TextButton holding an optional leading icon, a one-line label and an
 * optional trailing icon, coloured by `selected`. heightIn predicts that chip's height without
 * building it. It uses the same label size, weight, vertical padding and minimum as build, so the
 * two must change together.
 */
#include "kit/chips.h"

#include <algorithm>
#include <vector>

#include "kit/theme/style.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

constexpr double kRadius = 20;
constexpr double kMinHeight = 32;
constexpr double kIconSize = 14;
constexpr double kLabelSize = 13;
constexpr double kVerticalPadding = 6;

}  // namespace

ViewRef AppChip::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // Selecting swaps the roles: an ink fill with page-coloured content instead of chipFill with ink
  // content.
  const Color fill = selected ? scheme.secondary : AppStyle::chipFill(scheme);
  const Color content = selected ? scheme.primary : scheme.secondary;

  std::vector<ViewRef> children;
  if (leadingIcon) children.push_back(Icon{.icon = *leadingIcon, .size = kIconSize, .color = content});
  // Only the label is Flexible, so a long label ellipsizes while both icons keep 14 px. With
  // userLabel the text takes its direction from its own letters rather than the app's.
  children.push_back(
      Flexible{.child = Text{.text = label,
                             .style = {.color = content, .fontSize = kLabelSize, .fontWeight = FontWeight::w600},
                             .maxLines = 1,
                             .overflow = TextOverflow::ellipsis,
                             .directionFromContent = userLabel}});
  if (trailingIcon) children.push_back(Icon{.icon = *trailingIcon, .size = kIconSize, .color = content});

  // A selected chip (a filter that is on) says so.
  return Semantics{.properties = {.selected = selected},
                   .child = TextButton{
                       .onPressed = onTap,
                       .foregroundColor = content,
                       .backgroundColor = fill,
                       // A chip that only shows a value looks like the others.
                       .disabledForegroundColor = content,
                       .borderRadius = BorderRadius::circular(kRadius),
                       .padding = EdgeInsets::symmetric(12, kVerticalPadding),
                       .minHeight = kMinHeight,
                       .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = 6, .children = std::move(children)}}};
}

double AppChip::heightIn(BuildContext& context) {
  // "Ag" has both an ascender and a descender, so measuring it in the label's style gives one
  // line's height without needing a real label.
  const double label = measureText(context, "Ag", {.fontSize = kLabelSize, .fontWeight = FontWeight::w600}).size.height;
  // If that line measures 17, then 17 + 2 × 6 = 29, which is under the 32 floor, so the chip is
  // 32. If it measures 24, the chip is 24 + 12 = 36.
  return std::max(kMinHeight, label + 2 * kVerticalPadding);
}

}  // namespace quibs
