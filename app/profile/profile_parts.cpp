/*
 * Draws the small pieces of the profile page: size metrics that shrink below a compact window
 * width, a round icon button, a count-over-label stat, a selectable tab, an activity entry's
 * header line, and the stations count line. Each piece takes its colors from the theme's color
 * scheme. The button and the tab always wrap their content in an InkWell, while the stat adds one
 * only when given a tap handler.
 */
#include "profile/profile_parts.h"

#include <string>
#include <utility>

#include "kit/menus.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// Side of RoundIconButton's circle, which holds a 20 px icon.
constexpr double kButtonSide = 40;
// Side of the activity header's tinted circle, which holds a 15 px glyph.
constexpr double kBadgeSide = 28;

}  // namespace

// At or above kCompactBelow every member keeps its default. Below it, each size is smaller and the
// description is held to 2 lines.
ProfileMetrics ProfileMetrics::forWidth(double windowWidth) {
  if (windowWidth >= kCompactBelow) return {};
  return {.avatarRadius = 28,
          .nameSize = 17,
          .displayNameSize = 14,
          .descriptionSize = 13,
          .descriptionLines = 2,
          .countSize = 15,
          .countLabelSize = 12};
}

// inverted swaps the colors: a secondary fill with a primary icon, instead of the chip fill with a
// secondary icon.
ViewRef RoundIconButton::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  ViewRef button = DecoratedBox{
      .decoration = {.color = inverted ? scheme.secondary : AppStyle::chipFill(scheme), .shape = BoxShape::circle},
      .child = SizedBox{
          .width = kButtonSide,
          .height = kButtonSide,
          .child = InkWell{
              .onTap = onTap,
              .shape = BoxShape::circle,
              .child = Center{
                  .child = Icon{.icon = icon, .size = 20, .color = inverted ? scheme.primary : scheme.secondary}}}}};
  // Without a tooltip the bare button is returned, with no Tooltip around it.
  if (!tooltip) return button;
  return Tooltip{.message = *tooltip, .child = std::move(button)};
}

ViewRef ProfileStat::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  TextStyle labelStyle{.color = scheme.onSurfaceVariant};
  // With labelSize unset, the label keeps the text style's default size.
  if (labelSize) labelStyle.fontSize = *labelSize;
  ViewRef column = Padding{
      .padding = EdgeInsets::symmetric(8, 4),
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .children = {
              Text{.text = std::to_string(count),
                   .style = {.color = scheme.secondary, .fontSize = countSize, .fontWeight = FontWeight::w700},
                   .maxLines = 1},
              Text{.text = label, .style = labelStyle, .maxLines = 1, .overflow = engine::TextOverflow::ellipsis}}}};
  // Without onTap the stat is plain text with no ink response.
  if (!onTap) return column;
  return InkWell{.onTap = onTap, .borderRadius = AppStyle::borderS, .child = std::move(column)};
}

ViewRef ProfileTab::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // A selected tab fills with secondary and draws in primary; an unselected one uses the chip fill
  // and draws in secondary.
  const Color ink = selected ? scheme.primary : scheme.secondary;
  std::vector<ViewRef> content;
  if (icon) content.push_back(Icon{.icon = *icon, .size = 18, .color = ink, .semanticLabel = iconLabel});
  // Only the label is Flexible, so a long label is cut with an ellipsis while the icons keep their
  // size.
  if (label) {
    content.push_back(Flexible{.child = Text{.text = *label,
                                             .style = {.color = ink, .fontSize = 14, .fontWeight = FontWeight::w600},
                                             .maxLines = 1,
                                             .overflow = engine::TextOverflow::ellipsis}});
  }
  if (trailingIcon) content.push_back(Icon{.icon = *trailingIcon, .size = 18, .color = ink});
  return DecoratedBox{.decoration = {.color = selected ? scheme.secondary : AppStyle::chipFill(scheme),
                                     .borderRadius = AppStyle::borderS},
                      .child = InkWell{.onTap = onTap,
                                       .borderRadius = AppStyle::borderS,
                                       .child = Padding{.padding = EdgeInsets::symmetric(4, 12),
                                                        .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                                                                     .children = std::move(content)}}}};
}

ViewRef ActivityHeader::build(BuildContext& context) const {
  const S& s = S::of(context);
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  IconData glyph = AppIcons::graphic_eq;
  Color tint = scheme.secondary;
  std::string line = name;
  // Each known action picks a glyph and a sentence, and only a like uses red. Any other action
  // keeps the graphic_eq glyph, the secondary tint and the bare name.
  if (action == "like") {
    glyph = AppIcons::favorite;
    tint = kDestructiveRed;
    line = s.activity_liked_by(name);
  } else if (action == "comment") {
    glyph = AppIcons::chat_bubble_outline;
    line = s.activity_commented_by(name);
  } else if (action == "share") {
    glyph = AppIcons::share;
    line = s.activity_shared_by(name);
  } else if (action == "station") {
    glyph = AppIcons::cell_tower;
    line = s.activity_subscribed_by(name);
  }
  return Row{
      .children = {
          DecoratedBox{.decoration = {.color = tint.withOpacity(0.12), .shape = BoxShape::circle},
                       .child = SizedBox{.width = kBadgeSide,
                                         .height = kBadgeSide,
                                         .child = Center{.child = Icon{.icon = glyph, .size = 15, .color = tint}}}},
          SizedBox{.width = 8},
          Expanded{.child = Text{.text = std::move(line),
                                 .style = {.color = scheme.secondary, .fontSize = 14, .fontWeight = FontWeight::w600},
                                 .maxLines = 1,
                                 .overflow = engine::TextOverflow::ellipsis}}}};
}

// The quibs total is appended after a middle dot only when given. E.g. 5 subscribers and 12 quibs
// give the subscriber text, " · ", then the quibs text.
std::string stationCountsLine(const S& s, std::int64_t subscribers, std::optional<std::int64_t> quibs) {
  std::string line = s.station_subscribers_count(subscribers);
  if (quibs) line += " \u00B7 " + s.station_quibs_total(*quibs);
  return line;
}

}  // namespace quibs
