/*
 * Builds the kit's spinner and failure views; AppFailedState fills a missing title or message from
 * the localized strings, and shows a retry button only when onRetry is set.
 */
#include "kit/load_view.h"

#include "kit/empty_state.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"

namespace quibs {

using namespace toolkit;

ViewRef AppLoading::build(BuildContext&) const {
  ViewRef spinner = Center{.child = CircularProgressIndicator{}};
  // Without a height, the spinner is centred in all the space it is given.
  if (!height) return spinner;
  return SizedBox{.height = *height, .child = std::move(spinner)};
}

ViewRef AppFailedState::build(BuildContext& context) const {
  const S& s = S::of(context);
  return AppEmptyState{.icon = AppIcons::error_outline,
                       .title = title.value_or(s.load_failed_title()),
                       .message = message.value_or(s.error_occurred()),
                       .actionLabel = onRetry ? std::optional<std::string>(s.retry()) : std::nullopt,
                       .onAction = onRetry,
                       .key = key};
}

}  // namespace quibs
