// The menu an owner gets on a station of theirs, on its tile and on its page.
//
// - ownStationActions(s, edit, remove): Edit, then Delete set apart as the
//   destructive entry, in the interface's language.
#pragma once

#include <functional>
#include <vector>

#include "kit/menus.h"

namespace quibs {

class S;

std::vector<AppMenuAction> ownStationActions(const S& s, std::function<void()> edit, std::function<void()> remove);

}  // namespace quibs
