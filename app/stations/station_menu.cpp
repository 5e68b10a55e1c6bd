/*
 * Builds the owner's two-entry station menu, Edit then a destructive Delete, with labels from S
 * and the given callbacks moved in.
 */
#include "stations/station_menu.h"

#include <utility>

#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"

namespace quibs {

std::vector<AppMenuAction> ownStationActions(const S& s, std::function<void()> edit, std::function<void()> remove) {
  return {{.label = s.edit(), .icon = AppIcons::edit, .onTap = std::move(edit)},
          {.label = s.delete_(), .icon = AppIcons::delete_outline, .onTap = std::move(remove), .destructive = true}};
}

}  // namespace quibs
