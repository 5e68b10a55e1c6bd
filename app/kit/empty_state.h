// AppEmptyState: what a list shows when it has nothing to show: a large
// icon, a title, optionally an explaining message, and optionally an
// action button.
//
//   AppEmptyState{.icon = AppIcons::person, .title = s.no_followers(),
//                 .message = s.no_followers_hint(),
//                 .actionLabel = s.retry(), .onAction = [this] { reload(); }}
//
// A column only as tall as its content, centred, with 32 px margins at the
// sides and 24 px above and below:
//   - the icon, 48 px, in the ink colour (colorScheme.secondary) at half
//     alpha;
//   - the title, centred, 18 px bold, in the ink colour;
//   - the message when given (and not empty), centred, 14 px, line height
//     1.35, in the muted colour (colorScheme.onSurfaceVariant);
//   - the button only when both actionLabel (not empty) and onAction are
//     given: a tonal TextButton (the ink at alpha 0.08 behind ink-coloured
//     content) with the action icon (refresh when none is given) at 18 px
//     and the label; a tap, Enter or Space runs onAction.
// Keeps no state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct AppEmptyState : toolkit::StatelessView {
  toolkit::IconData icon;
  std::string title;
  std::optional<std::string> message;
  std::optional<std::string> actionLabel;
  // Default: AppIcons::refresh.
  std::optional<toolkit::IconData> actionIcon;
  std::function<void()> onAction;
  toolkit::Key key;

  // Whether the action button shows.
  bool hasAction() const { return actionLabel && !actionLabel->empty() && onAction; }
  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
