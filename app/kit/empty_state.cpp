/*
 * Lays out the empty-list placeholder as a column only as tall as its content. The icon and title
 * always show. The message and the action button each come with their own spacer only when
 * present, so a missing part leaves no gap. Colours come from the theme's secondary (ink) and
 * onSurfaceVariant.
 */
#include "kit/empty_state.h"

#include <vector>

#include "kit/theme/app_icons.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// Sizes and vertical gaps in logical pixels. The gaps go after the icon, after the title (before
// the message) and before the button.
constexpr double kIconSize = 48;
constexpr double kActionIconSize = 18;
constexpr double kGapAfterIcon = 12;
constexpr double kGapAfterTitle = 6;
constexpr double kGapBeforeAction = 16;

}  // namespace

ViewRef AppEmptyState::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // The app's theme puts its ink (near-black or white) in `secondary`.
  const Color ink = scheme.secondary;
  const Color muted = scheme.onSurfaceVariant;

  // The icon's alpha is scaled from the ink's own, so opaque ink gives 0.5.
  std::vector<ViewRef> children = {
      Icon{.icon = icon, .size = kIconSize, .color = ink.withOpacity(ink.opacity() * 0.5)},
      SizedBox{.height = kGapAfterIcon},
      Text{.text = title,
           .style = {.color = ink, .fontSize = 18, .fontWeight = FontWeight::w700},
           .textAlign = TextAlign::center},
  };
  if (message && !message->empty()) {
    children.push_back(SizedBox{.height = kGapAfterTitle});
    children.push_back(Text{
        .text = *message, .style = {.color = muted, .fontSize = 14, .height = 1.35}, .textAlign = TextAlign::center});
  }
  // hasAction requires a non-empty actionLabel as well as onAction, so the dereference of
  // actionLabel below cannot meet an empty optional.
  if (hasAction()) {
    children.push_back(SizedBox{.height = kGapBeforeAction});
    children.push_back(TextButton{
        .onPressed = onAction,
        .foregroundColor = ink,
        .backgroundColor = ink.withOpacity(ink.opacity() * 0.08),
        .borderRadius = BorderRadius::circular(12),
        .padding = EdgeInsets::symmetric(16, 10),
        .child = Row{.mainAxisSize = MainAxisSize::min,
                     .spacing = 8,
                     .children = {Icon{.icon = actionIcon.value_or(AppIcons::refresh), .size = kActionIconSize},
                                  Text{.text = *actionLabel}}}});
  }
  return Padding{.padding = EdgeInsets::symmetric(32, 24),
                 .child = Column{.mainAxisSize = MainAxisSize::min, .children = std::move(children)}};
}

}  // namespace quibs
