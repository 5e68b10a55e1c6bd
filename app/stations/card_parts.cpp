/*
 * Builds the card and pill views the stations feature shares, each wrapped so keyboard focus works
 * as on a button: FocusableControl runs the same tap handler on activation and tells its builder
 * whether to draw a FocusRing with the shape's own corners. cardLines returns loose views rather
 * than a column, so callers can append more lines below them.
 */
#include "stations/card_parts.h"

#include "kit/glass.h"
#include "kit/theme/style.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/focus/focusable_control.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

ViewRef ThumbnailCard::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // The InkWell sits inside the decoration and shares borderL, so the tap highlight is cut to the
  // card's rounded shape; the shadow follows the theme's brightness.
  ViewRef card = DecoratedBox{.decoration = {.color = theme.colorScheme.surface,
                                             .borderRadius = AppStyle::borderL,
                                             .boxShadow = AppStyle::cardShadow(theme.brightness)},
                              .child = InkWell{.onTap = onTap,
                                               .borderRadius = AppStyle::borderL,
                                               .child = Padding{.padding = EdgeInsets::all(12), .child = child}}};
  // Tab reaches the card as it does a button.
  return FocusableControl{.onActivate = onTap,
                          .debugLabel = "card",
                          .builder = [card = std::move(card)](BuildContext&, bool ring) -> ViewRef {
                            // The card is built once and moved into the builder, so a focus change
                            // only toggles the ring around the same view.
                            return FocusRing{.visible = ring, .borderRadius = AppStyle::borderL, .child = card};
                          }};
}

std::vector<ViewRef> cardLines(BuildContext& context, const CardLines& lines) {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  std::vector<ViewRef> column = {
      Text{.text = lines.title,
           .style = {.color = scheme.secondary, .fontSize = 15, .fontWeight = FontWeight::w600},
           .maxLines = 1,
           .overflow = engine::TextOverflow::ellipsis,
           .directionFromContent = true,
           .key = lines.titleKey}};
  // An empty second line adds neither the text nor the 3 gap, leaving just the title. The title
  // always takes its direction from its content; the second line only when marked as a user's own
  // words.
  if (!lines.second.empty()) {
    column.push_back(SizedBox{.height = 3});
    column.push_back(Text{.text = lines.second,
                          .style = {.color = scheme.onSurfaceVariant, .fontSize = 13},
                          .maxLines = lines.secondMaxLines,
                          .overflow = engine::TextOverflow::ellipsis,
                          .directionFromContent = lines.secondIsUserText,
                          .key = lines.secondKey});
  }
  return column;
}

ViewRef GlassPill::build(BuildContext& context) const {
  const Color ink = Theme::of(context).colorScheme.secondary;
  // A radius of 999 is far above half this row's height, so both ends come out fully round at any
  // text size.
  const BorderRadius pill = BorderRadius::circular(999);
  ViewRef glass = LiquidGlass{
      .borderRadius = pill,
      .child = InkWell{
          .onTap = onTap,
          .borderRadius = pill,
          .child = Padding{
              .padding = EdgeInsets::symmetric(18, 11),
              .child = Row{.mainAxisSize = MainAxisSize::min,
                           .children = {Icon{.icon = icon, .size = 18, .color = ink}, SizedBox{.width = 8},
                                        Text{.text = label,
                                             .style = {.color = ink, .fontSize = 14, .fontWeight = FontWeight::w600},
                                             .maxLines = 1}}}}}};
  // Tab reaches the pill as it does a button.
  return FocusableControl{.onActivate = onTap,
                          .debugLabel = "pill",
                          .builder = [glass = std::move(glass), pill](BuildContext&, bool ring) -> ViewRef {
                            return FocusRing{.visible = ring, .borderRadius = pill, .child = glass};
                          }};
}

}  // namespace quibs
