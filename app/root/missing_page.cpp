/*
 * Builds the screen for an address with no page: the kit's empty state centred inside a safe area
 * on the theme's primary colour, wrapped in BackKeys. The back keys and the empty state's button
 * share one lambda, so both leave the same way, through goBack.
 */
#include "root/missing_page.h"

#include "kit/empty_state.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/navigation/back_keys.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

ViewRef MissingPage::build(BuildContext& context) const {
  const S& s = S::of(context);
  // One callable serves both the back keys and the button. It returns true for BackKeys' onBack,
  // and the button's wrapper drops that result.
  const auto back = [&context] {
    goBack(context);
    return true;
  };
  return BackKeys{
      .onBack = back,
      .child = ColoredBox{.color = Theme::of(context).colorScheme.primary,
                          .child = SafeArea{.child = Center{.child = AppEmptyState{.icon = AppIcons::link,
                                                                                   .title = s.no_results(),
                                                                                   .actionLabel = s.go_back(),
                                                                                   .actionIcon = AppIcons::arrow_back,
                                                                                   .onAction = [back] { back(); },
                                                                                   .key = probeKey("missing_page")}}}}};
}

}  // namespace quibs
