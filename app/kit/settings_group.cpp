/*
 * Builds the settings card views. SettingsGroup stacks an optional SettingsCaption over a
 * LiquidGlass card whose children are separated by indented hairlines. SettingsRow and
 * SettingsToggleRow lay out a badge, a label and trailing parts inside the same padding. The
 * shared helpers keep the geometry constants in one place, so the hairline indent lines up with
 * every row's label column. Colours derive from the theme's secondary ink, scaled through
 * withAlpha. The rows keep no state and hand taps straight to the caller's callbacks.
 */
#include "kit/settings_group.h"

#include <utility>

#include "engine/platform/text_case.h"
#include "kit/glass.h"
#include "kit/menus.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "toolkit/controls/divider.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// Start padding, badge width and gap together fix where the label column begins in every row.
constexpr double kRowPaddingStart = 14;
constexpr double kRowPaddingEnd = 14;
constexpr double kRowPaddingVertical = 12;
constexpr double kBadgeSize = 30;
constexpr double kBadgeGap = 14;
// The hairlines start where the labels do.
constexpr double kDividerIndent = kRowPaddingStart + kBadgeSize + kBadgeGap;
// Pins the derived indent: changing any of the three constants above fails the build until this 58
// is revisited.
static_assert(kDividerIndent == 58);

// Press feedback of a row, as fractions of the ink (the strengths the
// app's buttons use).
constexpr double kSplashOpacity = 0.12;
// Held and hover feedback use half the splash strength.
constexpr double kHighlightOpacity = 0.06;
constexpr double kHoverOpacity = 0.06;

Color withAlpha(Color color, double alpha) { return color.withOpacity(color.opacity() * alpha); }

struct IconBadge : StatelessView {
  IconData icon;
  Color color;
  Key key;

  // Background and glyph come from one colour, the background at 0.12 of it, so a destructive
  // row's badge turns red as a whole.
  ViewRef build(BuildContext&) const {
    return SizedBox{
        .width = kBadgeSize,
        .height = kBadgeSize,
        .child = DecoratedBox{.decoration = {.color = withAlpha(color, 0.12), .borderRadius = AppStyle::borderS},
                              .child = Center{.child = Icon{.icon = icon, .size = 18, .color = color}}}};
  }
};

// Directional insets: start and end swap in right-to-left layouts, so the badge stays on the
// leading side.
ViewRef rowPadding(ViewRef child) {
  return Padding{.padding = EdgeInsetsDirectional{.start = kRowPaddingStart,
                                                  .top = kRowPaddingVertical,
                                                  .end = kRowPaddingEnd,
                                                  .bottom = kRowPaddingVertical},
                 .child = std::move(child)};
}

// Weights are given: a SettingsRow sits in a button, whose label style
// would make its texts bold.
ViewRef rowLabel(const std::string& text, Color ink) {
  // Expanded gives the label the width the row's other children leave, pushing value and chevron
  // to the end; long labels stay on one line with an ellipsis.
  return Expanded{.child = Text{.text = text,
                                .style = {.color = ink, .fontSize = 16, .fontWeight = FontWeight::w400},
                                .maxLines = 1,
                                .overflow = TextOverflow::ellipsis}};
}

// The label above a hint (12 px, the ink at 0.6) that may wrap.
ViewRef labelWithHint(const std::string& label, const std::string& hint, Color ink) {
  // Only the label is capped to one line; the hint has no maxLines, so it wraps and makes the row
  // taller.
  return Expanded{
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 2,
                      .children = {Text{.text = label,
                                        .style = {.color = ink, .fontSize = 16, .fontWeight = FontWeight::w400},
                                        .maxLines = 1,
                                        .overflow = TextOverflow::ellipsis},
                                   Text{.text = hint, .style = {.color = ink.withOpacity(0.6), .fontSize = 12}}}}};
}

}  // namespace

ViewRef SettingsGroup::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const Color ink = theme.colorScheme.secondary;

  // Interleaves hairlines: n children give n − 1 hairlines, one before each child but the first.
  // For example, 3 children give child, line, child, line, child. No children leave an empty card.
  std::vector<ViewRef> rows;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i > 0) {
      // The divider's height equals its thickness, so the hairline adds no space beyond itself;
      // the start padding lines it up under the labels.
      rows.push_back(Padding{.padding = EdgeInsetsDirectional{.start = kDividerIndent},
                             .child = Divider{.height = 0.5, .thickness = 0.5, .color = withAlpha(ink, 0.08)}});
    }
    rows.push_back(children[i]);
  }

  std::vector<ViewRef> column;
  // Without a title nothing is added, and the card is the column's first child.
  if (title) {
    column.push_back(SettingsCaption{.text = *title});
  }
  // Not opaque, unlike the modals' glass, so what lies behind shows through the card.
  column.push_back(LiquidGlass{.borderRadius = AppStyle::borderL,
                               .variant = GlassVariant::regular,
                               .opaque = false,
                               .child = Column{.mainAxisSize = MainAxisSize::min,
                                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .children = std::move(rows)}});
  // Cross-axis start keeps the caption at the leading edge above the card.
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .children = std::move(column)};
}

// The visible text is upper-cased, but the semantics label keeps the text as given;
// mergeDescendants folds the Text into that single heading node.
ViewRef SettingsCaption::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // Read as the group's heading, as written (not in the capitals shown).
  return Semantics{
      .properties = {.role = SemanticsRole::heading, .label = text},
      .mergeDescendants = true,
      .child = Padding{.padding = EdgeInsetsDirectional{.start = 4, .bottom = 8},
                       .child = Text{.text = engine::toUpperCase(text),
                                     .style = theme.textTheme.labelSmall.merge(
                                         {.color = theme.colorScheme.onSurfaceVariant, .letterSpacing = 0.6})}},
      .key = key};
}

// destructive changes only the badge and label colour; the value text and chevron stay in the ink.
ViewRef SettingsRow::build(BuildContext& context) const {
  const Color ink = Theme::of(context).colorScheme.secondary;
  const Color lead = destructive ? kDestructiveRed : ink;
  std::vector<ViewRef> children{IconBadge{.icon = icon, .color = lead}, SizedBox{.width = kBadgeGap},
                                rowLabel(label, lead)};
  // The value keeps one line but has no ellipsis; the Expanded label is what shrinks to make room
  // for it.
  if (value) {
    children.push_back(SizedBox{.width = 8});
    children.push_back(Text{.text = *value,
                            .style = {.color = withAlpha(ink, 0.6), .fontSize = 14, .fontWeight = FontWeight::w400},
                            .maxLines = 1});
  }
  children.push_back(SizedBox{.width = 4});
  children.push_back(Icon{.icon = AppIcons::chevron_right, .size = 20, .color = withAlpha(ink, 0.4)});
  // The TextButton supplies ripple, focus and key activation. Square corners, zero padding and
  // zero minimum height let rowPadding alone set the row's size. The disabled foreground equals
  // the enabled one, so a row without an action keeps the same colours.
  return TextButton{.onPressed = onTap,
                    .foregroundColor = ink,
                    .disabledForegroundColor = ink,
                    .borderRadius = BorderRadius{},
                    .padding = EdgeInsets::all(0),
                    .minHeight = 0,
                    // The card clips its rows.
                    .focusRingInside = true,
                    .child = rowPadding(Row{.children = std::move(children)})};
}

ViewRef SettingsToggleRow::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const Color ink = scheme.secondary;
  // The row and the switch ask for the same change; the switch alone takes
  // the keyboard, so Tab stops once per row.
  auto flip = [onChanged = onChanged, value = value] {
    if (onChanged) onChanged(!value);
  };
  // One switch node named by the row's label: the row and its switch are
  // the same control.
  std::function<void()> press;
  // press stays empty without onChanged, which leaves both the InkWell tap and the semantics press
  // action unset, while enabled reads false.
  if (onChanged) press = flip;
  const SemanticsProperties semantics{.role = SemanticsRole::switchControl,
                                      .label = label,
                                      .tooltip = hint.value_or(std::string()),
                                      .checked = value,
                                      .enabled = bool(onChanged),
                                      .actions = {.onPress = press}};
  // excludeDescendants hides the switch's own node, so assistive technology finds one switch,
  // named by the label, with the hint as tooltip and checked from value.
  return Semantics{
      .properties = semantics,
      .excludeDescendants = true,
      .child = InkWell{
          .onTap = press,
          .splashColor = withAlpha(ink, kSplashOpacity),
          .highlightColor = withAlpha(ink, kHighlightOpacity),
          .hoverColor = withAlpha(ink, kHoverOpacity),
          .child = rowPadding(
              Row{.children = {IconBadge{.icon = icon, .color = ink}, SizedBox{.width = kBadgeGap},
                               hint ? labelWithHint(label, *hint, ink) : rowLabel(label, ink), SizedBox{.width = 8},
                               GlassSwitch{.value = value,
                                           .onChanged = onChanged,
                                           .width = 58,
                                           .height = 26,
                                           .inactiveTrackColor = scheme.primary,
                                           .activeTrackColor = withAlpha(ink, 0.8),
                                           .thumbColor = Color(0xFFFFFFFF)}}})}};
}

}  // namespace quibs
